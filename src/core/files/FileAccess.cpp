#include "core/files/FileAccess.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "core/files/AppFiles.h"
#include "core/files/DataFileError.h"
#include "core/files/Descriptors.h"
#include "core/files/RollbackJournal.h"
#include "core/files/UninterruptedWrite.h"

namespace tembrel {

namespace {

constexpr const char* NotARegularFile = "это не обычный файл";

std::string NamePartOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file that a path names with its symbolic links followed to the end,
// also to a file not yet made, which writing it then makes: a link is
// written through, never replaced by a file. 0, or ELOOP for a loop of links.
int ResolveLink(const std::string& path, std::string& target) {
    target = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return 0;
        std::string linked(PATH_MAX, '\0');
        const ssize_t length = ::readlink(target.c_str(), linked.data(), linked.size());
        if (length <= 0 || length >= PATH_MAX) return length < 0 ? errno : ENAMETOOLONG;
        linked.resize(static_cast<std::size_t>(length));
        target = linked.front() == '/' ? linked : FolderOf(target) + "/" + linked;
    }
    return ELOOP;
}

// What ends the name of every temporary file of this program, and of no
// other program's file.
constexpr std::string_view TemporarySuffix = ".tembrel-new";

// ".<name>.<pid>.<n>.tembrel-new": the name a new file has beside `target`
// until it is renamed over it.
std::string TemporaryName(const std::string& target) {
    static unsigned counter = 0;
    return FolderOf(target) + "/." + NamePartOf(target) + "." + std::to_string(::getpid()) + "." +
           std::to_string(++counter) + std::string(TemporarySuffix);
}

bool AllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Removes the temporary files that writers killed before their rename left
// in the folder: a name ".<name>.<pid>.<n>.tembrel-new" of a process that no
// longer runs, whether <name> is still there or not. Best effort: what cannot
// be removed stays.
void RemoveLeftoverTemporaries(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        std::string_view name = entry->d_name;
        if (name.size() <= TemporarySuffix.size() ||
            name.substr(name.size() - TemporarySuffix.size()) != TemporarySuffix)
            continue;
        name.remove_suffix(TemporarySuffix.size());
        const std::size_t counterDot = name.rfind('.');
        if (name.size() < 2 || name[0] != '.' || counterDot == std::string_view::npos || counterDot == 0) continue;
        const std::size_t pidDot = name.rfind('.', counterDot - 1);
        if (pidDot == std::string_view::npos || pidDot < 2) continue;
        const std::string_view pidText = name.substr(pidDot + 1, counterDot - pidDot - 1);
        if (!AllDigits(name.substr(counterDot + 1)) || !AllDigits(pidText) || pidText.size() > 9) continue;
        struct stat info {};
        if (::fstatat(dirFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode)) continue;
        const pid_t pid = static_cast<pid_t>(std::stol(std::string(pidText)));
        if (pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
        ::unlinkat(dirFd, entry->d_name, 0);
    }
    ::closedir(dir);
}

// A file in the folder of `target` that no other process can see or open,
// readable by its owner alone, with no name until its contents are
// complete. Where the file system has no unnamed files, it is created under
// a temporary name at once. A name it still holds at the end is removed.
class NewFile {
public:
    // False with errno set when no file can be created.
    bool Create(const std::string& target) {
#ifdef O_TMPFILE
        fd_ = ::open(FolderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        if (fd_ >= 0) return true;
        // Only a file system without unnamed files is tried by name; a folder
        // that refuses new files refuses a named one as well.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return false;
#endif
        for (int attempt = 0; attempt < 100; ++attempt) {
            name_ = TemporaryName(target);
            fd_ = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd_ >= 0 || errno != EEXIST) break;
        }
        if (fd_ < 0) name_.clear();
        return fd_ >= 0;
    }
    ~NewFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!name_.empty()) ::unlink(name_.c_str());
    }
    NewFile() = default;
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    int Fd() const { return fd_; }

    // Links an unnamed file into the folder under a temporary name. False
    // with errno set on failure.
    bool Name(const std::string& target) {
        if (!name_.empty()) return true;
        const std::string self = "/proc/self/fd/" + std::to_string(fd_);
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::string name = TemporaryName(target);
            if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
                (errno == ENOENT && ::linkat(fd_, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0)) {
                name_ = name;
                return true;
            }
            if (errno != EEXIST) return false;
        }
        return false;
    }
    // Closes the file; false with errno set when the close failed.
    bool Close() { return ::close(std::exchange(fd_, -1)) == 0; }
    // Renames the named file over `target`, which then owns it.
    bool RenameOver(const std::string& target) {
        if (::rename(name_.c_str(), target.c_str()) != 0) return false;
        name_.clear();
        return true;
    }

private:
    int fd_ = -1;
    std::string name_;
};

// The process's file mode creation mask, read without changing it: umask()
// can only be read by setting it, which would leave a file that another
// thread creates meanwhile unmasked. Kernels before 4.7 do not show it; then
// the usual mask is taken.
mode_t ProcessUmask() {
    const std::optional<std::string> status = ReadFileIfExists("/proc/self/status");
    const std::size_t line = status ? status->find("\nUmask:") : std::string::npos;
    if (line == std::string::npos) return 022;
    return static_cast<mode_t>(std::strtoul(status->c_str() + line + 7, nullptr, 8) & 0777);
}

// Gives a new file the owner, group and mode of the file it replaces, as
// far as the process may set them; a file that is new gets the mode any new
// file gets.
void TakeOverAttributes(int fd, const struct stat* old) {
    if (old == nullptr) {
        ::fchmod(fd, 0666 & ~ProcessUmask());
        return;
    }
    // Another user may not give a file away, but may keep its group.
    if ((old->st_uid != ::geteuid() || old->st_gid != ::getegid()) && ::fchown(fd, old->st_uid, old->st_gid) != 0)
        (void)!::fchown(fd, static_cast<uid_t>(-1), old->st_gid);
    ::fchmod(fd, old->st_mode & 07777);
}

