/*
 * Carries out the file layer's calls with the Windows API, turning UTF-8 paths into wide ones on
 * the way in and Windows errors into errno on the way out. Opened and Failed do that last step and
 * read the thread's last error, so they have to follow the failed call with nothing in between
 * that could replace it. Handles are owned by SystemFile and only borrowed by the functions that
 * take one. The identity of the user is read once and then shared by the ownership check and by
 * the making of private folders. Folder locks are byte locks on files in the program's state
 * folder, and last no longer than the handle they were taken on.
 */
#include "core/files/SystemFiles.h"

#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "core/files/AppFiles.h"
#include "core/files/AppFolders.h"
#include "core/files/Checksum.h"
#include "core/files/DataFileError.h"
#include "core/files/FileAccess.h"
#include "core/files/WideText.h"
#include "core/files/WindowsErrors.h"

namespace tembrel {

namespace {

HANDLE Native(SystemFile::Handle file) { return reinterpret_cast<HANDLE>(file); }

// INVALID_HANDLE_VALUE becomes a SystemFile that is not open, with errno set. A call that reports
// failure with a null handle, such as OpenProcess, must not go through here.
SystemFile Opened(HANDLE handle) {
    if (handle == INVALID_HANDLE_VALUE) {
        SetErrnoFromWindowsError();
        return SystemFile();
    }
    return SystemFile(reinterpret_cast<SystemFile::Handle>(handle));
}

bool Failed() {
    SetErrnoFromWindowsError();
    return false;
}

constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The security identifier of the user the program runs as, and the one its
// new files get as their owner (Administrators, for an elevated program).
struct UserIdentity {
    // Each buffer holds a whole token structure whose Sid pointer points into that same buffer, so
    // the identifier is valid only as long as the buffer is. Null when the token could not be
    // read.
    std::unique_ptr<char[]> User;
    std::unique_ptr<char[]> Owner;
};

std::unique_ptr<char[]> TokenPart(HANDLE token, TOKEN_INFORMATION_CLASS part) {
    DWORD size = 0;
    // The first call has no buffer and is expected to fail; it only tells the size needed.
    GetTokenInformation(token, part, nullptr, 0, &size);
    if (size == 0) return nullptr;
    auto bytes = std::make_unique<char[]>(size);
    if (!GetTokenInformation(token, part, bytes.get(), size, &size)) return nullptr;
    return bytes;
}

const UserIdentity& ThisUser() {
    // Filled on first use and kept for the life of the process, also when the token could not be
    // read; the parts are then null and IsThisUser matches nobody.
    static const UserIdentity identity = [] {
        UserIdentity found;
        HANDLE token = nullptr;
        if (OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
            found.User = TokenPart(token, TokenUser);
            found.Owner = TokenPart(token, TokenOwner);
            CloseHandle(token);
        }
        return found;
    }();
    return identity;
}

bool IsThisUser(PSID owner) {
    const UserIdentity& user = ThisUser();
    return owner != nullptr &&
           ((user.User && EqualSid(owner, reinterpret_cast<TOKEN_USER*>(user.User.get())->User.Sid)) ||
            (user.Owner && EqualSid(owner, reinterpret_cast<TOKEN_OWNER*>(user.Owner.get())->Owner)));
}

bool OwnedByThisUser(HANDLE file) {
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetSecurityInfo(file, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr, nullptr,
                        &descriptor) != ERROR_SUCCESS)
        return false;
    // `owner` points into the descriptor, so it is compared before the descriptor is freed.
    const bool mine = IsThisUser(owner);
    LocalFree(descriptor);
    return mine;
}

// Every reparse point counts as a link, so junctions do too, not only symbolic links.
bool IsLink(DWORD attributes) { return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0; }

// A handle opened to learn what a path is, not to read it.
HANDLE OpenToLook(const std::string& path, LinkRule links) {
    // Without the backup flag, CreateFileW opens no folders.
    const DWORD flags = FILE_FLAG_BACKUP_SEMANTICS | (links == LinkRule::NoFollow ? FILE_FLAG_OPEN_REPARSE_POINT : 0);
    // READ_CONTROL is what lets OwnedByThisUser ask for the owner on this handle.
    return CreateFileW(WidePath(path).c_str(), READ_CONTROL | FILE_READ_ATTRIBUTES, ShareAll, nullptr, OPEN_EXISTING,
                       flags, nullptr);
}

// The path Windows gives a handle, as the program writes paths: no "\\?\"
// in front, '/' between names.
std::string PathOfHandle(HANDLE file) {
    std::wstring wide(MAX_PATH, L'\0');
    // On success the length leaves out the closing null; when the buffer is too small it is the
    // size needed, null included. A length below the buffer's size therefore means the path is
    // complete, and otherwise the loop asks again with more room.
    for (;;) {
        const DWORD length = GetFinalPathNameByHandleW(file, wide.data(), static_cast<DWORD>(wide.size()),
                                                       FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0) {
            SetErrnoFromWindowsError();
            return std::string();
        }
        if (length < wide.size()) {
            wide.resize(length);
            break;
        }
        wide.resize(length + 1);
    }
    // The longer prefix is tested first, as the shorter one matches it too:
    // "\\?\UNC\server\share\x" loses 8 characters and becomes "\\server\share\x", while "\\?\C:\x"
    // loses 4 and becomes "C:\x".
    if (wide.rfind(L"\\\\?\\UNC\\", 0) == 0) wide = L"\\\\" + wide.substr(8);
    else if (wide.rfind(L"\\\\?\\", 0) == 0) wide = wide.substr(4);
    return InternalPath(wide);
}

}  // namespace

