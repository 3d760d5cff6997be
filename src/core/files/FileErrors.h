// Why a file operation failed. Operating-system failures carry their errno in
// std::generic_category; the few the program itself detects have a category
// of their own. Either way ErrorReasonText gives a short Russian phrase.
#pragma once

#include <string>
#include <system_error>

namespace tembrel {

enum class FileError {
    HeldByAnotherProgram = 1,  // another editor holds the lock on the file
    NotARegularFile,
    ShortWrite,    // the file took fewer bytes than were written
    TooLongInput,  // an input holds more than any profile or text of one (BoundedInput.h)
    NoPipeWriter,  // a named pipe that no program writes to
};

const std::error_category& FileErrorCategory();

inline std::error_code make_error_code(FileError error) { return {static_cast<int>(error), FileErrorCategory()}; }

// The error of the last failed system call.
std::error_code LastSystemError();

// "нет доступа", "файл открыт другой программой", ...
std::string ErrorReasonText(const std::error_code& error);

// The same phrase for an operating-system error number.
std::string SystemErrorReason(int errorNumber);

// A Windows error without an errno of the same meaning is errno
// WindowsErrorBase plus its code, so that its own words can be shown.
inline constexpr int WindowsErrorBase = 1 << 20;

// The phrase of an error number that only this system has, or the system's
// own words for a number without a phrase of ours.
std::string ReasonOfThisSystem(int errorNumber);

}  // namespace tembrel

template <>
struct std::is_error_code_enum<tembrel::FileError> : std::true_type {};
