/*
 * Carries out the file layer's calls with Linux and POSIX system calls; where one fails, errno is
 * mostly left as the system set it, so a caller has to read it before making another call. Opens
 * go through one retrying helper and come back as a SystemFile that owns the descriptor, while the
 * other functions borrow its raw handle and never close it. Reads and writes at an offset leave
 * the file position alone; ReadFileOn moves it. A folder lock belongs to the open folder, so it
 * ends when its SystemFile is closed.
 */
#include "core/files/SystemFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "core/files/FileAccess.h"

namespace tembrel {

namespace {

int Fd(SystemFile::Handle file) { return static_cast<int>(file); }

// Opens, again when a signal interrupted the call; -1 with errno set.
int OpenRetrying(const std::string& path, int flags, mode_t mode = 0) {
    int fd = -1;
    do {
        // O_CLOEXEC keeps the descriptor out of programs this one starts, where a copy would keep
        // a folder lock held.
        fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// The masks take group and others together: mode 0750 gives OthersMayWrite false (no bit of 022 is
// set) and OthersMayRead true (050 lies within 077). WriteProtected needs all three write bits
// off, so 0444 sets it and 0600 does not.
void TakeFacts(const struct stat& info, FileFacts& facts) {
    facts.Type = S_ISREG(info.st_mode)   ? FileFacts::Kind::Regular
                 : S_ISDIR(info.st_mode) ? FileFacts::Kind::Folder
                 : S_ISLNK(info.st_mode) ? FileFacts::Kind::Link
                                         : FileFacts::Kind::Other;
    facts.Device = static_cast<std::uint64_t>(info.st_dev);
    facts.Inode = static_cast<std::uint64_t>(info.st_ino);
    facts.Size = static_cast<std::uint64_t>(info.st_size);
    facts.Linked = info.st_nlink > 0;
    facts.OwnedByUser = info.st_uid == ::geteuid();
    facts.OthersMayWrite = (info.st_mode & 022) != 0;
    facts.OthersMayRead = (info.st_mode & 077) != 0;
    facts.WriteProtected = (info.st_mode & 0222) == 0;
}

}  // namespace

bool SystemFile::Close() {
    if (!IsOpen()) return true;
    // The handle is forgotten before the close, so that after a failure the destructor does not
    // close a number that may by then belong to another file.
    return ::close(Fd(std::exchange(handle_, NoHandle))) == 0;
}

SystemFile OpenExistingFile(const std::string& path, FileAccessMode access, LinkRule links) {
    const int flags = (access == FileAccessMode::Read ? O_RDONLY : O_RDWR) | O_NONBLOCK |
                      (links == LinkRule::NoFollow ? O_NOFOLLOW : 0);
    return SystemFile(OpenRetrying(path, flags));
}

SystemFile CreateNewFile(const std::string& path) {
    return SystemFile(OpenRetrying(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600));
}

bool FactsOfFile(SystemFile::Handle file, FileFacts& facts) {
    struct stat info {};
    if (::fstat(Fd(file), &info) != 0) return false;
    TakeFacts(info, facts);
    return true;
}

bool FactsOfPath(const std::string& path, FileFacts& facts, LinkRule links) {
    struct stat info {};
    const int result = links == LinkRule::Follow ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info);
    if (result != 0) return false;
    TakeFacts(info, facts);
    return true;
}

// One pread may bring less than was asked for, so it goes on until the buffer is full or a read
// brings 0 bytes. A short `count` with true therefore means the end of the file.
bool ReadFileAt(SystemFile::Handle file, char* data, std::size_t size, std::uint64_t at, std::size_t& count) {
    count = 0;
    while (count < size) {
        const ssize_t got = ::pread(Fd(file), data + count, size - count, static_cast<off_t>(at + count));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) break;
        count += static_cast<std::size_t>(got);
    }
    return true;
}

bool ReadFileOn(SystemFile::Handle file, char* data, std::size_t size, std::size_t& count) {
    for (;;) {
        const ssize_t got = ::read(Fd(file), data, size);
        if (got >= 0) {
            count = static_cast<std::size_t>(got);
            return true;
        }
        if (errno != EINTR) return false;
    }
}

// Goes on after a partial write: of 10 bytes for offset 100, 4 taken leaves 6 for offset 104. On
// false, the bytes taken so far stay in the file.
bool WriteAllAt(SystemFile::Handle file, std::string_view bytes, std::uint64_t at) {
    while (!bytes.empty()) {
        const ssize_t count = ::pwrite(Fd(file), bytes.data(), bytes.size(), static_cast<off_t>(at));
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) {
            if (count == 0) errno = ENOSPC;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
        at += static_cast<std::uint64_t>(count);
    }
    return true;
}

bool ReserveRoom(SystemFile::Handle file, std::size_t size) {
    // fallocate refuses a length of 0.
    if (size == 0) return true;
    int result = 0;
    do {
        // KEEP_SIZE leaves the file's length as it was even where the room reaches past its end.
        result = ::fallocate(Fd(file), FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size));
    } while (result != 0 && errno == EINTR);
    return result == 0 || errno == EOPNOTSUPP || errno == ENOSYS;
}

