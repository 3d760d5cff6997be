#include "core/files/RollbackJournal.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "core/files/AppFiles.h"
#include "core/files/AppFolders.h"
#include "core/files/ByteBuffer.h"
#include "core/files/DataFileError.h"
#include "core/files/Descriptors.h"
#include "core/files/FileAccess.h"
#include "core/files/FileErrors.h"
#include "core/files/FileNotices.h"
#include "core/files/FolderWriteLock.h"
#include "core/files/JournalRecord.h"
#include "core/files/UninterruptedWrite.h"

namespace tembrel {

namespace {

constexpr std::string_view JournalSuffix = ".rollback";
constexpr std::string_view PartSuffix = ".rollback-part";
constexpr std::string_view SetAsideSuffix = ".set-aside";
// Larger than any file the program rewrites in place.
constexpr std::size_t LargestJournal = std::size_t(1) << 30;
// The new bytes go to the file in pieces of this size.
constexpr std::size_t WritePiece = 16 * JournalBlockSize;

std::atomic<RewriteStepHook> StepHook{nullptr};

void Step(RewriteStep step, std::size_t index = 0) {
    if (const RewriteStepHook hook = StepHook.load()) hook(step, index);
}

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() > end.size() && text.substr(text.size() - end.size()) == end;
}

// A journal's name: a hash of its file's path, so that one file has one.
std::string JournalName(const std::string& target) {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (unsigned char c : target) hash = (hash ^ c) * 1099511628211ull;
    char name[32];
    std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(hash));
    return name;
}

std::string JournalPath(const std::string& folder, const std::string& target) {
    return JoinPath(folder, JournalName(target) + std::string(JournalSuffix));
}

// "<hash>.<pid>.rollback-part": a journal being written by that process.
std::string PartPath(const std::string& folder, const std::string& target) {
    return JoinPath(folder, JournalName(target) + "." + std::to_string(::getpid()) + std::string(PartSuffix));
}

enum class FolderTrust { Missing, Trusted, Untrusted };

// The journal folder is trusted when it is a folder (not a link) of this
// user that nobody else may write; it is then made private, as journals hold
// the contents of files.
FolderTrust CheckJournalFolder(const std::string& folder, bool tell) {
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0) return errno == ENOENT ? FolderTrust::Missing : FolderTrust::Untrusted;
    const bool trusted = S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 022) == 0;
    if (!trusted) {
        if (tell)
            Notice("Папка журналов отката \"" + folder +
                   "\" не принадлежит пользователю или открыта для записи другим: журналы в ней не применяются.");
        return FolderTrust::Untrusted;
    }
    if ((info.st_mode & 077) != 0) ::chmod(folder.c_str(), 0700);
    return FolderTrust::Trusted;
}

// Makes the journal folder when it is missing; false with errno set when it
// cannot be made or cannot be trusted.
bool PrepareJournalFolder(const std::string& folder) {
    if (CheckJournalFolder(folder, false) == FolderTrust::Missing) {
        try {
            CreateFolders(FolderOf(folder), folder);
        } catch (const DataFileError&) {
            errno = EACCES;
            return false;
        }
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    if (CheckJournalFolder(folder, false) == FolderTrust::Trusted) return true;
    errno = EACCES;
    return false;
}

bool ReadAllAt(int fd, ByteBuffer& bytes, std::size_t limit) {
    std::size_t filled = 0;
    bytes.Resize(4096);
    for (;;) {
        if (filled == bytes.size()) {
            if (filled > limit) break;
            bytes.Resize(std::min(bytes.size() * 2, limit + 1));
        }
        const ssize_t count = ::pread(fd, bytes.data() + filled, bytes.size() - filled, static_cast<off_t>(filled));
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return false;
        if (count == 0) break;
        filled += static_cast<std::size_t>(count);
    }
    bytes.Resize(filled);
    return true;
}

// The file's contents at offset 0, written piece by piece, its length cut to
// theirs, flushed. The caller reserves the room.
bool Overwrite(int fd, std::string_view bytes, bool steps) {
    for (std::size_t at = 0, piece = 0; at < bytes.size(); at += WritePiece, ++piece) {
        if (!WriteAllAt(fd, bytes.substr(at, WritePiece), static_cast<off_t>(at))) return false;
        if (steps) Step(RewriteStep::PieceWritten, piece);
    }
    if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) return false;
    if (steps) Step(RewriteStep::FileCut);
    return ::fsync(fd) == 0;
}

