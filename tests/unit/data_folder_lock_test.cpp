/*
 * Tests DataFolderLock across one process and across two. While one lock on a folder is alive, a
 * second on the same folder gets InUse, whether it comes from this process or from a forked child.
 * The lock is freed when its holder is destroyed or killed. A folder that does not exist gives
 * Unavailable, with the path in the reason, and is not created. OtherProgram is the child side: it
 * reports through a pipe and stays alive holding the lock until Kill.
 */
#include "core/data_folder_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "support/scratch_dir.h"

namespace {

using Outcome = DataFolderLock::Outcome;

// Another program on the folder: a child process that takes the lock, tells
// what it got and then waits to be killed.
class OtherProgram {
public:
    // If pipe or fork fails, pid_ stays negative or heldIt_ stays false, so the test fails at its
    // HeldIt assertion instead of hanging.
    explicit OtherProgram(const std::string& folder)
    {
        int pipeFds[2];
        if (::pipe(pipeFds) != 0)
            return;
        pid_ = ::fork();
        // The child writes 'H' or 'N' and then pauses forever, keeping its lock. If the write
        // fails it leaves through _exit, which skips the atexit handlers it shares with the
        // parent.
        if (pid_ == 0) {
            ::close(pipeFds[0]);
            const DataFolderLock lock(folder);
            const char got = lock.outcome() == Outcome::Held ? 'H' : 'N';
            if (::write(pipeFds[1], &got, 1) == 1)
                for (;;)
                    ::pause();
            ::_exit(1);
        }
        ::close(pipeFds[1]);
        char got = 0;
        // The read blocks until the child has tried the lock, so the parent never checks the
        // folder before the child's attempt is done.
        if (pid_ > 0 && ::read(pipeFds[0], &got, 1) == 1)
            heldIt_ = got == 'H';
        ::close(pipeFds[0]);
    }
    ~OtherProgram() { Kill(); }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    bool HeldIt() const { return heldIt_; }
    // SIGKILL: nothing of the holder's runs after it.
    void Kill()
    {
        // waitpid reaps the child before Kill returns, so the next lock attempt sees the folder
        // already released. Setting pid_ to -1 makes a second Kill, or the destructor, do nothing.
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    bool heldIt_ = false;
};

TEST(DataFolderLock, ASecondLockOnTheFolderIsRefusedUntilTheFirstIsReleased)
{
    ScratchDir d;
    // The optional allows the first lock to be released part-way through the test with reset().
    std::optional<DataFolderLock> first(std::in_place, d.Path().string());
    ASSERT_EQ(first->outcome(), Outcome::Held) << first->reason();
    // A second lock in the same process is refused too.
    EXPECT_EQ(DataFolderLock(d.Path().string()).outcome(), Outcome::InUse);

    ScratchDir other;
    EXPECT_EQ(DataFolderLock(other.Path().string()).outcome(), Outcome::Held);

    first.reset();
    EXPECT_EQ(DataFolderLock(d.Path().string()).outcome(), Outcome::Held);
}

TEST(DataFolderLock, AnotherProcessHoldsTheFolderUntilItIsKilled)
{
    ScratchDir d;
    OtherProgram holder(d.Path().string());
    ASSERT_TRUE(holder.HeldIt());
    EXPECT_EQ(DataFolderLock(d.Path().string()).outcome(), Outcome::InUse);

    // SIGKILL runs none of the child's destructors, yet the lock becomes Held again. The release
    // comes from the process ending, not from cleanup code.
    holder.Kill();
    const DataFolderLock next(d.Path().string());
    EXPECT_EQ(next.outcome(), Outcome::Held) << next.reason();
    // The new holder refuses the next program in its turn.
    OtherProgram late(d.Path().string());
    EXPECT_FALSE(late.HeldIt());
}

TEST(DataFolderLock, AFolderThatCannotHoldTheLockFileGivesNoLock)
{
    ScratchDir d;
    const std::string missing = (d.Path() / "missing").string();
    const DataFolderLock lock(missing);
    EXPECT_EQ(lock.outcome(), Outcome::Unavailable);
    EXPECT_NE(lock.reason().find(missing), std::string::npos) << lock.reason();
    // Asking for a lock on a missing folder must not create it.
    EXPECT_FALSE(std::filesystem::exists(missing));
}

}  // namespace
