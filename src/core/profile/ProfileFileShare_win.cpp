/*
 * Opens a profile on Windows, where the share mode given to CreateFileW does the work of a lock
 * and lasts as long as the handle, so no separate lock call follows.
 */
#include <windows.h>

#include <cerrno>

#include "core/files/WideText.h"
#include "core/files/WindowsErrors.h"
#include "core/profile/ProfileFileShare.h"

namespace tembrel {

std::error_code OpenSharedProfile(const std::string& path, ProfileOpenMode mode, SystemFile& file) {
    const std::wstring wide = WidePath(path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    // CreateFileW would refuse a folder with a mere access error, so it is named here. A missing
    // path has no attributes and goes on, as the open may create it.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return {EISDIR, std::generic_category()};
    const bool readOnly = mode == ProfileOpenMode::ExistingReadOnly;
    // Others may read the file while it is open here, never write it; one
    // open read only keeps out those that would write.
    const HANDLE handle =
        CreateFileW(wide.c_str(), readOnly ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                    mode == ProfileOpenMode::OpenOrCreate ? OPEN_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_SHARING_VIOLATION) return make_error_code(FileError::HeldByAnotherProgram);
        return {SetErrnoFromWindowsError(error), std::generic_category()};
    }
    SystemFile opened(reinterpret_cast<SystemFile::Handle>(handle));
    FileFacts facts;
    if (!FactsOfFile(opened.Get(), facts)) return LastSystemError();
    if (facts.Type != FileFacts::Kind::Regular) return make_error_code(FileError::NotARegularFile);
    // Assigned only after every check, so a failure leaves the caller's `file` as it was.
    file = std::move(opened);
    return {};
}

}  // namespace tembrel