bool SystemFile::Close() {
    if (!IsOpen()) return true;
    return CloseHandle(Native(std::exchange(handle_, NoHandle))) || Failed();
}

SystemFile OpenExistingFile(const std::string& path, FileAccessMode access, LinkRule links) {
    const bool read = access == FileAccessMode::Read;
    const DWORD flags = FILE_FLAG_BACKUP_SEMANTICS | (links == LinkRule::NoFollow ? FILE_FLAG_OPEN_REPARSE_POINT : 0);
    // For writing, only FILE_SHARE_READ is granted: the open fails while another program has the
    // file open for writing, and until it is closed nobody else can write, rename or delete it.
    SystemFile file = Opened(CreateFileW(WidePath(path).c_str(), read ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE,
                                         read ? ShareAll : FILE_SHARE_READ, nullptr, OPEN_EXISTING, flags, nullptr));
    BY_HANDLE_FILE_INFORMATION info{};
    // The reparse flag makes the open succeed on the link itself, so a link is only recognised
    // afterwards, by the attributes of what was opened.
    if (links == LinkRule::NoFollow && file.IsOpen() && GetFileInformationByHandle(Native(file.Get()), &info) &&
        IsLink(info.dwFileAttributes)) {
        file.Close();
        // Set after the close, which may itself change errno.
        errno = ELOOP;
    }
    return file;
}

