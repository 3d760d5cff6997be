/*
 * Reads whole files into memory and replaces their contents, turning failed system calls into
 * DataFileError with a Russian reason. A read goes from an opened InputFile into a buffer that
 * grows with the file and, for text, ends in a string. A replacement resolves symbolic links,
 * checks the old file's kind and rights, removes leftover temporaries and writes through a new
 * file, falling back to a journalled rewrite in place. The helpers report failure through errno,
 * so it has to be read before another call can change it.
 */
#include "core/files/FileAccess.h"

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <utility>

#include "core/files/AppFiles.h"
#include "core/files/DataFileError.h"
#include "core/files/FileErrors.h"
#include "core/files/RollbackJournal.h"
#include "core/files/TemporaryFiles.h"
#include "core/files/UninterruptedWrite.h"

namespace tembrel {

namespace {

constexpr const char* NotARegularFile = "это не обычный файл";

// Rewrites the existing file in place behind a rollback journal. Returns 0
// or the errno of the step that failed.
int RewriteInPlace(const std::string& target, std::string_view bytes) {
    const std::string absolute = RealPath(target);
    if (absolute.empty()) return errno;
    // RealPath has already resolved the links, so the file is opened without following one that
    // appears afterwards.
    const SystemFile file = OpenExistingFile(absolute, FileAccessMode::ReadWrite, LinkRule::NoFollow);
    if (!file.IsOpen()) return errno;
    return RewriteInPlaceWithJournal(file.Get(), absolute, bytes, RollbackJournalFolder());
}

}  // namespace

std::string ResolvedPath(const std::string& path) {
    std::string target;
    if (!FollowLinks(path, target)) return path;
    const std::string folder = RealPath(FolderOf(target));
    // The links were followed even if the folder cannot be resolved, so the result is then the
    // target and not `path`.
    if (folder.empty()) return target;
    return JoinPath(folder, NameOf(target));
}

std::optional<InputFile> InputFile::Open(const std::string& path) {
    SystemFile file = OpenExistingFile(path, FileAccessMode::Read);
    if (!file.IsOpen()) {
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
        throw DataFileError::ReadFailed(path, SystemErrorReason(errno));
    }
    FileFacts facts;
    // The facts come from the open file and not from its path, so they describe the file that will
    // be read even if the path is renamed or replaced meanwhile.
    if (!FactsOfFile(file.Get(), facts)) throw DataFileError::ReadFailed(path, SystemErrorReason(errno));
    if (facts.Type == FileFacts::Kind::Folder) throw DataFileError::ReadFailed(path, SystemErrorReason(EISDIR));
    if (facts.Type != FileFacts::Kind::Regular) throw DataFileError::ReadFailed(path, NotARegularFile);
    InputFile input(std::move(file), path);
    input.size_ = static_cast<std::size_t>(facts.Size);
    return input;
}

std::size_t InputFile::Read(char* into, std::size_t size) {
    std::size_t count = 0;
    if (!ReadFileOn(file_.Get(), into, size, count)) throw DataFileError::ReadFailed(path_, SystemErrorReason(errno));
    return count;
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
        // A read with no room would return 0 and pass for the end, so a full buffer is doubled
        // first. A file of 100 bytes gets 101: once 100 are filled, the next read finds the end in
        // the spare byte and nothing is doubled. If the file grew and filled all 101, the buffer
        // becomes 202.
        if (filled == bytes.size()) bytes.Resize(bytes.size() * 2);
        const std::size_t count = file->Read(bytes.data() + filled, bytes.size() - filled);
        if (count == 0) break;
        filled += count;
        // The size at opening was within the limit, but a file that grows can still pass it, so
        // the sum is tested after each read.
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
    if (!FollowLinks(path, target)) throw fail(errno);

    FileFacts old;
    const bool exists = FactsOfPath(target, old, LinkRule::Follow);
    if (exists) {
        if (old.Type == FileFacts::Kind::Folder) throw fail(EISDIR);
        if (old.Type != FileFacts::Kind::Regular) throw DataFileError::WriteFailed(path, NotARegularFile);
        // A file that nobody may write is read-only for an administrator as
        // well, who would pass the check of rights.
        if (old.WriteProtected || !MayWrite(target)) {
            // errno tells the reason only when MayWrite ran, and a write-protected file skips that
            // call, so the flag is tested first.
            if (old.WriteProtected || errno == EACCES || errno == EPERM)
                throw DataFileError::WriteFailed(path, "файл защищён от записи");
            throw fail(errno);
        }
    } else if (errno != ENOENT) {
        throw fail(errno);
    }

    RemoveLeftoverTemporaries(FolderOf(target));
    // Lives to the end of the function, so it spans both the new file and the rewrite in place.
    const UninterruptedWrite uninterrupted;
    int error = ReplaceThroughNewFile(target, bytes, exists);
    // A writable file in a folder that takes no new file (or, sticky, no
    // rename over another user's file) is written where it is.
    if (exists && (error == EACCES || error == EPERM)) error = RewriteInPlace(target, bytes);
    // If the rewrite was tried, this is its error and no longer that of the new file.
    if (error != 0) throw fail(error);
}

std::string FolderOf(const std::string& path) {
    const std::size_t root = RootLength(path);
    const std::size_t slash = path.find_last_of(PathDelimiters);
    // With the root "/" of length 1, "/a" has its last delimiter at 0, inside the root, and gives
    // "/"; "/a/b" has it at 2 and gives "/a".
    if (slash == std::string::npos || slash < root) return root > 0 ? path.substr(0, root) : ".";
    return path.substr(0, std::max(slash, root));
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of(PathDelimiters);
    return slash == std::string::npos ? path.substr(RootLength(path)) : path.substr(slash + 1);
}

bool FolderExists(const std::string& folder) {
    FileFacts facts;
    return FactsOfPath(folder, facts, LinkRule::Follow) && facts.Type == FileFacts::Kind::Folder;
}

bool PathExists(const std::string& path) {
    FileFacts facts;
    return FactsOfPath(path, facts, LinkRule::Follow);
}

void CreateFolders(const std::string& folder, const std::string& forFile) {
    auto fail = [&](const std::string& path, const std::string& reason) {
        return DataFileError::WriteFailed(forFile, "не удалось создать папку \"" + path + "\" (" + reason + ")");
    };
    const std::size_t root = RootLength(folder);
    // Goes through the prefixes from the top down, as a folder needs its parent first: "a/b/c"
    // gives "a", "a/b" and, once slash is npos, the whole path.
    for (std::size_t slash = folder.find_first_of(PathDelimiters, root);;
         slash = folder.find_first_of(PathDelimiters, slash + 1)) {
        const std::string path = folder.substr(0, slash);
        if (path.size() > root && !FolderExists(path)) {
            // EEXIST is let through because another process may have made the folder since the
            // check; the next test tells that folder from a file of the same name.
            if (!MakeFolder(path) && errno != EEXIST) throw fail(path, SystemErrorReason(errno));
            if (!FolderExists(path)) throw fail(path, "на её месте находится файл");
        }
        // Must come before the loop's step: npos + 1 wraps to 0 and the search would start over.
        if (slash == std::string::npos) return;
    }
}

}  // namespace tembrel
