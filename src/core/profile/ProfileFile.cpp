#include "core/profile/ProfileFile.h"

#include <utility>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/files/DataFileError.h"
#include "core/files/Descriptors.h"
#include "core/files/FileAccess.h"
#include "core/files/FolderWriteLock.h"
#include "core/files/RollbackJournal.h"
#endif

namespace tembrel {

ProfileFile::~ProfileFile() { Close(); }

ProfileFile::ProfileFile(ProfileFile&& other) noexcept
    : handle_(std::exchange(other.handle_, -1)), path_(std::move(other.path_)), readOnly_(other.readOnly_) {}

ProfileFile& ProfileFile::operator=(ProfileFile&& other) noexcept {
    if (this != &other) {
        Close();
        handle_ = std::exchange(other.handle_, -1);
        path_ = std::move(other.path_);
        readOnly_ = other.readOnly_;
    }
    return *this;
}

#ifdef _WIN32

// Windows keeps the share modes: an existing file lets others read but not
// write; a file created here is not shared at all.
namespace {
std::error_code LastWindowsError() { return {static_cast<int>(GetLastError()), std::system_category()}; }

std::wstring WidePath(const std::string& path) {
    const int wideLength = MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, wide.data(), wideLength);
    return wide;
}

FileStatus StatusOf(const BY_HANDLE_FILE_INFORMATION& info) {
    FileStatus status;
    status.Device = info.dwVolumeSerialNumber;
    status.Inode = (std::uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    status.Size = (std::uint64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    status.Linked = info.nNumberOfLinks > 0;
    return status;
}
}  // namespace

std::error_code ProfileFile::Status(FileStatus& status) const {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(reinterpret_cast<HANDLE>(handle_), &info)) return LastWindowsError();
    status = StatusOf(info);
    return {};
}

std::error_code PathStatus(const std::string& path, FileStatus& status) {
    const std::wstring wide = WidePath(path);
    HANDLE h = CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return {ENOENT, std::generic_category()};
        return LastWindowsError();
    }
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = GetFileInformationByHandle(h, &info);
    const std::error_code error = known ? std::error_code() : LastWindowsError();
    CloseHandle(h);
    if (known) status = StatusOf(info);
    return error;
}

// A file here has no holes unless it is marked sparse, which the editor never does.
std::error_code ProfileFile::ReserveRoom(std::size_t) { return {}; }

std::error_code ProfileFile::Open(const std::string& path, ProfileOpenMode mode) {
    Close();
    const std::wstring wide = WidePath(path);
    DWORD attributes = GetFileAttributesW(wide.c_str());
    bool exists = attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
    if (!exists && mode == ProfileOpenMode::ExistingOnly) return {ENOENT, std::generic_category()};
    HANDLE h = exists ? CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)
                      : CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_SHARING_VIOLATION ? make_error_code(FileError::HeldByAnotherProgram)
                                                         : LastWindowsError();
    handle_ = reinterpret_cast<std::intptr_t>(h);
    return {};
}

