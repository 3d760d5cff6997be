#include "core/files/FolderWriteLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "core/files/DataFileError.h"
#include "core/files/FileAccess.h"

namespace tembrel {

namespace {

// The folder of `filePath` opened and locked with `operation`: its
// descriptor, or -1 with errno set.
int LockFolder(const std::string& filePath, int operation) {
    const int fd = ::open(FolderOf(filePath).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    // flock: owned by this open folder, so two windows or threads of one
    // process wait for each other as two processes do.
    int result = 0;
    do {
        result = ::flock(fd, operation);
    } while (result != 0 && errno == EINTR);
    if (result == 0) return fd;
    const int errorNumber = errno;
    ::close(fd);
    errno = errorNumber;
    return -1;
}

}  // namespace

FolderWriteLock::FolderWriteLock(const std::string& filePath) : fd_(LockFolder(filePath, LOCK_EX)) {
    if (fd_ < 0) throw DataFileError::WriteFailed(filePath, SystemErrorReason(errno));
}

FolderWriteLock::~FolderWriteLock() { ::close(fd_); }

FolderReadLock::FolderReadLock(const std::string& filePath) : fd_(LockFolder(filePath, LOCK_SH)) {}

FolderReadLock::~FolderReadLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace tembrel
