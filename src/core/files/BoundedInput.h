// Reading a profile, or a text of one, from whatever the user names: a
// regular file, a named pipe, the shell's <(...), standard input. No input
// is read past one limit, far above what a profile or its text ever holds,
// and a named pipe that no program writes to fails after a short wait
// instead of hanging the program (on POSIX systems: a Windows pipe opened
// by its name always has its writer).
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <system_error>

namespace tembrel {

inline constexpr std::size_t InputByteLimit = std::size_t{16} << 20;

// How long a named pipe that no program has opened for writing is waited
// for. A pipe with a writer is waited for as long as the writer takes.
inline constexpr std::chrono::milliseconds PipeWriterWait{3000};

// "16 МиБ": the limit as messages name it.
std::string InputLimitText();

// The first bytes of an input and its whole length.
struct InputStart {
    std::string Bytes;
    std::uint64_t Length = 0;
};

// What a path may name: a window, which must never wait on a pipe, reads
// regular files alone.
enum class InputKinds { Any, RegularFileOnly };

// Reads all of the input at `path` into `bytes`. Fails with
// FileError::TooLongInput past InputByteLimit (a regular file before a byte
// is read), FileError::NoPipeWriter when no program opens a named pipe for
// writing within PipeWriterWait, FileError::NotARegularFile for anything
// but a regular file when `kinds` allows no other, and the system's error
// otherwise (ENOENT for nothing at the path, EISDIR for a folder).
[[nodiscard]] std::error_code ReadWholeInput(const std::string& path, std::string& bytes,
                                             InputKinds kinds = InputKinds::Any);
// The same from an open descriptor, such as standard input, from where it
// stands; on Windows a descriptor of the C runtime.
[[nodiscard]] std::error_code ReadWholeInput(int fd, std::string& bytes);

// Reads at most `size` first bytes of the input at `path`. Of a regular
// file nothing more is read, whatever its length; any other input is read
// to its end, as ReadWholeInput reads it, to learn its length.
[[nodiscard]] std::error_code ReadInputStart(const std::string& path, std::size_t size, InputStart& start);
[[nodiscard]] std::error_code ReadInputStart(int fd, std::size_t size, InputStart& start);

}  // namespace tembrel
