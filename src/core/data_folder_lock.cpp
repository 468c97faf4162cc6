#include "core/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

DataFolderLock::DataFolderLock(const std::string& folder)
{
    const std::string file = folder + "/razide.lock";
    // Opened for reading: a lock file already there is locked even when the
    // folder has since turned read-only. O_NONBLOCK: something else under
    // that name (a FIFO) must not hang the start. O_CLOEXEC: no child keeps
    // the lock after the program is gone.
    fd_ = ::open(file.c_str(), O_RDONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        reason_ = "cannot open " + file + ": " + std::strerror(errno);
        return;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        outcome_ = Outcome::Held;
        return;
    }
    if (errno == EWOULDBLOCK)
        outcome_ = Outcome::InUse;
    else
        reason_ = "cannot lock " + file + ": " + std::strerror(errno);
    ::close(fd_);
    fd_ = -1;
}

DataFolderLock::~DataFolderLock()
{
    if (fd_ >= 0)
        ::close(fd_);
}
