#include "core/files/RollbackJournal.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "core/files/AppFiles.h"
#include "core/files/AppFolders.h"
#include "core/files/ByteBuffer.h"
#include "core/files/Checksum.h"
#include "core/files/DataFileError.h"
#include "core/files/FileAccess.h"
#include "core/files/FileErrors.h"
#include "core/files/FileNotices.h"
#include "core/files/FolderWriteLock.h"
#include "core/files/JournalRecord.h"
#include "core/files/SystemFiles.h"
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

std::string JournalPath(const std::string& folder, const std::string& target) {
    return JoinPath(folder, NameOfPath(target) + std::string(JournalSuffix));
}

// "<hash>.<pid>.rollback-part": a journal being written by that process.
std::string PartPath(const std::string& folder, const std::string& target) {
    return JoinPath(folder, NameOfPath(target) + "." + std::to_string(CurrentProcessId()) + std::string(PartSuffix));
}

enum class FolderTrust { Missing, Trusted, Untrusted };

// The journal folder is trusted when it is a folder (not a link) of this
// user that nobody else may write; it is then made private, as journals hold
// the contents of files.
FolderTrust CheckJournalFolder(const std::string& folder, bool tell) {
    FileFacts facts;
    if (!FactsOfPath(folder, facts, LinkRule::NoFollow))
        return errno == ENOENT ? FolderTrust::Missing : FolderTrust::Untrusted;
    const bool trusted = facts.Type == FileFacts::Kind::Folder && facts.OwnedByUser && !facts.OthersMayWrite;
    if (!trusted) {
        if (tell)
            Notice("Папка журналов отката \"" + folder +
                   "\" не принадлежит пользователю или открыта для записи другим: журналы в ней не применяются.");
        return FolderTrust::Untrusted;
    }
    if (facts.OthersMayRead) MakeFolderPrivate(folder);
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
        if (!MakePrivateFolder(folder) && errno != EEXIST) return false;
    }
    if (CheckJournalFolder(folder, false) == FolderTrust::Trusted) return true;
    errno = EACCES;
    return false;
}

// Reads the file from its start, at most `limit` + 1 bytes, so that a longer
// file shows.
bool ReadAllAt(SystemFile::Handle file, ByteBuffer& bytes, std::size_t limit) {
    std::size_t filled = 0;
    bytes.Resize(4096);
    for (;;) {
        if (filled == bytes.size()) {
            if (filled > limit) break;
            bytes.Resize(std::min(bytes.size() * 2, limit + 1));
        }
        std::size_t count = 0;
        if (!ReadFileAt(file, bytes.data() + filled, bytes.size() - filled, filled, count)) return false;
        filled += count;
        if (filled < bytes.size()) break;
    }
    bytes.Resize(filled);
    return true;
}

// The file's contents at offset 0, written piece by piece, its length cut to
// theirs, flushed. The caller reserves the room.
bool Overwrite(SystemFile::Handle file, std::string_view bytes, bool steps) {
    for (std::size_t at = 0, piece = 0; at < bytes.size(); at += WritePiece, ++piece) {
        if (!WriteAllAt(file, bytes.substr(at, WritePiece), at)) return false;
        if (steps) Step(RewriteStep::PieceWritten, piece);
    }
    if (!CutFile(file, bytes.size())) return false;
    if (steps) Step(RewriteStep::FileCut);
    return FlushFile(file);
}

// The bytes of a journal that this user wrote; nothing, with a notice, for
// anything else.
std::optional<ByteBuffer> ReadOwnJournal(const std::string& path) {
    const auto skip = [&](const std::string& reason) {
        Notice("Журнал отката \"" + path + "\" пропущен: " + reason + ".");
        return std::nullopt;
    };
    const SystemFile file = OpenExistingFile(path, FileAccessMode::Read, LinkRule::NoFollow);
    if (!file.IsOpen()) return errno == ENOENT ? std::nullopt : skip(errno == ELOOP ? "это ссылка" : SystemErrorReason(errno));
    FileFacts facts;
    if (!FactsOfFile(file.Get(), facts)) return skip(SystemErrorReason(errno));
    if (facts.Type != FileFacts::Kind::Regular) return skip("это не обычный файл");
    if (!facts.OwnedByUser) return skip("он принадлежит другому пользователю");
    if (facts.Size > LargestJournal) return skip("он слишком велик");
    ByteBuffer bytes;
    if (!ReadAllAt(file.Get(), bytes, LargestJournal)) return skip(SystemErrorReason(errno));
    return bytes;
}

// Moves the journal out of the way under a name that is never applied.
std::string SetAside(const std::string& journalPath) {
    const std::string aside = journalPath + std::string(SetAsideSuffix);
    if (!RenameFile(journalPath, aside)) RemoveFile(journalPath);
    return aside;
}

void SetAsideChanged(const std::string& journalPath, const std::string& target) {
    const std::string aside = SetAside(journalPath);
    Notice("Файл \"" + target + "\" изменён, заменён или удалён после прерванной записи: журнал отката к нему " +
           "не применён и сохранён как \"" + aside + "\".");
}

