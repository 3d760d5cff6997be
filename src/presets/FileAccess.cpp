/*
 * Reads whole files and replaces them by way of a temporary file and a rename. A replacement first
 * resolves links and checks the existing file, then writes, flushes and closes the temporary file,
 * and only then renames it over the target. Failures become DataFileError with the caller's path,
 * not the resolved or temporary one. The helpers report through errno, so it has to be picked up
 * before any clean-up call can overwrite it.
 */
#include "presets/FileAccess.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "presets/DataFileError.h"

namespace tembrel {

namespace {

constexpr const char* NotARegularFile = "это не обычный файл";

// Closes the descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }
    // Closes now and reports whether the close succeeded.
    bool Close() {
        const int fd = fd_;
        // Forgotten before closing, so that the destructor does not close the same number again,
        // which might by then belong to another file.
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    // A bare file name lies in the current folder. "/a.ini" gives "/", since cutting at the slash
    // would leave an empty path.
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NamePartOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A symbolic link is replaced through its target, not turned into a file.
std::string ResolveLink(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr) return path;
    return resolved;
}

// Creates a new file beside `target` under a name of its own. The process
// umask applies to it as to any new file.
int CreateTemporaryFile(const std::string& target, std::string& temporary) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        // For "/a/b.ini" in process 42 the first name is "/a/.b.ini.42.1". It has to be in the
        // target's folder, because a rename cannot move a file to another file system.
        temporary = FolderOf(target) + "/." + NamePartOf(target) + "." + std::to_string(::getpid()) + "." +
                    std::to_string(++counter);
        // O_EXCL makes the open fail if the name is taken, so a file already there is never
        // overwritten; the loop then tries the next number. Any other error ends it at once, with
        // errno left for the caller.
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        // A write may take fewer bytes than offered, so the loop continues from where the last one
        // ended.
        const ssize_t count = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (count < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (count == 0) {
            // A count of 0 sets no errno, yet the caller builds its message from it.
            errno = ENOSPC;
            return false;
        }
        written += static_cast<std::size_t>(count);
    }
    return true;
}

}  // namespace

std::optional<std::string> ReadFileIfExists(const std::string& path) {
    // Not blocking, so that a pipe in the file's place cannot stall the program.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // ENOTDIR means that a part of the path is a file, so the file asked for cannot exist
        // either.
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
        throw DataFileError::ReadFailed(path, SystemErrorReason(errno));
    }
    Descriptor file(fd);
    struct stat info {};
    // Checked on the open descriptor, not the path, so the answer is about the very file that is
    // read. Opening a folder for reading succeeds, which is why it must be told apart here.
    if (::fstat(fd, &info) != 0) throw DataFileError::ReadFailed(path, SystemErrorReason(errno));
    if (S_ISDIR(info.st_mode)) throw DataFileError::ReadFailed(path, SystemErrorReason(EISDIR));
    if (!S_ISREG(info.st_mode)) throw DataFileError::ReadFailed(path, NotARegularFile);
    std::string bytes;
    // Only a hint that saves reallocations: the loop reads up to the end of the file, even if the
    // size has changed since.
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[65536];
    for (;;) {
        const ssize_t count = ::read(fd, chunk, sizeof chunk);
        if (count < 0) {
            if (errno == EINTR) continue;
            throw DataFileError::ReadFailed(path, SystemErrorReason(errno));
        }
        if (count == 0) break;
        bytes.append(chunk, static_cast<std::size_t>(count));
    }
    return bytes;
}

void ReplaceFileContents(const std::string& path, const std::string& bytes) {
    // From here on `target` is the file worked on, while `path` serves only for messages.
    const std::string target = ResolveLink(path);
    auto fail = [&](int errorNumber) { return DataFileError::WriteFailed(path, SystemErrorReason(errorNumber)); };

    bool keepPermissions = false;
    mode_t permissions = 0;
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) throw fail(EISDIR);
        if (!S_ISREG(info.st_mode)) throw DataFileError::WriteFailed(path, NotARegularFile);
        // A file that nobody may write is read-only for root as well, who
        // would pass the access check.
        const bool readOnly = (info.st_mode & 0222) == 0;
        // The rename needs write permission for the folder, not for the file, so without this
        // check a protected file would be replaced. errno is meaningful only if access was called,
        // hence readOnly is tested first again below.
        if (readOnly || ::access(target.c_str(), W_OK) != 0) {
            if (readOnly || errno == EACCES || errno == EPERM)
                throw DataFileError::WriteFailed(path, "файл защищён от записи");
            throw fail(errno);
        }
        keepPermissions = true;
        permissions = info.st_mode & 07777;
    } else if (errno != ENOENT) {
        throw fail(errno);
    }

    std::string temporary;
    const int fd = CreateTemporaryFile(target, temporary);
    if (fd < 0) throw fail(errno);
    Descriptor file(fd);
    // The error number arrives as an argument, read before the close and unlink here can change
    // errno.
    auto discard = [&](int errorNumber) {
        file.Close();
        ::unlink(temporary.c_str());
        return fail(errorNumber);
    };
    if (!WriteAll(fd, bytes)) throw discard(errno);
    // Set before the rename, so the file never appears under its final name with other
    // permissions.
    if (keepPermissions && ::fchmod(fd, permissions) != 0) throw discard(errno);
    // Flushed before the rename; otherwise a crash could leave the new name pointing at contents
    // that never reached the disk.
    if (::fsync(fd) != 0) throw discard(errno);
    // A close can still report a failed write, so its result decides whether the old file may be
    // replaced.
    if (!file.Close()) {
        const int errorNumber = errno;
        ::unlink(temporary.c_str());
        throw fail(errorNumber);
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int errorNumber = errno;
        ::unlink(temporary.c_str());
        throw fail(errorNumber);
    }
    // Make the rename itself lasting; a failure here no longer loses data.
    const int folder = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

bool FolderExists(const std::string& folder) {
    struct stat info {};
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool PathExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

void CreateFolders(const std::string& folder, const std::string& forFile) {
    auto fail = [&](const std::string& path, const std::string& reason) {
        return DataFileError::WriteFailed(forFile, "не удалось создать папку \"" + path + "\" (" + reason + ")");
    };
    // Goes from the top folder down, as mkdir creates one level only. The search starts at 1 to
    // pass over a leading slash: "/a/b" gives "/a", then "/a/b" when no slash is left and substr
    // takes the whole text.
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string path = folder.substr(0, slash);
        if (!path.empty() && !FolderExists(path)) {
            // Another process may create the folder between the check and this call, so EEXIST is
            // no failure yet; the next line finds out whether a folder or something else is there.
            if (::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) throw fail(path, SystemErrorReason(errno));
            if (!FolderExists(path)) throw fail(path, "на её месте находится файл");
        }
        if (slash == std::string::npos) return;
    }
}

}  // namespace tembrel
