#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "core/files/BoundedInput.h"
#include "core/files/FileErrors.h"
#include "core/files/InputSource.h"

namespace tembrel {

namespace {

// Waits for the descriptor to be readable or its writers gone: `timeout`
// milliseconds, or -1 for as long as it takes. 1 when it is, 0 when the
// time ran out; -1 with errno set on failure.
int WaitReadable(int fd, int timeout) {
    pollfd ready{fd, POLLIN, 0};
    const int result = ::poll(&ready, 1, timeout);
    return result < 0 && errno == EINTR ? 0 : result;
}

class DescriptorInput : public InputSource {
public:
    // `owned` is closed at the end; `awaitWriter` (a named pipe opened
    // without blocking) gives a writer PipeWriterWait to come, for such a
    // pipe reads as ended until a program opens it for writing.
    DescriptorInput(int fd, bool owned, const struct stat& info, bool awaitWriter)
        : fd_(fd), owned_(owned), info_(info), writerSeen_(!awaitWriter) {}
    ~DescriptorInput() override {
        if (owned_) ::close(fd_);
    }

    Kind GetKind() const override {
        if (S_ISDIR(info_.st_mode)) return Kind::Folder;
        return S_ISREG(info_.st_mode) ? Kind::RegularFile : Kind::Stream;
    }

    std::uint64_t LengthLeft() const override {
        const off_t at = ::lseek(fd_, 0, SEEK_CUR);
        return at < 0 || at > info_.st_size ? 0 : static_cast<std::uint64_t>(info_.st_size - at);
    }

    std::error_code Read(char* into, std::size_t size, std::size_t& count) override {
        for (;;) {
            const ssize_t got = ::read(fd_, into, size);
            if (got > 0) {
                writerSeen_ = true;
                count = static_cast<std::size_t>(got);
                return {};
            }
            if (got == 0) {
                if (writerSeen_) {
                    count = 0;
                    return {};
                }
                const auto left =
                    std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now()).count();
                if (left <= 0) return make_error_code(FileError::NoPipeWriter);
                // Readable now means a writer came: data, or its end.
                const int ready = WaitReadable(fd_, static_cast<int>(left));
                if (ready < 0) return LastSystemError();
                if (ready > 0) writerSeen_ = true;
                continue;
            }
            if (errno == EINTR) continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) return LastSystemError();
            // A writer holds the pipe but has written nothing yet: it may take its time.
            writerSeen_ = true;
            if (WaitReadable(fd_, -1) < 0) return LastSystemError();
        }
    }

private:
    using Clock = std::chrono::steady_clock;
    int fd_;
    bool owned_;
    struct stat info_;
    bool writerSeen_;
    Clock::time_point deadline_ = Clock::now() + PipeWriterWait;
};

std::error_code MakeSource(int fd, bool owned, bool byPath, std::unique_ptr<InputSource>& source) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const std::error_code error = LastSystemError();
        if (owned) ::close(fd);
        return error;
    }
    source = std::make_unique<DescriptorInput>(fd, owned, info, byPath && S_ISFIFO(info.st_mode));
    return {};
}

}  // namespace

std::error_code OpenInput(const std::string& path, std::unique_ptr<InputSource>& source) {
    // Not blocking: opening a named pipe for reading would wait for a writer without end.
    int fd = -1;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return LastSystemError();
    return MakeSource(fd, true, true, source);
}

std::error_code InputOfDescriptor(int fd, std::unique_ptr<InputSource>& source) {
    return MakeSource(fd, false, false, source);
}

}  // namespace tembrel