// Applies the journal to its file, or sets it aside, or keeps it for a later
// time when the file cannot be written now. The caller holds the lock of the
// file's folder.
void ApplyOrSetAside(const std::string& journalPath, const JournalRecord& record) {
    const std::string resolved = RealPath(record.Target);
    if (resolved.empty() || record.Target != resolved) {
        if (resolved.empty() && errno == EACCES) return;
        SetAsideChanged(journalPath, record.Target);
        return;
    }
    const SystemFile file = OpenExistingFile(record.Target, FileAccessMode::ReadWrite, LinkRule::NoFollow);
    FileFacts facts;
    if (!file.IsOpen() || !FactsOfFile(file.Get(), facts)) {
        // An editor that holds the file finishes its own write.
        if (errno == EBUSY) return;
        if (errno == ENOENT) SetAsideChanged(journalPath, record.Target);
        else
            Notice("Файл \"" + record.Target + "\" не восстановлен после прерванной записи: " +
                   SystemErrorReason(errno) + ". Журнал отката оставлен до следующего запуска.");
        return;
    }
    if (facts.Type != FileFacts::Kind::Regular || !facts.OwnedByUser || facts.Device != record.Device ||
        facts.Inode != record.Inode) {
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
    RemoveFile(journalPath);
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

// The process id in "<hash>.<pid>.rollback-part", or 0.
unsigned long PartWriter(std::string_view name) {
    name.remove_suffix(PartSuffix.size());
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot + 1 == name.size() || name.size() - dot > 10) return 0;
    unsigned long id = 0;
    for (const char c : name.substr(dot + 1)) {
        if (c < '0' || c > '9') return 0;
        id = id * 10 + static_cast<unsigned long>(c - '0');
    }
    return id;
}

void RemoveDeadWritersPart(const std::string& path, std::string_view name) {
    const unsigned long writer = PartWriter(name);
    FileFacts facts;
    if (writer == 0 || writer == CurrentProcessId() || !FactsOfPath(path, facts, LinkRule::NoFollow) ||
        facts.Type != FileFacts::Kind::Regular || !facts.OwnedByUser)
        return;
    if (!ProcessRuns(writer)) RemoveFile(path);
}

}  // namespace

std::string RollbackJournalFolder() { return ProgramStateFolder(); }

void SetRewriteStepHook(RewriteStepHook hook) { StepHook = hook; }

int RewriteInPlaceWithJournal(SystemFile::Handle file, const std::string& target, std::string_view bytes,
                              const std::string& journalFolder, bool* noJournal) {
    bool unused = false;
    bool& failedJournal = noJournal ? *noJournal : unused;
    failedJournal = true;
    if (journalFolder.empty() || !IsAbsolutePath(target)) return ENOENT;
    if (!PrepareJournalFolder(journalFolder)) return errno;
    const UninterruptedWrite uninterrupted;
    FileFacts facts;
    if (!FactsOfFile(file, facts)) return errno;
    ByteBuffer old;
    if (!ReadAllAt(file, old, LargestJournal)) return errno;
    if (old.size() > LargestJournal) return EFBIG;
    const std::string_view oldBytes(old.data(), old.size());
    // A full disk fails the rewrite before any journal is written.
    if (!ReserveRoom(file, bytes.size())) return errno;

    // The journal: written under a name of its own, flushed, then named, so
    // that a journal found under its name is whole.
    const std::string journal = JournalPath(journalFolder, target);
    const std::string part = PartPath(journalFolder, target);
    const std::string stored = EncodeJournal(MakeJournalRecord(target, facts.Device, facts.Inode, oldBytes, bytes));
    RemoveFile(part);
    {
        SystemFile out = CreateNewFile(part);
        if (!out.IsOpen()) return errno;
        Step(RewriteStep::JournalStarted);
        const bool written = WriteAllAt(out.Get(), stored, 0);
        if (written) Step(RewriteStep::JournalWritten);
        // A file that is open cannot be renamed on every system: it is closed first.
        if (!written || !FlushFile(out.Get()) || !out.Close() || !RenameFile(part, journal)) {
            const int error = errno;
            RemoveFile(part);
            return error;
        }
    }
    FlushFolder(journalFolder);
    Step(RewriteStep::JournalNamed);
    failedJournal = false;

    if (!Overwrite(file, bytes, true)) {
        const int error = errno;
        // The old bytes back at once, unless the file still holds them; the
        // journal stays when even that fails.
        ByteBuffer now;
        const bool unchanged = ReadAllAt(file, now, old.size()) && std::string_view(now.data(), now.size()) == oldBytes;
        if (unchanged || Overwrite(file, oldBytes, false)) RemoveFile(journal);
        return error;
    }
    Step(RewriteStep::FileFlushed);
    RemoveFile(journal);
    return 0;
}

bool HasRollbackJournal(const std::string& target, const std::string& journalFolder) {
    FileFacts facts;
    return !journalFolder.empty() && FactsOfPath(JournalPath(journalFolder, target), facts, LinkRule::NoFollow);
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
    std::vector<std::string> names;
    if (!FolderEntries(journalFolder, names)) {
        Notice("Папка журналов отката \"" + journalFolder + "\" не прочитана: " + SystemErrorReason(errno) + ".");
        return;
    }
    for (const std::string& name : names) {
        const std::string path = JoinPath(journalFolder, name);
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
}

}  // namespace tembrel
