// One writer at a time in a folder of the program's own files: a change
// re-reads a file, changes it and replaces it while holding the folder's
// lock, so that two editors never work from the same old contents. The lock
// is on the folder that really holds the file (symbolic links followed),
// which outlives every rename in it and needs no right to create a file
// there. A lock that another process holds is waited for a bounded time,
// with a notice, never for ever.
#pragma once

#include <chrono>
#include <string>

#include "core/files/SystemFiles.h"

namespace tembrel {

class FolderWriteLock {
public:
    enum class Recovery {
        Done,    // a rewrite of the file that a crash cut short is recovered before the lock is handed over
        Caller,  // the caller recovers it
    };

    // Takes the exclusive lock on the folder that holds `filePath`. Throws
    // DataFileError naming the file when the folder cannot be locked.
    explicit FolderWriteLock(const std::string& filePath, Recovery recovery = Recovery::Done);
    FolderWriteLock(const FolderWriteLock&) = delete;
    FolderWriteLock& operator=(const FolderWriteLock&) = delete;

private:
    SystemFile lock_;
};

// Readers of a folder share its lock, so that they never read a file that a
// writer is rewriting in place (in a folder that takes no new file), and a
// rewrite that a crash cut short is recovered before the file is read. A
// folder that cannot be opened is read without the lock; one held too long
// throws DataFileError naming the file.
class FolderReadLock {
public:
    explicit FolderReadLock(const std::string& filePath);
    FolderReadLock(const FolderReadLock&) = delete;
    FolderReadLock& operator=(const FolderReadLock&) = delete;

private:
    SystemFile lock_;
};

// How long a lock is waited for before the operation fails; for tests.
void SetFolderLockWaitLimit(std::chrono::milliseconds limit);

}  // namespace tembrel
