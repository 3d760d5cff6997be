// One writer at a time in a folder of the program's own files: a change
// re-reads a file, changes it and replaces it while holding the folder's
// lock, so that two editors never work from the same old contents. The lock
// is on the folder itself, which outlives every rename in it and needs no
// right to create a file there.
#pragma once

#include <string>

namespace tembrel {

class FolderWriteLock {
public:
    // Waits for the exclusive lock on the folder that holds `filePath`.
    // Throws DataFileError naming the file when the folder cannot be locked.
    explicit FolderWriteLock(const std::string& filePath);
    ~FolderWriteLock();
    FolderWriteLock(const FolderWriteLock&) = delete;
    FolderWriteLock& operator=(const FolderWriteLock&) = delete;

private:
    int fd_ = -1;
};

// Readers of a folder share its lock, so that they never read a file that a
// writer is rewriting in place (in a folder that takes no new file). A folder
// that cannot be locked is read without the lock.
class FolderReadLock {
public:
    // Waits while a writer holds the folder that holds `filePath`.
    explicit FolderReadLock(const std::string& filePath);
    ~FolderReadLock();
    FolderReadLock(const FolderReadLock&) = delete;
    FolderReadLock& operator=(const FolderReadLock&) = delete;

private:
    int fd_ = -1;
};

}  // namespace tembrel
