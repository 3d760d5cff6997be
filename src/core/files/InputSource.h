// What BoundedInput.cpp reads through, given by its system part
// (BoundedInput_posix.cpp, BoundedInput_win.cpp): an open input of one of
// three kinds and its reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <system_error>

namespace tembrel {

class InputSource {
public:
    enum class Kind { RegularFile, Folder, Stream };

    virtual ~InputSource() = default;

    virtual Kind GetKind() const = 0;
    // Of a regular file, what is left from where it stands to its end.
    virtual std::uint64_t LengthLeft() const = 0;
    // Reads at most `size` bytes; `count` is 0 at the end of the input. A
    // named pipe opened by its path ends only once a writer has come and
    // gone, and fails with FileError::NoPipeWriter when none comes in time.
    [[nodiscard]] virtual std::error_code Read(char* into, std::size_t size, std::size_t& count) = 0;
};

// The input at `path`, opened for reading without waiting on a pipe's writer.
[[nodiscard]] std::error_code OpenInput(const std::string& path, std::unique_ptr<InputSource>& source);

// The input open as descriptor `fd` (such as standard input), from where it
// stands; the descriptor stays open.
[[nodiscard]] std::error_code InputOfDescriptor(int fd, std::unique_ptr<InputSource>& source);

}  // namespace tembrel
