#include "presets/FolderWriteLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "presets/DataFileError.h"
#include "presets/FileAccess.h"

namespace tembrel {

FolderWriteLock::FolderWriteLock(const std::string& filePath) {
    fd_ = ::open(FolderOf(filePath).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) throw DataFileError::WriteFailed(filePath, SystemErrorReason(errno));
    // flock: owned by this open folder, so two windows of one process wait
    // for each other as two processes do.
    int result = 0;
    do {
        result = ::flock(fd_, LOCK_EX);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int errorNumber = errno;
        ::close(fd_);
        throw DataFileError::WriteFailed(filePath, SystemErrorReason(errorNumber));
    }
}

FolderWriteLock::~FolderWriteLock() { ::close(fd_); }

}  // namespace tembrel