// Writes the contents to a new file and renames it over `target`. Returns 0
// or the errno of the step that failed; no new file is left behind.
int ReplaceThroughNewFile(const std::string& target, std::string_view bytes, const struct stat* old) {
    NewFile file;
    if (!file.Create(target)) return errno;
    TakeOverAttributes(file.Fd(), old);
    if (!WriteAllAt(file.Fd(), bytes)) return errno;
    if (::fsync(file.Fd()) != 0) return errno;
    if (!file.Name(target)) return errno;
    if (!file.Close()) return errno;
    if (!file.RenameOver(target)) return errno;
    // Make the rename itself lasting; a failure here no longer loses data.
    FlushFolder(FolderOf(target));
    return 0;
}

// Rewrites the existing file in place behind a rollback journal. Returns 0
// or the errno of the step that failed.
int RewriteInPlace(const std::string& target, std::string_view bytes) {
    char absolute[PATH_MAX];
    if (::realpath(target.c_str(), absolute) == nullptr) return errno;
    Descriptor file(::open(absolute, O_RDWR | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW));
    if (file.Get() < 0) return errno;
    return RewriteInPlaceWithJournal(file.Get(), absolute, bytes, RollbackJournalFolder());
}

}  // namespace

std::string ResolvedPath(const std::string& path) {
    std::string target;
    if (ResolveLink(path, target) != 0) return path;
    char folder[PATH_MAX];
    if (::realpath(FolderOf(target).c_str(), folder) == nullptr) return target;
    return JoinPath(folder, NamePartOf(target));
}

std::optional<InputFile> InputFile::Open(const std::string& path) {
    // Not blocking, so that a pipe in the file's place cannot stall the program.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
        throw DataFileError::ReadFailed(path, SystemErrorReason(errno));
    }
    InputFile file(fd, path);
    struct stat info {};
    if (::fstat(fd, &info) != 0) throw DataFileError::ReadFailed(path, SystemErrorReason(errno));
    if (S_ISDIR(info.st_mode)) throw DataFileError::ReadFailed(path, SystemErrorReason(EISDIR));
    if (!S_ISREG(info.st_mode)) throw DataFileError::ReadFailed(path, NotARegularFile);
    file.size_ = static_cast<std::size_t>(info.st_size);
    return file;
}

InputFile::~InputFile() {
    if (fd_ >= 0) ::close(fd_);
}

std::size_t InputFile::Read(char* into, std::size_t size) {
    for (;;) {
        const ssize_t count = ::read(fd_, into, size);
        if (count >= 0) return static_cast<std::size_t>(count);
        if (errno != EINTR) throw DataFileError::ReadFailed(path_, SystemErrorReason(errno));
    }
}

std::optional<ByteBuffer> ReadFileBuffer(const std::string& path, std::size_t maxBytes) {
    std::optional<InputFile> file = InputFile::Open(path);
    if (!file) return std::nullopt;
    const auto tooLarge = [&] { return DataFileError::ReadFailed(path, "файл слишком велик"); };
    if (file->Size() > maxBytes) throw tooLarge();
    // Read straight into place; a file that grows meanwhile is read to its end.
    ByteBuffer bytes(file->Size() + 1);
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) bytes.Resize(bytes.size() * 2);
        const std::size_t count = file->Read(bytes.data() + filled, bytes.size() - filled);
        if (count == 0) break;
        filled += count;
        if (filled > maxBytes) throw tooLarge();
    }
    bytes.Resize(filled);
    return bytes;
}

std::optional<std::string> ReadFileIfExists(const std::string& path) {
    std::optional<ByteBuffer> bytes = ReadFileBuffer(path);
    if (!bytes) return std::nullopt;
    return std::string(bytes->data(), bytes->size());
}

void ReplaceFileContents(const std::string& path, std::string_view bytes) {
    auto fail = [&](int errorNumber) { return DataFileError::WriteFailed(path, SystemErrorReason(errorNumber)); };
    std::string target;
    if (const int error = ResolveLink(path, target)) throw fail(error);

    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists) {
        if (S_ISDIR(old.st_mode)) throw fail(EISDIR);
        if (!S_ISREG(old.st_mode)) throw DataFileError::WriteFailed(path, NotARegularFile);
        // A file that nobody may write is read-only for root as well, who
        // would pass the access check.
        const bool readOnly = (old.st_mode & 0222) == 0;
        if (readOnly || ::access(target.c_str(), W_OK) != 0) {
            if (readOnly || errno == EACCES || errno == EPERM)
                throw DataFileError::WriteFailed(path, "файл защищён от записи");
            throw fail(errno);
        }
    } else if (errno != ENOENT) {
        throw fail(errno);
    }

    RemoveLeftoverTemporaries(FolderOf(target));
    const UninterruptedWrite uninterrupted;
    int error = ReplaceThroughNewFile(target, bytes, exists ? &old : nullptr);
    // A writable file in a folder that takes no new file (or, sticky, no
    // rename over another user's file) is written where it is.
    if (exists && (error == EACCES || error == EPERM)) error = RewriteInPlace(target, bytes);
    if (error != 0) throw fail(error);
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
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
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string path = folder.substr(0, slash);
        if (!path.empty() && !FolderExists(path)) {
            if (::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) throw fail(path, SystemErrorReason(errno));
            if (!FolderExists(path)) throw fail(path, "на её месте находится файл");
        }
        if (slash == std::string::npos) return;
    }
}

}  // namespace tembrel
