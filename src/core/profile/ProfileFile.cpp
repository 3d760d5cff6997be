/*
 * Opens, reads, identifies and rewrites the file a profile holds open. Open first recovers an
 * interrupted save, then opens the file under the sharing rule and keeps its resolved path and
 * mode. Reads and status calls on the open profile go through the held handle, while the functions
 * that take a path look at whatever it names at that moment. A write is composed as the file's
 * whole new contents and goes through the rollback journal, with a plain write only where no
 * journal can be kept.
 */
#include "core/profile/ProfileFile.h"

#include <cerrno>
#include <string>
#include <utility>

#include "core/files/DataFileError.h"
#include "core/files/FileAccess.h"
#include "core/files/FolderWriteLock.h"
#include "core/files/RollbackJournal.h"
#include "core/profile/ProfileFileShare.h"

namespace tembrel {

namespace {

FileStatus StatusOf(const FileFacts& facts) {
    FileStatus status;
    status.Device = facts.Device;
    status.Inode = facts.Inode;
    status.Size = facts.Size;
    status.Linked = facts.Linked;
    return status;
}

// Reads from `offset` until `size` bytes or the end of the file.
std::error_code ReadAt(SystemFile::Handle file, std::uint8_t* data, std::size_t size, std::size_t& count,
                       std::size_t offset = 0) {
    return ReadFileAt(file, reinterpret_cast<char*>(data), size, offset, count) ? std::error_code()
                                                                                : LastSystemError();
}

// A save of the file that a crash cut short is recovered before the file is
// opened; a folder that cannot be locked leaves that to a later time.
void RecoverCutShortSave(const std::string& path) {
    // The folder is locked only when a journal is there, so an ordinary open takes no folder lock.
    if (!HasRollbackJournal(ResolvedPath(path), RollbackJournalFolder())) return;
    try {
        const FolderWriteLock lock(path);
    } catch (const DataFileError&) {
    }
}

}  // namespace

std::error_code ProfileFile::Open(const std::string& path, ProfileOpenMode mode) {
    // The file held before is let go even when the new open fails. path_ and readOnly_ then keep
    // their old values, which is why IsReadOnly asks IsOpen first.
    Close();
    RecoverCutShortSave(path);
    SystemFile file;
    if (const std::error_code error = OpenSharedProfile(path, mode, file)) return error;
    file_ = std::move(file);
    path_ = RealPath(path);
    readOnly_ = mode == ProfileOpenMode::ExistingReadOnly;
    return {};
}

std::error_code ReadFileStart(const std::string& path, std::uint8_t* data, std::size_t size, std::size_t& count) {
    count = 0;
    const SystemFile file = OpenExistingFile(path, FileAccessMode::Read);
    FileFacts facts;
    if (!file.IsOpen() || !FactsOfFile(file.Get(), facts)) return LastSystemError();
    // The kind is asked of the open handle, not of the path, so the answer is about the very file
    // that is read.
    if (facts.Type != FileFacts::Kind::Regular) return make_error_code(FileError::NotARegularFile);
    return ReadAt(file.Get(), data, size, count);
}

bool ProfileFile::IsSameFileAs(const std::string& path) const {
    FileFacts mine, theirs;
    // A failed look at either file also gives false, so false does not prove that the path names
    // another file.
    return IsOpen() && FactsOfFile(file_.Get(), mine) && FactsOfPath(path, theirs, LinkRule::Follow) &&
           mine.Device == theirs.Device && mine.Inode == theirs.Inode;
}

std::error_code ProfileFile::ReadAtStart(std::uint8_t* data, std::size_t size, std::size_t& count) {
    return ReadAt(file_.Get(), data, size, count);
}

std::error_code ProfileFile::Status(FileStatus& status) const {
    FileFacts facts;
    if (!FactsOfFile(file_.Get(), facts)) return LastSystemError();
    status = StatusOf(facts);
    return {};
}

std::error_code PathStatus(const std::string& path, FileStatus& status) {
    FileFacts facts;
    if (!FactsOfPath(path, facts, LinkRule::Follow)) return LastSystemError();
    status = StatusOf(facts);
    return {};
}

std::error_code ProfileFile::WriteAtStart(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    FileFacts facts;
    if (!FactsOfFile(file_.Get(), facts)) return LastSystemError();
    // With a 5000-byte file and a 4828-byte image, the 172 bytes from offset 4828 are read and
    // appended.
    if (facts.Size > size) {
        // The tail stays: the new contents are the image and the old tail.
        std::string tail(static_cast<std::size_t>(facts.Size) - size, '\0');
        std::size_t count = 0;
        if (const std::error_code error =
                ReadAt(file_.Get(), reinterpret_cast<std::uint8_t*>(tail.data()), tail.size(), count, size))
            return error;
        // Only the bytes actually read are kept, should the file have become shorter since its
        // size was taken.
        bytes.append(tail, 0, count);
    }
    bool noJournal = false;
    const int error = RewriteInPlaceWithJournal(file_.Get(), path_, bytes, RollbackJournalFolder(), &noJournal);
    if (error == 0) return {};
    // An error that comes with a journal is returned as it is; only the lack of one leads to the
    // plain write. That gets the image alone, as it does not touch the tail.
    if (!noJournal) return {error, std::generic_category()};
    return WriteWithoutJournal(data, size);
}

std::error_code ProfileFile::WriteWithoutJournal(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The steps stop at the first that fails, so the system error returned belongs to that step.
    if (!ReserveRoom(file_.Get(), size) || !WriteAllAt(file_.Get(), bytes) || !FlushFile(file_.Get()))
        return LastSystemError();
    return {};
}

void ProfileFile::Close() { file_.Close(); }

}  // namespace tembrel
