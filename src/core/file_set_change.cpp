#include "core/file_set_change.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "core/file_helpers.h"

namespace fs = std::filesystem;

namespace {

// A staged content waits under this name beside its file.
const char* const kStaged = ".staged";
// The longest journal a change of a few files writes, with room to spare.
constexpr std::size_t kJournalMax = 64 * 1024;

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string nameIn(const std::string& folder, const std::string& file)
{
    if (!file.starts_with(folder) || file.find('/', folder.size()) != std::string::npos ||
        file.find('\n') != std::string::npos || file.size() == folder.size())
        throw std::logic_error("a change touches only plain files of its journal's folder: " + file);
    return file.substr(folder.size());
}

// The folder's entries (renames and removals) on the disk.
void syncFolder(const std::string& folder)
{
    const int d = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (d < 0)
        return;
    ::fsync(d);
    ::close(d);
}

void carryOut(const std::string& folder, const std::string& journalText)
{
    std::size_t start = 0;
    while (start < journalText.size()) {
        std::size_t end = journalText.find('\n', start);
        if (end == std::string::npos)
            end = journalText.size();
        const std::string line = journalText.substr(start, end - start);
        start = end + 1;
        if (line.size() < 2)
            continue;
        const std::string file = folder + line.substr(1);
        std::error_code ec;
        if (line[0] == '+') {
            // Renamed already when the staged copy is gone: the step was done.
            if (FileExists(file + kStaged)) {
                fs::rename(file + kStaged, file, ec);
                if (ec)
                    throw std::runtime_error("cannot put " + file + " in place: " + ec.message());
            }
        } else if (line[0] == '-') {
            fs::remove(file, ec);
        }
    }
    syncFolder(folder);
}

}  // namespace

FileSetChange::FileSetChange(std::string journal) : journal_(std::move(journal)), folder_(folderOf(journal_)) {}

void FileSetChange::Write(const std::string& file, const std::string& content)
{
    steps_.push_back({true, nameIn(folder_, file)});
    contents_.push_back(content);
}

void FileSetChange::Remove(const std::string& file)
{
    steps_.push_back({false, nameIn(folder_, file)});
}

void FileSetChange::Commit()
{
    // A change whose steps could not all be carried out is finished first:
    // its steps come before ours. (Stray staged copies were swept when the
    // folder's owner started, and a change that fails to stage removes its own.)
    finishLanded(journal_);
    std::string journal;
    std::size_t content = 0;
    std::string file;  // the one being written
    try {
        for (const Step& s : steps_) {
            file = folder_ + s.name;
            if (s.write)
                WriteFileAtomically(file + kStaged, contents_[content++]);
            journal += (s.write ? "+" : "-") + s.name + "\n";
        }
        file = journal_;
        WriteFileAtomically(journal_, journal);
    } catch (const std::exception& e) {
        for (const Step& s : steps_)
            CancellaFileSeEsiste(folder_ + s.name + kStaged);
        throw StagingError(file, e.what());
    }
    syncFolder(folder_);
    // From here the change is made: only the steps are left to carry out.
    carryOut(folder_, journal);
    CancellaFileSeEsiste(journal_);
}

bool FileSetChange::finishLanded(const std::string& journal)
{
    const std::optional<std::string> text = ReadRegularFile(journal, kJournalMax);
    if (!text)
        return false;
    carryOut(folderOf(journal), *text);
    CancellaFileSeEsiste(journal);
    return true;
}

void FileSetChange::Recover(const std::string& journal)
{
    if (!finishLanded(journal)) {
        // No journal: any staged copy is of a change that never was.
        const std::string folder = folderOf(journal);
        std::error_code ec;
        for (fs::directory_iterator e(folder.empty() ? "." : folder, ec), end; !ec && e != end; e.increment(ec)) {
            const std::string name = e->path().filename().string();
            std::error_code ignored;
            if (name.ends_with(kStaged) || name.ends_with(std::string(kStaged) + ".tmp"))
                fs::remove(e->path(), ignored);
        }
    }
}