// The bytes of a journal that this user wrote; nothing, with a notice, for
// anything else.
std::optional<ByteBuffer> ReadOwnJournal(const std::string& path) {
    const auto skip = [&](const std::string& reason) {
        Notice("Журнал отката \"" + path + "\" пропущен: " + reason + ".");
        return std::nullopt;
    };
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    if (file.Get() < 0) return errno == ENOENT ? std::nullopt : skip(errno == ELOOP ? "это ссылка" : SystemErrorReason(errno));
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) return skip(SystemErrorReason(errno));
    if (!S_ISREG(info.st_mode)) return skip("это не обычный файл");
    if (info.st_uid != ::geteuid()) return skip("он принадлежит другому пользователю");
    if (static_cast<std::uint64_t>(info.st_size) > LargestJournal) return skip("он слишком велик");
    ByteBuffer bytes;
    if (!ReadAllAt(file.Get(), bytes, LargestJournal)) return skip(SystemErrorReason(errno));
    return bytes;
}

// Moves the journal out of the way under a name that is never applied.
std::string SetAside(const std::string& journalPath) {
    const std::string aside = journalPath + std::string(SetAsideSuffix);
    if (::rename(journalPath.c_str(), aside.c_str()) != 0) ::unlink(journalPath.c_str());
    return aside;
}

void SetAsideChanged(const std::string& journalPath, const std::string& target) {
    const std::string aside = SetAside(journalPath);
    Notice("Файл \"" + target + "\" изменён, заменён или удалён после прерванной записи: журнал отката к нему " +
           "не применён и сохранён как \"" + aside + "\".");
}

// Whether an open file description other than `fd`'s holds a lock on the
// file: an editor has it open and will finish its own write.
bool LockedByAnother(int fd) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

// Applies the journal to its file, or sets it aside, or keeps it for a later
// time when the file cannot be written now. The caller holds the lock of the
// file's folder.
void ApplyOrSetAside(const std::string& journalPath, const JournalRecord& record) {
    char resolved[PATH_MAX];
    if (::realpath(record.Target.c_str(), resolved) == nullptr || record.Target != resolved) {
        if (errno == EACCES) return;
        SetAsideChanged(journalPath, record.Target);
        return;
    }
    Descriptor file(::open(record.Target.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    struct stat info {};
    if (file.Get() < 0 || ::fstat(file.Get(), &info) != 0) {
        if (errno == ENOENT) SetAsideChanged(journalPath, record.Target);
        else
            Notice("Файл \"" + record.Target + "\" не восстановлен после прерванной записи: " +
                   SystemErrorReason(errno) + ". Журнал отката оставлен до следующего запуска.");
        return;
    }
    if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid() || static_cast<std::uint64_t>(info.st_dev) != record.Device ||
        static_cast<std::uint64_t>(info.st_ino) != record.Inode) {
        SetAsideChanged(journalPath, record.Target);
        return;
    }
    if (LockedByAnother(file.Get())) return;
    ByteBuffer bytes;
    const std::size_t longest = std::max<std::size_t>(record.OldBytes.size(), record.NewLength);
    if (!ReadAllAt(file.Get(), bytes, longest)) return;
    switch (JudgeFile(record, std::string_view(bytes.data(), bytes.size()))) {
        case FileVerdict::Old:
        case FileVerdict::New: break;
        case FileVerdict::Torn:
            if (!ReserveRoom(file.Get(), record.OldBytes.size()) || !Overwrite(file.Get(), record.OldBytes, false)) {
                Notice("Файл \"" + record.Target + "\" не восстановлен после прерванной записи: " +
                       SystemErrorReason(errno) + ". Журнал отката оставлен до следующего запуска.");
                return;
            }
            break;
        case FileVerdict::Unknown: SetAsideChanged(journalPath, record.Target); return;
    }
    ::unlink(journalPath.c_str());
}

// The record of a journal this user wrote; a damaged one is set aside.
std::optional<JournalRecord> ReadJournal(const std::string& journalPath) {
    const std::optional<ByteBuffer> bytes = ReadOwnJournal(journalPath);
    if (!bytes) return std::nullopt;
    std::optional<JournalRecord> record = DecodeJournal(std::string_view(bytes->data(), bytes->size()));
    if (!record) {
        const std::string aside = SetAside(journalPath);
        Notice("Журнал отката \"" + journalPath + "\" повреждён и не применён; он сохранён как \"" + aside + "\".");
    }
    return record;
}

// The pid in "<hash>.<pid>.rollback-part", or 0.
pid_t PartWriter(std::string_view name) {
    name.remove_suffix(PartSuffix.size());
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot + 1 == name.size() || name.size() - dot > 10) return 0;
    pid_t pid = 0;
    for (const char c : name.substr(dot + 1)) {
        if (c < '0' || c > '9') return 0;
        pid = pid * 10 + (c - '0');
    }
    return pid;
}

void RemoveDeadWritersPart(const std::string& path, std::string_view name) {
    const pid_t writer = PartWriter(name);
    struct stat info {};
    if (writer <= 0 || writer == ::getpid() || ::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
        info.st_uid != ::geteuid())
        return;
    if (::kill(writer, 0) != 0 && errno == ESRCH) ::unlink(path.c_str());
}

}  // namespace

