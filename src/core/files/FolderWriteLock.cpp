#include "core/files/FolderWriteLock.h"

#include <atomic>
#include <cerrno>
#include <thread>

#include "core/files/DataFileError.h"
#include "core/files/FileAccess.h"
#include "core/files/FileNotices.h"
#include "core/files/RollbackJournal.h"
#include "core/files/SystemFiles.h"

namespace tembrel {

namespace {

std::atomic<long long> WaitLimitMilliseconds{10000};

// What errno is when the lock stays held past the wait limit.
constexpr int HeldTooLong = EWOULDBLOCK;

std::string HeldReason(const std::string& folder) { return "папка \"" + folder + "\" занята другой программой"; }

// Takes the shared or the exclusive lock of the folder, waiting at most the
// limit, with a notice once the wait begins. False with errno set when it cannot.
bool Lock(const SystemFile& lock, bool shared, const std::string& folder) {
    const auto tryLock = [&] { return TryLockFolder(lock.Get(), shared); };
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

}  // namespace

void SetFolderLockWaitLimit(std::chrono::milliseconds limit) { WaitLimitMilliseconds = limit.count(); }

FolderWriteLock::FolderWriteLock(const std::string& filePath, Recovery recovery) {
    const std::string file = ResolvedPath(filePath);
    const std::string folder = FolderOf(file);
    lock_ = OpenFolderLock(folder);
    if (!lock_.IsOpen() || !Lock(lock_, false, folder)) {
        const int error = errno;
        throw DataFileError::WriteFailed(filePath, error == HeldTooLong ? HeldReason(folder) : SystemErrorReason(error));
    }
    if (recovery == Recovery::Done) RecoverRewriteOf(file, RollbackJournalFolder());
}

FolderReadLock::FolderReadLock(const std::string& filePath) {
    const std::string file = ResolvedPath(filePath);
    const std::string folder = FolderOf(file);
    lock_ = OpenFolderLock(folder);
    if (!lock_.IsOpen()) return;
    const std::string journals = RollbackJournalFolder();
    // A journal of the file under the shared lock is a dead writer's: the
    // lock is made exclusive to recover the file, then shared again.
    bool locked = Lock(lock_, true, folder);
    for (int round = 0; locked && round < 3 && HasRollbackJournal(file, journals); ++round) {
        locked = Lock(lock_, false, folder);
        if (locked) RecoverRewriteOf(file, journals);
        locked = locked && Lock(lock_, true, folder);
    }
    if (locked) return;
    const int error = errno;
    lock_.Close();
    if (error == HeldTooLong) throw DataFileError::ReadFailed(filePath, HeldReason(folder));
}

}  // namespace tembrel
