/*
 * Fits Windows error codes into the errno scheme and gives words to those that have no errno.
 * SetErrnoFromWindowsError stores either the matching errno or WindowsErrorBase plus the code;
 * ReasonOfThisSystem later takes the base off again to recover the code and ask Windows for its
 * text. The two must therefore agree on the base and on the range above it.
 */
#include <cerrno>
#include <string>
#include <system_error>

#include "core/files/FileErrors.h"
#include "core/files/WideText.h"
#include "core/files/WindowsErrors.h"

namespace tembrel {

namespace {

struct ErrnoOfError {
    DWORD Error;
    int Number;
};

// The Windows errors that mean what an errno means, so that one phrase and
// one handling serve both systems.
constexpr ErrnoOfError ErrnoOfErrors[] = {
    {ERROR_FILE_NOT_FOUND, ENOENT},
    {ERROR_PATH_NOT_FOUND, ENOENT},
    {ERROR_INVALID_DRIVE, ENOENT},
    {ERROR_BAD_NETPATH, ENOENT},
    {ERROR_BAD_NET_NAME, ENOENT},
    {ERROR_DELETE_PENDING, ENOENT},
    {ERROR_ACCESS_DENIED, EACCES},
    {ERROR_PRIVILEGE_NOT_HELD, EPERM},
    {ERROR_SHARING_VIOLATION, EBUSY},
    {ERROR_LOCK_VIOLATION, EWOULDBLOCK},
    {ERROR_USER_MAPPED_FILE, EBUSY},
    {ERROR_TOO_MANY_OPEN_FILES, EMFILE},
    {ERROR_INVALID_HANDLE, EBADF},
    {ERROR_NOT_ENOUGH_MEMORY, ENOMEM},
    {ERROR_OUTOFMEMORY, ENOMEM},
    {ERROR_WRITE_PROTECT, EROFS},
    {ERROR_HANDLE_DISK_FULL, ENOSPC},
    {ERROR_DISK_FULL, ENOSPC},
    {ERROR_NOT_SUPPORTED, EOPNOTSUPP},
    {ERROR_CALL_NOT_IMPLEMENTED, ENOSYS},
    {ERROR_FILE_EXISTS, EEXIST},
    {ERROR_ALREADY_EXISTS, EEXIST},
    {ERROR_INVALID_PARAMETER, EINVAL},
    {ERROR_INVALID_FUNCTION, EINVAL},
    {ERROR_NEGATIVE_SEEK, EINVAL},
    {ERROR_BROKEN_PIPE, EPIPE},
    {ERROR_NO_DATA, EPIPE},
    {ERROR_FILENAME_EXCED_RANGE, ENAMETOOLONG},
    {ERROR_BUFFER_OVERFLOW, ENAMETOOLONG},
    {ERROR_DIR_NOT_EMPTY, ENOTEMPTY},
    {ERROR_NOT_SAME_DEVICE, EXDEV},
    {ERROR_DIRECTORY, ENOTDIR},
    {ERROR_CANT_RESOLVE_FILENAME, ELOOP},
    {ERROR_CRC, EIO},
    {ERROR_IO_DEVICE, EIO},
    {ERROR_SEM_TIMEOUT, ETIMEDOUT},
    {ERROR_NETNAME_DELETED, ECONNRESET},
    {ERROR_FILE_TOO_LARGE, EFBIG},
};

}  // namespace

int SetErrnoFromWindowsError(DWORD error) {
    // The fallback for a code that the table lacks. ERROR_NOT_READY is 21 and becomes 1048576 + 21
    // = 1048597. The mask keeps the sum positive and within int whatever the high bits hold.
    int number = WindowsErrorBase + static_cast<int>(error & 0xFFFF);
    for (const ErrnoOfError& known : ErrnoOfErrors)
        if (known.Error == error) number = known.Number;
    // Set as well as returned, so callers can test errno as they would after a POSIX call.
    errno = number;
    return number;
}

std::string ReasonOfThisSystem(int errorNumber) {
    if (errorNumber == WindowsErrorBase + ERROR_NOT_READY) return "устройство не готово";
    if (errorNumber == WindowsErrorBase + ERROR_INVALID_NAME) return "недопустимое имя файла";
    // Below the base the number is a plain errno, so its words come from the C++ library and not
    // from Windows.
    if (errorNumber < WindowsErrorBase)
        return "системная ошибка " + std::to_string(errorNumber) + " (" +
               std::generic_category().message(errorNumber) + ")";
    // A Windows error without a phrase of ours comes with Windows' own words,
    // in the language of the user's Windows.
    const DWORD error = static_cast<DWORD>(errorNumber - WindowsErrorBase);
    // FormatMessageW allocates the buffer itself and stores its address here, hence the cast of a
    // pointer to a pointer. On failure it stays null, which LocalFree accepts. Inserts are ignored
    // because no arguments are passed for placeholders such as %1.
    wchar_t* text = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // Copies the text, so the buffer can be freed right after.
    std::string words = length > 0 ? Utf8Text(std::wstring_view(text, length)) : std::string();
    LocalFree(text);
    // System messages usually end in a full stop and a line break, which would spoil the brackets
    // and the sentence around them.
    while (!words.empty() && (words.back() == '\n' || words.back() == '\r' || words.back() == ' ' || words.back() == '.'))
        words.pop_back();
    // Without words from Windows the number stands alone, with no empty brackets.
    return "системная ошибка Windows " + std::to_string(error) + (words.empty() ? "" : " (" + words + ")");
}

}  // namespace tembrel
