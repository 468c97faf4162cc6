#pragma once
// Several files of one folder changed as one: whatever moment the program is
// stopped at, the files are found either all as they were or all as they
// became. Each new content is first written whole beside its file; then a
// journal naming every step lands in one rename, the steps are carried out
// and the journal goes. A change stopped before its journal landed is
// forgotten (its staged copies are stray files, removed by the next
// recovery); one stopped after is finished by the next recovery.
#include <stdexcept>
#include <string>
#include <vector>

class FileSetChange {
public:
    // `journal`: the journal's path, in the folder of every file the change touches.
    explicit FileSetChange(std::string journal);

    // The file's content becomes `content` (the file is made if missing).
    void Write(const std::string& file, const std::string& content);
    // The file is removed (nothing happens when it is not there).
    void Remove(const std::string& file);
    // The change could not be staged: the files are as they were. File() is
    // the file whose new content could not be written, or the journal's path.
    class StagingError : public std::runtime_error {
    public:
        StagingError(std::string file, const std::string& why) : std::runtime_error(why), file_(std::move(file)) {}
        const std::string& File() const { return file_; }

    private:
        std::string file_;
    };

    // Carries the steps out, in the order given. Throws StagingError when the
    // change cannot be staged, std::runtime_error when a change that landed
    // cannot be carried out (the next recovery finishes it).
    void Commit();

    // Finishes a change whose journal landed, or forgets one whose journal did
    // not. Safe to run at any time no change is being made.
    static void Recover(const std::string& journal);

private:
    // Carries out a journal that landed; false when there is none.
    static bool finishLanded(const std::string& journal);

    struct Step {
        bool write;
        std::string name;  // within the journal's folder
    };
    std::string journal_;
    std::string folder_;
    std::vector<Step> steps_;
    std::vector<std::string> contents_;  // of the write steps, in order
};
