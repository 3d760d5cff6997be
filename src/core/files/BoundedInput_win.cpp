#include <io.h>
#include <windows.h>

#include <cerrno>

#include "core/files/FileErrors.h"
#include "core/files/InputSource.h"
#include "core/files/SystemFiles.h"

namespace tembrel {

namespace {

// A disk file is a regular file (or a folder); a pipe or a character device
// is a stream, read to its end. A pipe's writer is not waited for: opening
// a pipe by its path succeeds only where its server is there.
class HandleInput : public InputSource {
public:
    // `owned` is closed with the input; a borrowed handle stays open.
    HandleInput(SystemFile owned, SystemFile::Handle handle, Kind kind)
        : owned_(std::move(owned)), handle_(handle), kind_(kind) {}

    Kind GetKind() const override { return kind_; }

    std::uint64_t LengthLeft() const override {
        LARGE_INTEGER size{}, at{}, none{};
        const HANDLE handle = reinterpret_cast<HANDLE>(handle_);
        if (!::GetFileSizeEx(handle, &size) || !::SetFilePointerEx(handle, none, &at, FILE_CURRENT)) return 0;
        return at.QuadPart < 0 || at.QuadPart > size.QuadPart ? 0
                                                              : static_cast<std::uint64_t>(size.QuadPart - at.QuadPart);
    }

    std::error_code Read(char* into, std::size_t size, std::size_t& count) override {
        return ReadFileOn(handle_, into, size, count) ? std::error_code() : LastSystemError();
    }

private:
    SystemFile owned_;
    SystemFile::Handle handle_;
    Kind kind_;
};

std::error_code MakeSource(SystemFile owned, SystemFile::Handle handle, std::unique_ptr<InputSource>& source) {
    FileFacts facts;
    if (!FactsOfFile(handle, facts)) return LastSystemError();
    const InputSource::Kind kind = facts.Type == FileFacts::Kind::Folder    ? InputSource::Kind::Folder
                                   : facts.Type == FileFacts::Kind::Regular ? InputSource::Kind::RegularFile
                                                                            : InputSource::Kind::Stream;
    source = std::make_unique<HandleInput>(std::move(owned), handle, kind);
    return {};
}

}  // namespace

std::error_code OpenInput(const std::string& path, std::unique_ptr<InputSource>& source) {
    SystemFile file = OpenExistingFile(path, FileAccessMode::Read);
    if (!file.IsOpen()) return LastSystemError();
    const SystemFile::Handle handle = file.Get();
    return MakeSource(std::move(file), handle, source);
}

std::error_code InputOfDescriptor(int fd, std::unique_ptr<InputSource>& source) {
    const SystemFile::Handle handle = static_cast<SystemFile::Handle>(::_get_osfhandle(fd));
    if (handle == SystemFile::NoHandle) return {EBADF, std::generic_category()};
    return MakeSource(SystemFile(), handle, source);
}

}  // namespace tembrel
