#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "core/profile/ProfileFileShare.h"

namespace tembrel {

namespace {

// A lock on the whole file, owned by this open file description, so that a
// second editor (in this or another process) cannot open it: a write lock
// keeps every other editor out; a read lock, which readers share, keeps out
// those that would write.
bool LockWholeFile(int fd, short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    return fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

}  // namespace

std::error_code OpenSharedProfile(const std::string& path, ProfileOpenMode mode, SystemFile& file) {
    const bool readOnly = mode == ProfileOpenMode::ExistingReadOnly;
    // O_NONBLOCK: a FIFO at the path must not hang the open; a regular file ignores it.
    const int create = mode == ProfileOpenMode::OpenOrCreate ? O_CREAT : 0;
    int fd = -1;
    do {
        fd = ::open(path.c_str(), (readOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC | O_NONBLOCK | create, 0666);
    } while (fd == -1 && errno == EINTR);
    if (fd == -1) return LastSystemError();
    SystemFile opened(fd);
    FileFacts facts;
    if (!FactsOfFile(opened.Get(), facts)) return LastSystemError();
    if (facts.Type != FileFacts::Kind::Regular) return make_error_code(FileError::NotARegularFile);
    if (!LockWholeFile(fd, readOnly ? F_RDLCK : F_WRLCK))
        return errno == EAGAIN || errno == EACCES ? make_error_code(FileError::HeldByAnotherProgram)
                                                  : LastSystemError();
    file = std::move(opened);
    return {};
}

}  // namespace tembrel