bool ProfileFile::IsSameFileAs(const std::string& path) const {
    if (!IsOpen()) return false;
    const std::wstring wide = WidePath(path);
    HANDLE other = CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (other == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION a{}, b{};
    bool same = GetFileInformationByHandle(reinterpret_cast<HANDLE>(handle_), &a) &&
                GetFileInformationByHandle(other, &b) && a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
                a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow;
    CloseHandle(other);
    return same;
}

std::error_code ProfileFile::ReadAtStart(std::uint8_t* data, std::size_t size, std::size_t& count) {
    HANDLE h = reinterpret_cast<HANDLE>(handle_);
    count = 0;
    if (SetFilePointer(h, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER) return LastWindowsError();
    while (count < size) {
        DWORD got = 0;
        if (!ReadFile(h, data + count, static_cast<DWORD>(size - count), &got, nullptr)) return LastWindowsError();
        if (got == 0) break;
        count += got;
    }
    return {};
}

std::error_code ProfileFile::WriteAtStart(const std::uint8_t* data, std::size_t size) {
    if (const std::error_code error = ReserveRoom(size)) return error;
    HANDLE h = reinterpret_cast<HANDLE>(handle_);
    if (SetFilePointer(h, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER) return LastWindowsError();
    std::size_t total = 0;
    while (total < size) {
        DWORD put = 0;
        if (!WriteFile(h, data + total, static_cast<DWORD>(size - total), &put, nullptr)) return LastWindowsError();
        if (put == 0) return make_error_code(FileError::ShortWrite);
        total += put;
    }
    return FlushFileBuffers(h) ? std::error_code() : LastWindowsError();
}

std::error_code ReadFileStart(const std::string& path, std::uint8_t* data, std::size_t size, std::size_t& count) {
    count = 0;
    const std::wstring wide = WidePath(path);
    HANDLE h = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return LastWindowsError();
    std::error_code error;
    while (count < size) {
        DWORD got = 0;
        if (!ReadFile(h, data + count, static_cast<DWORD>(size - count), &got, nullptr)) {
            error = LastWindowsError();
            break;
        }
        if (got == 0) break;
        count += got;
    }
    CloseHandle(h);
    return error;
}

void ProfileFile::Close() {
    if (handle_ != -1) CloseHandle(reinterpret_cast<HANDLE>(std::exchange(handle_, -1)));
}

#else

namespace {

// A lock on the whole file, owned by this open file description, so that a
// second editor (in this or another process) cannot open it: a write lock
// keeps every other editor out; a read lock, which readers share, keeps out
// those that would write.
bool LockWholeFile(int fd, short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    return fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

// Reads from `offset` until `size` bytes or the end of the file.
std::error_code ReadAt(int fd, std::uint8_t* data, std::size_t size, std::size_t& count, std::size_t offset = 0) {
    count = 0;
    while (count < size) {
        ssize_t got = ::pread(fd, data + count, size - count, static_cast<off_t>(offset + count));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return LastSystemError();
        if (got == 0) break;
        count += static_cast<std::size_t>(got);
    }
    return {};
}

// Opens, again when a signal interrupted the call; -1 with errno set.
int OpenRetrying(const std::string& path, int flags) {
    int fd = -1;
    do {
        fd = ::open(path.c_str(), flags, 0666);
    } while (fd == -1 && errno == EINTR);
    return fd;
}

FileStatus StatusOf(const struct stat& info) {
    FileStatus status;
    status.Device = static_cast<std::uint64_t>(info.st_dev);
    status.Inode = static_cast<std::uint64_t>(info.st_ino);
    status.Size = static_cast<std::uint64_t>(info.st_size);
    status.Linked = info.st_nlink > 0;
    return status;
}

std::error_code CheckRegularFile(int fd) {
    struct stat info {};
    if (fstat(fd, &info) != 0) return LastSystemError();
    if (!S_ISREG(info.st_mode)) return make_error_code(FileError::NotARegularFile);
    return {};
}

// A save of the file that a crash cut short is recovered before the file is
// opened; a folder that cannot be locked leaves that to a later time.
void RecoverCutShortSave(const std::string& path) {
    if (!HasRollbackJournal(ResolvedPath(path), RollbackJournalFolder())) return;
    try {
        const FolderWriteLock lock(path);
    } catch (const DataFileError&) {
    }
}

std::string AbsolutePath(const std::string& path) {
    char absolute[PATH_MAX];
    return ::realpath(path.c_str(), absolute) ? std::string(absolute) : std::string();
}

}  // namespace

std::error_code ProfileFile::Open(const std::string& path, ProfileOpenMode mode) {
    Close();
    RecoverCutShortSave(path);
    const bool readOnly = mode == ProfileOpenMode::ExistingReadOnly;
    // O_NONBLOCK: a FIFO at the path must not hang the open; a regular file ignores it.
    const int create = mode == ProfileOpenMode::OpenOrCreate ? O_CREAT : 0;
    const int fd = OpenRetrying(path, (readOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC | O_NONBLOCK | create);
    if (fd == -1) return LastSystemError();
    std::error_code error = CheckRegularFile(fd);
    if (!error && !LockWholeFile(fd, readOnly ? F_RDLCK : F_WRLCK))
        error = errno == EAGAIN || errno == EACCES ? make_error_code(FileError::HeldByAnotherProgram)
                                                   : LastSystemError();
    if (error) {
        ::close(fd);
        return error;
    }
    handle_ = fd;
    path_ = AbsolutePath(path);
    readOnly_ = readOnly;
    return {};
}

std::error_code ReadFileStart(const std::string& path, std::uint8_t* data, std::size_t size, std::size_t& count) {
    count = 0;
    const int fd = OpenRetrying(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd == -1) return LastSystemError();
    std::error_code error = CheckRegularFile(fd);
    if (!error) error = ReadAt(fd, data, size, count);
    ::close(fd);
    return error;
}

bool ProfileFile::IsSameFileAs(const std::string& path) const {
    struct stat mine {}, theirs {};
    return IsOpen() && fstat(static_cast<int>(handle_), &mine) == 0 && ::stat(path.c_str(), &theirs) == 0 &&
           mine.st_dev == theirs.st_dev && mine.st_ino == theirs.st_ino;
}

std::error_code ProfileFile::ReadAtStart(std::uint8_t* data, std::size_t size, std::size_t& count) {
    return ReadAt(static_cast<int>(handle_), data, size, count);
}

std::error_code ProfileFile::Status(FileStatus& status) const {
    struct stat info {};
    if (fstat(static_cast<int>(handle_), &info) != 0) return LastSystemError();
    status = StatusOf(info);
    return {};
}

std::error_code PathStatus(const std::string& path, FileStatus& status) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return LastSystemError();
    status = StatusOf(info);
    return {};
}

std::error_code ProfileFile::ReserveRoom(std::size_t size) {
    return tembrel::ReserveRoom(static_cast<int>(handle_), size) ? std::error_code() : LastSystemError();
}

std::error_code ProfileFile::WriteAtStart(const std::uint8_t* data, std::size_t size) {
    const int fd = static_cast<int>(handle_);
    std::string bytes(reinterpret_cast<const char*>(data), size);
    struct stat info {};
    if (fstat(fd, &info) != 0) return LastSystemError();
    if (static_cast<std::uint64_t>(info.st_size) > size) {
        // The tail stays: the new contents are the image and the old tail.
        std::string tail(static_cast<std::size_t>(info.st_size) - size, '\0');
        std::size_t count = 0;
        if (const std::error_code error =
                ReadAt(fd, reinterpret_cast<std::uint8_t*>(tail.data()), tail.size(), count, size))
            return error;
        bytes.append(tail, 0, count);
    }
    bool noJournal = false;
    const int error = RewriteInPlaceWithJournal(fd, path_, bytes, RollbackJournalFolder(), &noJournal);
    if (error == 0) return {};
    if (!noJournal) return {error, std::generic_category()};
    return WriteWithoutJournal(data, size);
}

std::error_code ProfileFile::WriteWithoutJournal(const std::uint8_t* data, std::size_t size) {
    if (const std::error_code error = ReserveRoom(size)) return error;
    std::size_t total = 0;
    while (total < size) {
        ssize_t put = ::pwrite(static_cast<int>(handle_), data + total, size - total, static_cast<off_t>(total));
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return LastSystemError();
        if (put == 0) return make_error_code(FileError::ShortWrite);
        total += static_cast<std::size_t>(put);
    }
    return ::fdatasync(static_cast<int>(handle_)) == 0 ? std::error_code() : LastSystemError();
}

void ProfileFile::Close() {
    if (handle_ != -1) ::close(static_cast<int>(std::exchange(handle_, -1)));
}

#endif

}  // namespace tembrel
