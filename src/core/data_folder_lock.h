#pragma once
// One program per data folder: two programs on one folder would write over
// each other's cart. The lock is the operating system's lock on a file in
// the folder, so it dies with its holder, however that ends.
#include <string>

class DataFolderLock {
public:
    enum class Outcome {
        Held,        // this program has the folder
        InUse,       // another program has it
        Unavailable  // no lock file can be made there (a read-only folder): no lock at all
    };

    // Tries once, without waiting, on `folder`'s lock file.
    explicit DataFolderLock(const std::string& folder);
    // Gives the folder up; the lock file stays, so nobody can lose a lock to its removal.
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    Outcome outcome() const { return outcome_; }
    // Why the folder could not be locked (Unavailable), for the log.
    const std::string& reason() const { return reason_; }

private:
    int fd_ = -1;
    Outcome outcome_ = Outcome::Unavailable;
    std::string reason_;
};
