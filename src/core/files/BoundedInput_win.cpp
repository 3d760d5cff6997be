#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "core/files/FileErrors.h"
#include "core/files/InputSource.h"
#include "core/files/WindowsApi.h"

namespace tembrel {

namespace {

std::error_code WindowsError() { return {SetErrnoFromWindowsError(), std::generic_category()}; }

// A disk file is a regular file (or a folder); a pipe or a character device
// is a stream, read to its end. A pipe's writer is not waited for: opening
// a pipe by its path succeeds only where its server is there.
class HandleInput : public InputSource {
public:
    HandleInput(HANDLE handle, bool owned, Kind kind) : handle_(handle), owned_(owned), kind_(kind) {}
    ~HandleInput() override {
        if (owned_) ::CloseHandle(handle_);
    }

    Kind GetKind() const override { return kind_; }

    std::uint64_t LengthLeft() const override {
        LARGE_INTEGER size{}, at{}, none{};
        if (!::GetFileSizeEx(handle_, &size) || !::SetFilePointerEx(handle_, none, &at, FILE_CURRENT)) return 0;
        return at.QuadPart < 0 || at.QuadPart > size.QuadPart ? 0
                                                              : static_cast<std::uint64_t>(size.QuadPart - at.QuadPart);
    }

    std::error_code Read(char* into, std::size_t size, std::size_t& count) override {
        DWORD got = 0;
        const DWORD asked = static_cast<DWORD>(std::min<std::size_t>(size, UINT_MAX));
        if (!::ReadFile(handle_, into, asked, &got, nullptr)) {
            // The writing end of a pipe closed: the end of the input.
            if (::GetLastError() != ERROR_BROKEN_PIPE) return WindowsError();
            got = 0;
        }
        count = got;
        return {};
    }

private:
    HANDLE handle_;
    bool owned_;
    Kind kind_;
};

std::error_code MakeSource(HANDLE handle, bool owned, std::unique_ptr<InputSource>& source) {
    InputSource::Kind kind = InputSource::Kind::Stream;
    if (::GetFileType(handle) == FILE_TYPE_DISK) {
        FILE_STANDARD_INFO info{};
        if (!::GetFileInformationByHandleEx(handle, FileStandardInfo, &info, sizeof info)) {
            const std::error_code error = WindowsError();
            if (owned) ::CloseHandle(handle);
            return error;
        }
        kind = info.Directory ? InputSource::Kind::Folder : InputSource::Kind::RegularFile;
    }
    source = std::make_unique<HandleInput>(handle, owned, kind);
    return {};
}

}  // namespace

std::error_code OpenInput(const std::string& path, std::unique_ptr<InputSource>& source) {
    // FILE_FLAG_BACKUP_SEMANTICS opens a folder too, which then fails as a folder.
    const HANDLE handle =
        ::CreateFileW(WidePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return WindowsError();
    return MakeSource(handle, true, source);
}

std::error_code InputOfDescriptor(int fd, std::unique_ptr<InputSource>& source) {
    const HANDLE handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
    if (handle == INVALID_HANDLE_VALUE) return {EBADF, std::generic_category()};
    return MakeSource(handle, false, source);
}

}  // namespace tembrel