bool CutFile(SystemFile::Handle file, std::uint64_t size) { return ::ftruncate(Fd(file), static_cast<off_t>(size)) == 0; }

bool FlushFile(SystemFile::Handle file) { return ::fsync(Fd(file)) == 0; }

void FlushFolder(const std::string& folder) {
    const int fd = OpenRetrying(folder, O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool MayWrite(const std::string& path) { return ::access(path.c_str(), W_OK) == 0; }

bool RenameFile(const std::string& from, const std::string& to) { return ::rename(from.c_str(), to.c_str()) == 0; }

bool RemoveFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool MakeFolder(const std::string& path) { return ::mkdir(path.c_str(), 0777) == 0; }

// The mode is given at creation, so there is no moment at which others could open the folder.
bool MakePrivateFolder(const std::string& path) { return ::mkdir(path.c_str(), 0700) == 0; }

void MakeFolderPrivate(const std::string& path) { ::chmod(path.c_str(), 0700); }

bool FolderEntries(const std::string& folder, std::vector<std::string>& names) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return false;
    names.clear();
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    ::closedir(dir);
    return true;
}

const std::string_view PathDelimiters = "/";

bool IsAbsolutePath(std::string_view path) { return !path.empty() && path.front() == '/'; }

std::size_t RootLength(std::string_view path) { return IsAbsolutePath(path) ? 1 : 0; }

std::string RealPath(const std::string& path) {
    char absolute[PATH_MAX];
    return ::realpath(path.c_str(), absolute) ? std::string(absolute) : std::string();
}

bool FollowLinks(const std::string& path, std::string& target) {
    target = path;
    // The bound ends a loop of links: a chain of 39 links still resolves, a 40th gives ELOOP. A
    // name that is not there ends the chain as well as a file does.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
        std::string linked(PATH_MAX, '\0');
        const ssize_t length = ::readlink(target.c_str(), linked.data(), linked.size());
        // readlink cuts a long text without saying so, so a full buffer counts as too long.
        if (length <= 0 || length >= PATH_MAX) {
            if (length >= 0) errno = ENAMETOOLONG;
            return false;
        }
        linked.resize(static_cast<std::size_t>(length));
        // A relative link starts from the folder the link is in, not from the current one: /a/b
        // holding "c/d" leads to /a/c/d.
        target = linked.front() == '/' ? linked : FolderOf(target) + "/" + linked;
    }
    errno = ELOOP;
    return false;
}

unsigned long CurrentProcessId() { return static_cast<unsigned long>(::getpid()); }

bool ProcessRuns(unsigned long id) {
    // kill takes 0 and negative numbers as process groups, so an id that would become one is
    // turned away first.
    if (id == 0 || id > static_cast<unsigned long>(INT_MAX)) return false;
    // Signal 0 is not delivered, only checked; EPERM still means that the process is there.
    return ::kill(static_cast<pid_t>(id), 0) == 0 || errno != ESRCH;
}

// The folder itself is locked: it outlives every rename in it, and locking it
// needs no right to create a file there.
SystemFile OpenFolderLock(const std::string& folder) { return SystemFile(OpenRetrying(folder, O_RDONLY | O_DIRECTORY)); }

bool TryLockFolder(SystemFile::Handle lock, bool shared) {
    int result = 0;
    do {
        // A change between shared and exclusive drops the old lock first, so after a failed change
        // the caller may hold none.
        result = ::flock(Fd(lock), (shared ? LOCK_SH : LOCK_EX) | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

bool LockedByAnother(SystemFile::Handle file) {
    struct flock lock {};
    // A write lock conflicts with shared and exclusive locks alike, so asking about one finds
    // both. The zeroed length reaches to the end of the file, however long it grows, and nothing
    // is locked by asking.
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    return ::fcntl(Fd(file), F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

}  // namespace tembrel
