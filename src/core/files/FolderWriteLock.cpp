#include "core/files/FolderWriteLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <thread>

#include "core/files/DataFileError.h"
#include "core/files/FileAccess.h"
#include "core/files/FileNotices.h"
#include "core/files/RollbackJournal.h"

namespace tembrel {

namespace {

std::atomic<long long> WaitLimitMilliseconds{10000};

// What flock sets errno to when the lock stays held past the wait limit.
constexpr int HeldTooLong = EWOULDBLOCK;

std::string HeldReason(const std::string& folder) { return "папка \"" + folder + "\" занята другой программой"; }

// Takes `operation` on the open folder, waiting at most the limit, with a
// notice once the wait begins. False with errno set when it cannot.
bool Flock(int fd, int operation, const std::string& folder) {
    const auto tryLock = [&] {
        int result = 0;
        do {
            result = ::flock(fd, operation | LOCK_NB);
        } while (result != 0 && errno == EINTR);
        return result == 0;
    };
    if (tryLock()) return true;
    if (errno != EWOULDBLOCK) return false;
    Notice("Папка \"" + folder + "\" занята другой программой, жду...", NoticeKind::Waiting);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(WaitLimitMilliseconds.load());
    while (std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (tryLock()) return true;
        if (errno != EWOULDBLOCK) return false;
    }
    errno = HeldTooLong;
    return false;
}

// The folder that holds `file`, opened; -1 with errno set.
int OpenFolder(const std::string& file) {
    return ::open(FolderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

}  // namespace

void SetFolderLockWaitLimit(std::chrono::milliseconds limit) { WaitLimitMilliseconds = limit.count(); }

FolderWriteLock::FolderWriteLock(const std::string& filePath, Recovery recovery) {
    const std::string file = ResolvedPath(filePath);
    const std::string folder = FolderOf(file);
    fd_ = OpenFolder(file);
    if (fd_ < 0 || !Flock(fd_, LOCK_EX, folder)) {
        const int error = errno;
        if (fd_ >= 0) ::close(fd_);
        throw DataFileError::WriteFailed(filePath, error == HeldTooLong ? HeldReason(folder) : SystemErrorReason(error));
    }
    if (recovery == Recovery::Done) RecoverRewriteOf(file, RollbackJournalFolder());
}

FolderWriteLock::~FolderWriteLock() { ::close(fd_); }

FolderReadLock::FolderReadLock(const std::string& filePath) {
    const std::string file = ResolvedPath(filePath);
    const std::string folder = FolderOf(file);
    fd_ = OpenFolder(file);
    if (fd_ < 0) return;
    const std::string journals = RollbackJournalFolder();
    // A journal of the file under the shared lock is a dead writer's: the
    // lock is made exclusive to recover the file, then shared again.
    bool locked = Flock(fd_, LOCK_SH, folder);
    for (int round = 0; locked && round < 3 && HasRollbackJournal(file, journals); ++round) {
        locked = Flock(fd_, LOCK_EX, folder);
        if (locked) RecoverRewriteOf(file, journals);
        locked = locked && Flock(fd_, LOCK_SH, folder);
    }
    if (locked) return;
    const int error = errno;
    ::close(fd_);
    fd_ = -1;
    if (error == HeldTooLong) throw DataFileError::ReadFailed(filePath, HeldReason(folder));
}

FolderReadLock::~FolderReadLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace tembrel
