/*
 * Keeps a profile's file open through a native handle, with one implementation for Windows and one
 * for systems with file descriptors. The handle is stored as an integer, -1 when closed, and has
 * one owner at a time: a move hands it over, and closing or destruction releases it together with
 * the lock. Reading and writing expect an open file and start at offset 0 each time.
 */
#include "ProfileFile.h"

#include <utility>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tembrel {

ProfileFile::~ProfileFile() { Close(); }

// The source is left at -1, so its destructor closes nothing.
ProfileFile::ProfileFile(ProfileFile&& other) noexcept : handle_(std::exchange(other.handle_, -1)) {}

ProfileFile& ProfileFile::operator=(ProfileFile&& other) noexcept {
    // Without this test, moving an object to itself would close its file.
    if (this != &other) {
        Close();
        handle_ = std::exchange(other.handle_, -1);
    }
    return *this;
}

#ifdef _WIN32

// Windows keeps the share modes: an existing file lets others read but not
// write; a file created here is not shared at all.
ProfileFile ProfileFile::OpenOrCreate(const std::string& path) {
    // The length of -1 makes the count include the terminating zero, which the buffer must have
    // room for.
    int wideLength = MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, wide.data(), wideLength);
    DWORD attributes = GetFileAttributesW(wide.c_str());
    // CREATE_ALWAYS empties a file that is already there, so this test decides whether the
    // contents are kept. A directory counts as not existing, and creating a file in its place then
    // fails.
    bool exists = attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
    HANDLE h = exists ? CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)
                      : CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return ProfileFile();
    return ProfileFile(reinterpret_cast<std::intptr_t>(h));
}

bool ProfileFile::IsSameFileAs(const std::string& path) const {
    if (!IsOpen()) return false;
    int wideLength = MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, wide.data(), wideLength);
    // Access 0 asks for attributes alone, so this open does not clash with the share mode of the
    // handle already held.
    HANDLE other = CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (other == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION a{}, b{};
    // Volume serial number and file index identify the file, so different spellings of its path
    // compare equal.
    bool same = GetFileInformationByHandle(reinterpret_cast<HANDLE>(handle_), &a) &&
                GetFileInformationByHandle(other, &b) && a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
                a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow;
    CloseHandle(other);
    return same;
}

long long ProfileFile::ReadAtStart(std::uint8_t* data, std::size_t size) {
    HANDLE h = reinterpret_cast<HANDLE>(handle_);
    // Reads and writes move the handle's position, so each transfer first sets it back to 0.
    if (SetFilePointer(h, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER) return -1;
    std::size_t total = 0;
    while (total < size) {
        DWORD got = 0;
        if (!ReadFile(h, data + total, static_cast<DWORD>(size - total), &got, nullptr)) return -1;
        // A successful read of no bytes is the end of the file; the total then stays below the
        // size asked for.
        if (got == 0) break;
        total += got;
    }
    return static_cast<long long>(total);
}

bool ProfileFile::WriteAtStart(const std::uint8_t* data, std::size_t size) {
    HANDLE h = reinterpret_cast<HANDLE>(handle_);
    if (SetFilePointer(h, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER) return false;
    std::size_t total = 0;
    while (total < size) {
        DWORD put = 0;
        // A write that makes no progress counts as a failure, or the loop might not end.
        if (!WriteFile(h, data + total, static_cast<DWORD>(size - total), &put, nullptr) || put == 0) return false;
        total += put;
    }
    return FlushFileBuffers(h) != 0;
}

void ProfileFile::Close() {
    // The handle becomes -1 as it is closed, so a second call does nothing.
    if (handle_ != -1) CloseHandle(reinterpret_cast<HANDLE>(std::exchange(handle_, -1)));
}

#else

namespace {

// An exclusive lock on the whole file, owned by this open file description,
// so that a second editor (in this or another process) cannot open it.
bool LockWholeFile(int fd) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    // Length 0 reaches to the end of the file, however far it grows.
    lock.l_len = 0;
    // This call does not wait: a conflicting lock makes it fail at once. It also requires the
    // process id in the structure to be 0, which the empty braces provide.
    return fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

}  // namespace

ProfileFile ProfileFile::OpenOrCreate(const std::string& path) {
    int fd = -1;
    do {
        // The close-on-exec flag keeps a started program from inheriting the descriptor, and with
        // it the lock.
        fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    } while (fd == -1 && errno == EINTR);
    if (fd == -1) return ProfileFile();
    struct stat info {};
    // The open also succeeds on things such as devices, so anything but a regular file is turned
    // away here.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || !LockWholeFile(fd)) {
        ::close(fd);
        return ProfileFile();
    }
    return ProfileFile(fd);
}

bool ProfileFile::IsSameFileAs(const std::string& path) const {
    // Asks by path without opening the file; links are followed, so a symbolic link to the open
    // file counts as the same file.
    struct stat mine {}, theirs {};
    return IsOpen() && fstat(static_cast<int>(handle_), &mine) == 0 && ::stat(path.c_str(), &theirs) == 0 &&
           mine.st_dev == theirs.st_dev && mine.st_ino == theirs.st_ino;
}

long long ProfileFile::ReadAtStart(std::uint8_t* data, std::size_t size) {
    std::size_t total = 0;
    while (total < size) {
        // The offset is passed with each call, so no seek is needed, and a partial read goes on
        // where it stopped.
        ssize_t got = ::pread(static_cast<int>(handle_), data + total, size - total, static_cast<off_t>(total));
        // A signal interrupted the call before it moved any bytes; it is repeated at the same
        // offset.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return -1;
        if (got == 0) break;
        total += static_cast<std::size_t>(got);
    }
    return static_cast<long long>(total);
}

bool ProfileFile::WriteAtStart(const std::uint8_t* data, std::size_t size) {
    std::size_t total = 0;
    while (total < size) {
        ssize_t put = ::pwrite(static_cast<int>(handle_), data + total, size - total, static_cast<off_t>(total));
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        total += static_cast<std::size_t>(put);
    }
    // A failed flush fails the whole write, even though the system accepted all the bytes.
    return ::fdatasync(static_cast<int>(handle_)) == 0;
}

void ProfileFile::Close() {
    if (handle_ != -1) ::close(static_cast<int>(std::exchange(handle_, -1)));
}

#endif

}  // namespace tembrel
