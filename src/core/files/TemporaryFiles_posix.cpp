#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <utility>

#include "core/files/FileAccess.h"
#include "core/files/SystemFiles.h"
#include "core/files/TemporaryFiles.h"

namespace tembrel {

namespace {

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

}  // namespace

int ReplaceThroughNewFile(const std::string& target, std::string_view bytes, bool replacesExisting) {
    struct stat old {};
    if (replacesExisting && ::stat(target.c_str(), &old) != 0) return errno;
    NewFile file;
    if (!file.Create(target)) return errno;
    TakeOverAttributes(file.Fd(), replacesExisting ? &old : nullptr);
    if (!WriteAllAt(file.Fd(), bytes)) return errno;
    if (::fsync(file.Fd()) != 0) return errno;
    if (!file.Name(target)) return errno;
    if (!file.Close()) return errno;
    if (!file.RenameOver(target)) return errno;
    // Make the rename itself lasting; a failure here no longer loses data.
    FlushFolder(FolderOf(target));
    return 0;
}

}  // namespace tembrel
