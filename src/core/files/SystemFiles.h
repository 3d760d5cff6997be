// The operating system's file calls that the file layer is written on, one
// interface for POSIX (SystemFiles_posix.cpp) and Windows (SystemFiles_win.cpp).
// Paths are UTF-8; names are separated by '/', on Windows by '\' as well. A
// call that fails returns false, or a file that is not open, with errno set:
// a Windows error gets the errno of the same meaning, or, where there is
// none, WindowsErrorBase plus its own code (FileErrors.h names both).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tembrel {

// An open file of the system (a descriptor, or a Windows HANDLE), closed when
// it goes out of scope.
class SystemFile {
public:
    using Handle = std::intptr_t;
    static constexpr Handle NoHandle = -1;

    SystemFile() = default;
    explicit SystemFile(Handle handle) : handle_(handle) {}
    ~SystemFile() { Close(); }
    SystemFile(SystemFile&& other) noexcept : handle_(std::exchange(other.handle_, NoHandle)) {}
    SystemFile& operator=(SystemFile&& other) noexcept {
        if (this != &other) {
            Close();
            handle_ = std::exchange(other.handle_, NoHandle);
        }
        return *this;
    }
    SystemFile(const SystemFile&) = delete;
    SystemFile& operator=(const SystemFile&) = delete;

    bool IsOpen() const { return handle_ != NoHandle; }
    Handle Get() const { return handle_; }
    // Closes the file; false with errno set when the system reports a failure
    // (a write that a network disk could not keep).
    bool Close();

private:
    Handle handle_ = NoHandle;
};

enum class FileAccessMode {
    Read,       // others may read and write it meanwhile
    ReadWrite,  // others may read it meanwhile (on Windows, none may write it)
};

enum class LinkRule { Follow, NoFollow };

// Opens an existing file, or a folder for reading. With NoFollow a symbolic
// link in the last place fails with ELOOP. A named pipe does not block the call.
SystemFile OpenExistingFile(const std::string& path, FileAccessMode access, LinkRule links = LinkRule::Follow);

// Creates a file that was not there (EEXIST when it was), for writing, that
// only the user may read; a link in its place is not followed.
SystemFile CreateNewFile(const std::string& path);

// What the system knows of a file.
struct FileFacts {
    enum class Kind { Regular, Folder, Link, Other };
    Kind Type = Kind::Other;
    std::uint64_t Device = 0;  // with Inode, which file it is on this computer
    std::uint64_t Inode = 0;
    std::uint64_t Size = 0;
    bool Linked = true;          // it still has a name
    bool OwnedByUser = false;    // the user the program runs as owns it
    bool OthersMayWrite = false;  // a folder that others may create files in
    bool OthersMayRead = false;   // anyone but its owner may read it
    bool WriteProtected = false;  // marked so that nobody writes it, not even an administrator
};

bool FactsOfFile(SystemFile::Handle file, FileFacts& facts);

// The facts of what the path names; false with errno ENOENT when nothing.
bool FactsOfPath(const std::string& path, FileFacts& facts, LinkRule links);

// Reads from `at` until `size` bytes or the end of the file; `count` gets the
// number read.
bool ReadFileAt(SystemFile::Handle file, char* data, std::size_t size, std::uint64_t at, std::size_t& count);
// Reads on from where the file stands; 0 at its end.
bool ReadFileOn(SystemFile::Handle file, char* data, std::size_t size, std::size_t& count);
// Writes all of `bytes` at `at`; ENOSPC for a write that takes nothing.
bool WriteAllAt(SystemFile::Handle file, std::string_view bytes, std::uint64_t at = 0);
// Makes sure the first `size` bytes of the file have room on disk, so that a
// full disk fails before anything is written. A file system that cannot
// reserve room is written all the same.
bool ReserveRoom(SystemFile::Handle file, std::size_t size);
// Sets the file's length.
bool CutFile(SystemFile::Handle file, std::uint64_t size);
// Puts the file's contents on disk.
bool FlushFile(SystemFile::Handle file);
// Makes the names in a folder lasting (a rename, a new file). Best effort.
void FlushFolder(const std::string& folder);

// Whether the user may write the existing file; false with errno set when not.
bool MayWrite(const std::string& path);

// Renames `from` over `to`, replacing what is there.
bool RenameFile(const std::string& from, const std::string& to);
bool RemoveFile(const std::string& path);
// Makes one folder; EEXIST when something is there.
bool MakeFolder(const std::string& path);
// Makes one folder that only the user may open.
bool MakePrivateFolder(const std::string& path);
// Takes from others every right to an existing folder of the user's.
void MakeFolderPrivate(const std::string& path);
// The names in a folder, without "." and "..".
bool FolderEntries(const std::string& folder, std::vector<std::string>& names);

// The characters that separate names in a path: "/", on Windows "/\\".
extern const std::string_view PathDelimiters;
// Whether the path starts at a root: "/x"; on Windows "C:/x", "C:\\x", "//server/share/x".
bool IsAbsolutePath(std::string_view path);
// The length of the root that starts the path, with its delimiter: 1 for
// "/x", on Windows 3 for "C:/x" and 2 for "C:x"; 0 for a relative path.
std::size_t RootLength(std::string_view path);
// The existing file or folder with every link on its way followed, absolute,
// with '/' between names; empty with errno set when it cannot be resolved.
std::string RealPath(const std::string& path);
// The file that `path` names once its symbolic links are followed to the end,
// also to one not yet made (which writing then makes: a link is written
// through, never replaced); false with errno set (ELOOP for a loop of links).
bool FollowLinks(const std::string& path, std::string& target);

unsigned long CurrentProcessId();
// Whether a process with that id runs; true when that cannot be known.
bool ProcessRuns(unsigned long id);

// The lock of a folder that its writers take alone and its readers share
// (FolderWriteLock.h). Not open when the folder cannot be locked.
SystemFile OpenFolderLock(const std::string& folder);
// Takes, or changes to, the shared or the exclusive lock without waiting;
// false with errno EWOULDBLOCK when another holds it.
bool TryLockFolder(SystemFile::Handle lock, bool shared);

// Whether another open of the file than `file` holds a lock on it: an
// editor has it open. On Windows such an editor keeps every other writer
// out, so the open for writing fails instead.
bool LockedByAnother(SystemFile::Handle file);

}  // namespace tembrel
