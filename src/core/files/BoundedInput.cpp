#include "core/files/BoundedInput.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "core/files/SystemFiles.h"
#include "core/files/FileErrors.h"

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

// Reads a stream to its end, at most InputByteLimit bytes. A named pipe
// opened without blocking reads as ended until a program opens it for
// writing; `awaitWriter` gives such a program PipeWriterWait to come.
std::error_code ReadStream(int fd, bool awaitWriter, std::string& bytes) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + PipeWriterWait;
    bool writerSeen = !awaitWriter;
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count > 0) {
            writerSeen = true;
            if (bytes.size() + static_cast<std::size_t>(count) > InputByteLimit)
                return make_error_code(FileError::TooLongInput);
            bytes.append(buffer, static_cast<std::size_t>(count));
            continue;
        }
        if (count == 0) {
            if (writerSeen) return {};
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) return make_error_code(FileError::NoPipeWriter);
            // Readable now means a writer came: data, or its end.
            const int ready = WaitReadable(fd, static_cast<int>(left));
            if (ready < 0) return LastSystemError();
            if (ready > 0) writerSeen = true;
            continue;
        }
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) return LastSystemError();
        // A writer holds the pipe but has written nothing yet: it may take its time.
        writerSeen = true;
        if (WaitReadable(fd, -1) < 0) return LastSystemError();
    }
}

// What is left of a regular file from where the descriptor stands.
std::uint64_t LengthLeft(int fd, const struct stat& info) {
    const off_t at = ::lseek(fd, 0, SEEK_CUR);
    return at < 0 || at > info.st_size ? 0 : static_cast<std::uint64_t>(info.st_size - at);
}

// Reads up to `size` bytes of a regular file; fewer only at its end.
std::error_code ReadUpTo(int fd, std::size_t size, std::string& bytes) {
    bytes.resize(size);
    std::size_t filled = 0;
    while (filled < size) {
        const ssize_t count = ::read(fd, bytes.data() + filled, size - filled);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return LastSystemError();
        if (count == 0) break;
        filled += static_cast<std::size_t>(count);
    }
    bytes.resize(filled);
    return {};
}

// Reads from the descriptor: of a regular file at most `keep` bytes (all of
// it for `whole`, which fails past the limit), any other input whole.
std::error_code ReadFrom(int fd, bool awaitWriter, bool whole, std::size_t keep, InputStart& input,
                         InputKinds kinds = InputKinds::Any) {
    input = InputStart();
    struct stat info {};
    if (::fstat(fd, &info) != 0) return LastSystemError();
    if (S_ISDIR(info.st_mode)) return {EISDIR, std::generic_category()};
    if (kinds == InputKinds::RegularFileOnly && !S_ISREG(info.st_mode))
        return make_error_code(FileError::NotARegularFile);
    if (S_ISREG(info.st_mode)) {
        input.Length = LengthLeft(fd, info);
        if (whole) {
            if (input.Length > InputByteLimit) return make_error_code(FileError::TooLongInput);
            // A file that grows meanwhile is read on as a stream.
            if (const std::error_code error = ReadUpTo(fd, static_cast<std::size_t>(input.Length), input.Bytes))
                return error;
            if (const std::error_code error = ReadStream(fd, false, input.Bytes)) return error;
        } else if (const std::error_code error = ReadUpTo(fd, keep, input.Bytes)) {
            return error;
        }
        input.Length = std::max<std::uint64_t>(input.Length, input.Bytes.size());
        return {};
    }
    if (const std::error_code error = ReadStream(fd, awaitWriter && S_ISFIFO(info.st_mode), input.Bytes))
        return error;
    input.Length = input.Bytes.size();
    if (!whole && input.Bytes.size() > keep) input.Bytes.resize(keep);
    return {};
}

std::error_code ReadPath(const std::string& path, bool whole, std::size_t keep, InputStart& input,
                         InputKinds kinds = InputKinds::Any) {
    // Not blocking: opening a named pipe for reading would wait for a writer without end.
    int fd = -1;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return LastSystemError();
    const SystemFile closing(fd);
    return ReadFrom(fd, true, whole, keep, input, kinds);
}

}  // namespace

std::string InputLimitText() { return std::to_string(InputByteLimit >> 20) + " МиБ"; }

std::error_code ReadWholeInput(const std::string& path, std::string& bytes, InputKinds kinds) {
    InputStart input;
    const std::error_code error = ReadPath(path, true, 0, input, kinds);
    bytes = std::move(input.Bytes);
    return error;
}

std::error_code ReadWholeInput(int fd, std::string& bytes) {
    InputStart input;
    const std::error_code error = ReadFrom(fd, false, true, 0, input);
    bytes = std::move(input.Bytes);
    return error;
}

std::error_code ReadInputStart(const std::string& path, std::size_t size, InputStart& start) {
    return ReadPath(path, false, size, start);
}

std::error_code ReadInputStart(int fd, std::size_t size, InputStart& start) {
    return ReadFrom(fd, false, false, size, start);
}

}  // namespace tembrel
