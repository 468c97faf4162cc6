#pragma once
// The files of a download of many, numbered in the order they come, and
// their outcomes told in that order: a file's outcome waits for those of the
// files before it, so that whoever keeps a resume point never passes a file
// that has not landed. The files told of are let go.
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <utility>

#include "hostlink/sftp_transfer.h"

class OrderedOutcomes {
public:
    using Telling = std::function<bool(std::size_t, UpdateOutcome)>;
    explicit OrderedOutcomes(Telling esito) : esito_(std::move(esito)) {}

    // The file's number: the count of files added before it.
    std::size_t Add(FileToUpdate file);
    // A file added and not told of yet.
    const FileToUpdate& File(std::size_t numero) const { return voci_.at(numero - primo_).file; }
    // Sets a file's outcome and tells every outcome that can be told now; a
    // telling's false stops them all.
    void Set(std::size_t numero, UpdateOutcome esito);
    bool Stopped() const { return fermato_; }
    // The files added and not told of yet.
    std::size_t Waiting() const { return voci_.size(); }

private:
    struct Entry {
        FileToUpdate file;
        std::optional<UpdateOutcome> esito;
    };
    Telling esito_;
    std::deque<Entry> voci_;
    std::size_t primo_ = 0;  // the number of voci_.front()
    bool fermato_ = false;
};