std::string RollbackJournalFolder() {
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state && state[0] == '/') return JoinPath(state, "tembrel");
    const std::string home = HomeFolder();
    if (!home.empty() && home[0] == '/') return JoinPath(JoinPath(home, ".local/state"), "tembrel");
    return std::string();
}

void SetRewriteStepHook(RewriteStepHook hook) { StepHook = hook; }

int RewriteInPlaceWithJournal(int fd, const std::string& target, std::string_view bytes,
                              const std::string& journalFolder, bool* noJournal) {
    bool unused = false;
    bool& failedJournal = noJournal ? *noJournal : unused;
    failedJournal = true;
    if (journalFolder.empty() || target.empty() || target.front() != '/') return ENOENT;
    if (!PrepareJournalFolder(journalFolder)) return errno;
    const UninterruptedWrite uninterrupted;
    struct stat info {};
    if (::fstat(fd, &info) != 0) return errno;
    ByteBuffer old;
    if (!ReadAllAt(fd, old, LargestJournal)) return errno;
    if (old.size() > LargestJournal) return EFBIG;
    const std::string_view oldBytes(old.data(), old.size());
    // A full disk fails the rewrite before any journal is written.
    if (!ReserveRoom(fd, bytes.size())) return errno;

    // The journal: written under a name of its own, flushed, then named, so
    // that a journal found under its name is whole.
    const std::string journal = JournalPath(journalFolder, target);
    const std::string part = PartPath(journalFolder, target);
    const std::string stored = EncodeJournal(MakeJournalRecord(target, static_cast<std::uint64_t>(info.st_dev),
                                                               static_cast<std::uint64_t>(info.st_ino), oldBytes, bytes));
    ::unlink(part.c_str());
    {
        Descriptor out(::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
        if (out.Get() < 0) return errno;
        Step(RewriteStep::JournalStarted);
        const bool written = WriteAllAt(out.Get(), stored, 0);
        if (written) Step(RewriteStep::JournalWritten);
        if (!written || ::fsync(out.Get()) != 0 || ::rename(part.c_str(), journal.c_str()) != 0) {
            const int error = errno;
            ::unlink(part.c_str());
            return error;
        }
    }
    FlushFolder(journalFolder);
    Step(RewriteStep::JournalNamed);
    failedJournal = false;

    if (!Overwrite(fd, bytes, true)) {
        const int error = errno;
        // The old bytes back at once, unless the file still holds them; the
        // journal stays when even that fails.
        ByteBuffer now;
        const bool unchanged = ReadAllAt(fd, now, old.size()) && std::string_view(now.data(), now.size()) == oldBytes;
        if (unchanged || Overwrite(fd, oldBytes, false)) ::unlink(journal.c_str());
        return error;
    }
    Step(RewriteStep::FileFlushed);
    ::unlink(journal.c_str());
    return 0;
}

bool HasRollbackJournal(const std::string& target, const std::string& journalFolder) {
    struct stat info {};
    return !journalFolder.empty() && ::lstat(JournalPath(journalFolder, target).c_str(), &info) == 0;
}

void RecoverRewriteOf(const std::string& target, const std::string& journalFolder) {
    if (!HasRollbackJournal(target, journalFolder)) return;
    if (CheckJournalFolder(journalFolder, false) != FolderTrust::Trusted) return;
    const std::string journalPath = JournalPath(journalFolder, target);
    const std::optional<JournalRecord> record = ReadJournal(journalPath);
    // Another file whose path has the same hash keeps its journal.
    if (record && record->Target == target) ApplyOrSetAside(journalPath, *record);
}

void RecoverInterruptedRewrites(const std::string& journalFolder) {
    if (journalFolder.empty() || CheckJournalFolder(journalFolder, true) != FolderTrust::Trusted) return;
    DIR* dir = ::opendir(journalFolder.c_str());
    if (dir == nullptr) {
        Notice("Папка журналов отката \"" + journalFolder + "\" не прочитана: " + SystemErrorReason(errno) + ".");
        return;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        const std::string path = JoinPath(journalFolder, std::string(name));
        if (EndsWith(name, PartSuffix)) {
            RemoveDeadWritersPart(path, name);
            continue;
        }
        if (!EndsWith(name, JournalSuffix)) continue;
        const std::optional<JournalRecord> record = ReadJournal(path);
        if (!record) continue;
        if (!FolderExists(FolderOf(record->Target))) {
            SetAsideChanged(path, record->Target);
            continue;
        }
        try {
            const FolderWriteLock lock(record->Target, FolderWriteLock::Recovery::Caller);
            ApplyOrSetAside(path, *record);
        } catch (const DataFileError& error) {
            // The folder is gone, or held too long: the next writer of the file recovers it.
            Notice(error.what());
        }
    }
    ::closedir(dir);
}

}  // namespace tembrel
