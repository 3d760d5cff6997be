#include "core/files/RollbackJournal.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>

#include "core/files/AppFiles.h"
#include "core/files/AppFolders.h"
#include "core/files/ByteBuffer.h"
#include "core/files/DataFileError.h"
#include "core/files/Descriptors.h"
#include "core/files/FileAccess.h"
#include "core/files/FolderWriteLock.h"

namespace tembrel {

namespace {

constexpr std::string_view JournalSuffix = ".rollback";
constexpr std::string_view Signature = "tembrel rollback journal 1\n";

// The journal's name for a file: a hash of its path, so that one file has
// one journal.
std::string JournalPath(const std::string& folder, const std::string& target) {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (unsigned char c : target) hash = (hash ^ c) * 1099511628211ull;
    char name[32];
    std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(hash));
    return JoinPath(folder, name + std::string(JournalSuffix));
}

bool ReadAll(int fd, ByteBuffer& bytes) {
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) bytes.Resize(bytes.size() * 2 + 4096);
        const ssize_t count = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return false;
        if (count == 0) break;
        filled += static_cast<std::size_t>(count);
    }
    bytes.Resize(filled);
    return true;
}

// Makes sure the first `size` bytes of the file have room on disk, so that a
// full disk fails before anything is written. A file system that cannot
// reserve room is written all the same.
bool ReserveRoom(int fd, std::size_t size) {
    if (size == 0) return true;
    int result = 0;
    do {
        result = ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size));
    } while (result != 0 && errno == EINTR);
    return result == 0 || errno == EOPNOTSUPP || errno == ENOSYS;
}

// The file's contents at offset 0, its length cut to theirs, flushed.
bool Overwrite(int fd, std::string_view bytes) {
    return ReserveRoom(fd, bytes.size()) && WriteAllAt(fd, bytes, 0) &&
           ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && ::fsync(fd) == 0;
}

// "<signature><device> <inode> <path length>\n<path><old bytes>"
std::string JournalHead(const struct stat& info, const std::string& target) {
    return std::string(Signature) + std::to_string(info.st_dev) + " " + std::to_string(info.st_ino) + " " +
           std::to_string(target.size()) + "\n" + target;
}

struct Journal {
    dev_t Device = 0;
    ino_t Inode = 0;
    std::string Target;
    std::string_view OldBytes;
};

std::optional<Journal> ParseJournal(std::string_view text) {
    if (text.substr(0, Signature.size()) != Signature) return std::nullopt;
    text.remove_prefix(Signature.size());
    const std::size_t lineEnd = text.find('\n');
    if (lineEnd == std::string_view::npos) return std::nullopt;
    const std::string head(text.substr(0, lineEnd));
    unsigned long long device = 0, inode = 0, length = 0;
    if (std::sscanf(head.c_str(), "%llu %llu %llu", &device, &inode, &length) != 3) return std::nullopt;
    text.remove_prefix(lineEnd + 1);
    if (length > text.size()) return std::nullopt;
    return Journal{static_cast<dev_t>(device), static_cast<ino_t>(inode), std::string(text.substr(0, length)),
                   text.substr(length)};
}

// Rolls back what one journal names and removes it; keeps it when the file
// is the same but cannot be written now. With `lockFolder`, under the lock of
// the file's folder, so that a rewrite still under way is waited for (and
// then leaves no journal); without it, the caller holds that lock.
void RecoverJournal(const std::string& journalPath, bool lockFolder) {
    const std::optional<ByteBuffer> bytes = ReadFileBuffer(journalPath);
    if (!bytes) return;
    const std::optional<Journal> journal = ParseJournal(std::string_view(bytes->data(), bytes->size()));
    if (journal && lockFolder) {
        try {
            const FolderWriteLock lock(journal->Target);
            RecoverJournal(journalPath, false);
        } catch (const DataFileError&) {
            // The folder is gone or cannot be locked: the next writer of the file recovers it.
        }
        return;
    }
    if (journal) {
        Descriptor file(::open(journal->Target.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
        struct stat info {};
        const bool same = file.Get() >= 0 && ::fstat(file.Get(), &info) == 0 && info.st_dev == journal->Device &&
                          info.st_ino == journal->Inode;
        if (same && !Overwrite(file.Get(), journal->OldBytes)) return;
        if (file.Get() < 0 && errno != ENOENT && errno != ENOTDIR) return;  // there, but not writable now
    }
    ::unlink(journalPath.c_str());
}

}  // namespace

std::string RollbackJournalFolder() {
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state && state[0] == '/') return JoinPath(state, "tembrel");
    const std::string home = HomeFolder();
    if (!home.empty() && home[0] == '/') return JoinPath(JoinPath(home, ".local/state"), "tembrel");
    return std::string();
}

int RewriteInPlaceWithJournal(const std::string& target, std::string_view bytes, const std::string& journalFolder) {
    if (journalFolder.empty()) return ENOENT;
    // The caller holds the folder's lock: a journal of the file is a crash's.
    const std::string journal = JournalPath(journalFolder, target);
    if (PathExists(journal)) RecoverJournal(journal, false);
    Descriptor file(::open(target.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK));
    if (file.Get() < 0) return errno;
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) return errno;
    ByteBuffer old(static_cast<std::size_t>(info.st_size) + 1);
    if (!ReadAll(file.Get(), old)) return errno;

    // The journal: written under a name of its own, flushed, then named, so
    // that a journal found under its name is whole.
    try {
        if (!FolderExists(journalFolder)) CreateFolders(journalFolder, journalFolder);
    } catch (...) {
        return EACCES;
    }
    const std::string part = journal + ".part";
    {
        Descriptor out(::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
        if (out.Get() < 0) return errno;
        const std::string head = JournalHead(info, target);
        if (!WriteAllAt(out.Get(), head, 0) ||
            !WriteAllAt(out.Get(), std::string_view(old.data(), old.size()), static_cast<off_t>(head.size())) ||
            ::fsync(out.Get()) != 0 || ::rename(part.c_str(), journal.c_str()) != 0) {
            const int error = errno;
            ::unlink(part.c_str());
            return error;
        }
    }
    FlushFolder(journalFolder);

    if (!Overwrite(file.Get(), bytes)) {
        const int error = errno;
        // The old bytes back at once; the journal stays when even that fails.
        if (Overwrite(file.Get(), std::string_view(old.data(), old.size()))) ::unlink(journal.c_str());
        return error;
    }
    ::unlink(journal.c_str());
    return 0;
}

void RecoverInterruptedRewrites(const std::string& journalFolder) {
    if (journalFolder.empty()) return;
    DIR* dir = ::opendir(journalFolder.c_str());
    if (dir == nullptr) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name.size() > JournalSuffix.size() && name.substr(name.size() - JournalSuffix.size()) == JournalSuffix)
            RecoverJournal(JoinPath(journalFolder, std::string(name)), true);
    }
    ::closedir(dir);
}

}  // namespace tembrel