SystemFile CreateNewFile(const std::string& path) {
    // The new file takes the rights of its folder, which for the program's
    // own folders only the user holds.
    return Opened(CreateFileW(WidePath(path).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
}

bool FactsOfFile(SystemFile::Handle file, FileFacts& facts) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(Native(file), &info)) {
        // A pipe or a console has no such facts.
        if (GetFileType(Native(file)) == FILE_TYPE_UNKNOWN) return Failed();
        // The defaults say Other and not owned by the user, so a pipe never passes for a regular
        // file.
        facts = FileFacts();
        return true;
    }
    // The link is tested first because a link to a folder carries the directory attribute as well.
    facts.Type = IsLink(info.dwFileAttributes)                              ? FileFacts::Kind::Link
                 : (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? FileFacts::Kind::Folder
                 : GetFileType(Native(file)) == FILE_TYPE_DISK             ? FileFacts::Kind::Regular
                                                                           : FileFacts::Kind::Other;
    facts.Device = info.dwVolumeSerialNumber;
    // Two 32-bit halves make one number: high 1 and low 5 give 4294967301.
    facts.Inode = (std::uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    facts.Size = (std::uint64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    facts.Linked = info.nNumberOfLinks > 0;
    facts.OwnedByUser = OwnedByThisUser(Native(file));
    // The program's folders lie in the user's profile, which other users
    // cannot write; rights are not read further.
    facts.OthersMayWrite = false;
    facts.OthersMayRead = false;
    facts.WriteProtected = (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
    return true;
}

bool FactsOfPath(const std::string& path, FileFacts& facts, LinkRule links) {
    const SystemFile file = Opened(OpenToLook(path, links));
    return file.IsOpen() && FactsOfFile(file.Get(), facts);
}

bool ReadFileAt(SystemFile::Handle file, char* data, std::size_t size, std::uint64_t at, std::size_t& count) {
    count = 0;
    while (count < size) {
        // The offset travels in the OVERLAPPED structure, split into two 32-bit halves, so reads
        // beyond 4 GiB work too.
        OVERLAPPED place{};
        const std::uint64_t from = at + count;
        place.Offset = static_cast<DWORD>(from);
        place.OffsetHigh = static_cast<DWORD>(from >> 32);
        // ReadFile counts in 32 bits, so a large request goes in pieces of at most 1 GiB: 2.5 GiB
        // takes at least three rounds.
        const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(size - count, 1u << 30));
        DWORD got = 0;
        if (!ReadFile(Native(file), data + count, wanted, &got, &place)) {
            // A read that starts at the end of the file is reported as an error here; it ends the
            // loop like a read of 0 bytes.
            if (GetLastError() == ERROR_HANDLE_EOF) break;
            return Failed();
        }
        if (got == 0) break;
        count += got;
    }
    return true;
}

bool ReadFileOn(SystemFile::Handle file, char* data, std::size_t size, std::size_t& count) {
    DWORD got = 0;
    // One call brings at most 1 GiB and may bring less; only a count of 0 means the end.
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    if (!ReadFile(Native(file), data, wanted, &got, nullptr)) {
        // The writer of a pipe closed it: its end.
        if (GetLastError() != ERROR_BROKEN_PIPE && GetLastError() != ERROR_HANDLE_EOF) return Failed();
        got = 0;
    }
    count = got;
    return true;
}

// Each round writes what is left at the offset the last one reached. After a failure the earlier
// pieces stay in the file.
bool WriteAllAt(SystemFile::Handle file, std::string_view bytes, std::uint64_t at) {
    while (!bytes.empty()) {
        OVERLAPPED place{};
        place.Offset = static_cast<DWORD>(at);
        place.OffsetHigh = static_cast<DWORD>(at >> 32);
        const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD put = 0;
        if (!WriteFile(Native(file), bytes.data(), wanted, &put, &place)) return Failed();
        if (put == 0) {
            errno = ENOSPC;
            return false;
        }
        bytes.remove_prefix(put);
        at += put;
    }
    return true;
}

// Reserving changes the allocation, not the length: a file of 100 bytes asked for 300 gets the
// room and still reads as 100 bytes long.
bool ReserveRoom(SystemFile::Handle file, std::size_t size) {
    LARGE_INTEGER length{};
    if (!GetFileSizeEx(Native(file), &length)) return Failed();
    // Room below the length is there already; asking for less than the
    // length would cut the file.
    if (static_cast<std::uint64_t>(length.QuadPart) >= size) return true;
    FILE_ALLOCATION_INFO room{};
    room.AllocationSize.QuadPart = static_cast<LONGLONG>(size);
    if (SetFileInformationByHandle(Native(file), FileAllocationInfo, &room, sizeof room)) return true;
    // Only a full disk is a failure; any other refusal means the room could not be reserved, and
    // the write goes ahead without it.
    const DWORD error = GetLastError();
    if (error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL)
        return Failed();
    return true;
}

bool CutFile(SystemFile::Handle file, std::uint64_t size) {
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = static_cast<LONGLONG>(size);
    // Sets the end directly, without moving the file position as SetEndOfFile would need.
    return SetFileInformationByHandle(Native(file), FileEndOfFileInfo, &end, sizeof end) || Failed();
}

bool FlushFile(SystemFile::Handle file) { return FlushFileBuffers(Native(file)) || Failed(); }

// Windows keeps a folder's names with the renames made write-through.
void FlushFolder(const std::string&) {}

bool MayWrite(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(WidePath(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return Failed();
    if ((attributes & FILE_ATTRIBUTE_READONLY) == 0) return true;
    // No Windows call failed here, so errno is set by hand.
    errno = EACCES;
    return false;
}

bool RenameFile(const std::string& from, const std::string& to) {
    // Write-through makes the call return only once the move is on disk; FlushFolder does nothing
    // because of it.
    return MoveFileExW(WidePath(from).c_str(), WidePath(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) ||
           Failed();
}

bool RemoveFile(const std::string& path) { return DeleteFileW(WidePath(path).c_str()) || Failed(); }

bool MakeFolder(const std::string& path) { return CreateDirectoryW(WidePath(path).c_str(), nullptr) || Failed(); }

bool MakePrivateFolder(const std::string& path) {
    // Full rights for the user and the system, none inherited from above.
    const UserIdentity& user = ThisUser();
    wchar_t* sid = nullptr;
    if (!user.User || !ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(user.User.get())->User.Sid, &sid))
        return Failed();
    // P shuts out the rules of the folder above, and OICI hands both entries down to files and
    // folders made inside, which is where CreateNewFile gets its rights from.
    const std::wstring rules = L"D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;" + std::wstring(sid) + L")";
    LocalFree(sid);
    SECURITY_ATTRIBUTES security{};
    security.nLength = sizeof security;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(rules.c_str(), SDDL_REVISION_1,
                                                              &security.lpSecurityDescriptor, nullptr))
        return Failed();
    const bool made = CreateDirectoryW(WidePath(path).c_str(), &security);
    // Saved before LocalFree, which may replace the last error.
    const DWORD error = GetLastError();
    LocalFree(security.lpSecurityDescriptor);
    if (made) return true;
    SetErrnoFromWindowsError(error);
    return false;
}

// Made private when it was made.
void MakeFolderPrivate(const std::string&) {}

bool FolderEntries(const std::string& folder, std::vector<std::string>& names) {
    WIN32_FIND_DATAW entry{};
    const HANDLE search = FindFirstFileW((WidePath(folder) + L"\\*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return Failed();
    names.clear();
    do {
        const std::string name = Utf8Text(entry.cFileName);
        if (name != "." && name != "..") names.push_back(name);
    } while (FindNextFileW(search, &entry));
    // The loop ends on any failure, and only this code tells the end of the folder from a real
    // error, after which `names` holds just a part. It is read before FindClose can replace it.
    const DWORD error = GetLastError();
    FindClose(search);
    if (error == ERROR_NO_MORE_FILES) return true;
    SetErrnoFromWindowsError(error);
    return false;
}

std::string RealPath(const std::string& path) {
    const SystemFile file = Opened(OpenToLook(path, LinkRule::Follow));
    return file.IsOpen() ? PathOfHandle(Native(file.Get())) : std::string();
}

// A link on Windows is written through by the system itself.
bool FollowLinks(const std::string& path, std::string& target) {
    target = path;
    return true;
}

unsigned long CurrentProcessId() { return GetCurrentProcessId(); }

bool ProcessRuns(unsigned long id) {
    const HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
    // An invalid parameter means that no process has the id; any other refusal, such as a denied
    // access, counts as running.
    if (process == nullptr) return GetLastError() != ERROR_INVALID_PARAMETER;
    // An ended process can still be opened while someone holds a handle to it. Its object is
    // signalled by then, so only a wait that times out means it runs.
    const bool runs = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    CloseHandle(process);
    return runs;
}

// A folder cannot be locked on Windows: a file named after it in the
// program's state folder is, so that the user's folders hold nothing of the
// program's and a folder that takes no file is locked all the same.
SystemFile OpenFolderLock(const std::string& folder) {
    const std::string state = ProgramStateFolder();
    if (state.empty()) {
        errno = ENOENT;
        return SystemFile();
    }
    const std::string locks = JoinPath(state, "Locks");
    if (!FolderExists(locks)) {
        // This interface reports through errno, so the exception must not leave the function.
        try {
            CreateFolders(locks, folder);
        } catch (const DataFileError&) {
            errno = EACCES;
            return SystemFile();
        }
    }
    const std::string path = JoinPath(locks, NameOfPath(folder) + ".lock");
    // Opened with full sharing, so that every process can open the same file at once; keeping each
    // other out is left to TryLockFolder.
    return Opened(CreateFileW(WidePath(path).c_str(), GENERIC_READ | GENERIC_WRITE, ShareAll, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
}

bool TryLockFolder(SystemFile::Handle lock, bool shared) {
    // A lock is not changed in place on Windows: the one held goes first.
    OVERLAPPED place{};
    // The result is ignored, since on a first call there is nothing to unlock. Another process may
    // take the lock between the two calls, so after a failed change from shared to exclusive the
    // caller holds no lock at all.
    UnlockFileEx(Native(lock), 0, 1, 0, &place);
    const DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (shared ? 0 : LOCKFILE_EXCLUSIVE_LOCK);
    // The lock covers the first byte, which need not exist, so the lock file can stay empty.
    return LockFileEx(Native(lock), flags, 0, 1, 0, &place) || Failed();
}

bool LockedByAnother(SystemFile::Handle) { return false; }

}  // namespace tembrel
