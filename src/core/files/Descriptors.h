// The few steps on open files that replacing a file, its rollback journal and
// the profile's save share: writing every byte, reserving room, flushing a
// folder, closing at the end of a scope.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>
#include <utility>

namespace tembrel {

// Closes the descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

// Writes all of `bytes` at `at`; false with errno set (ENOSPC for a write
// that takes nothing) when it cannot.
inline bool WriteAllAt(int fd, std::string_view bytes, off_t at = 0) {
    while (!bytes.empty()) {
        const ssize_t count = ::pwrite(fd, bytes.data(), bytes.size(), at);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) {
            if (count == 0) errno = ENOSPC;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
        at += count;
    }
    return true;
}

// Makes sure the first `size` bytes of the file have room on disk, so that a
// full disk fails before anything is written; false with errno set when it
// has not. A file system that cannot reserve room is written all the same.
inline bool ReserveRoom(int fd, std::size_t size) {
    if (size == 0) return true;
    int result = 0;
    do {
        result = ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size));
    } while (result != 0 && errno == EINTR);
    return result == 0 || errno == EOPNOTSUPP || errno == ENOSYS;
}

// Makes the names in a folder lasting (a rename, a new file). Best effort.
inline void FlushFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace tembrel
