// The open file of a profile: held from open to close, locked against a
// second editor, read and written in whole images at offset 0. Every
// operation that can fail says why.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <system_error>

#include "core/files/FileErrors.h"
#include "core/files/SystemFiles.h"

namespace tembrel {

// Which file on disk a name or an open file is, and its length.
struct FileStatus {
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    std::uint64_t Size = 0;
    bool Linked = true;  // an open file: false once its last name is gone

    bool IsSameFileAs(const FileStatus& other) const { return Device == other.Device && Inode == other.Inode; }
};

enum class ProfileOpenMode {
    OpenOrCreate,  // the editor's open and save as: a missing file is created empty
    ExistingOnly,  // a missing file is an error
    // An existing file opened for reading only, for a profile that cannot be
    // written: other editors may read it as well, none may write it.
    ExistingReadOnly,
};

class ProfileFile {
public:
    ProfileFile() = default;
    ProfileFile(ProfileFile&& other) noexcept = default;
    ProfileFile& operator=(ProfileFile&& other) noexcept = default;
    ProfileFile(const ProfileFile&) = delete;
    ProfileFile& operator=(const ProfileFile&) = delete;

    // Opens the file for reading and writing and takes the lock, or, read
    // only, a lock that other readers share. Fails, leaving this closed, when
    // the path names no regular file, cannot be opened or created, or is held
    // open by another editor (one that writes, for a read-only open).
    [[nodiscard]] std::error_code Open(const std::string& path, ProfileOpenMode mode);

    bool IsOpen() const { return file_.IsOpen(); }
    // Opened read only: nothing can be written through it.
    bool IsReadOnly() const { return IsOpen() && readOnly_; }
    std::intptr_t Handle() const { return file_.Get(); }

    // True when both name the same file on disk.
    bool IsSameFileAs(const std::string& path) const;

    // The identity, length and link state of the open file.
    [[nodiscard]] std::error_code Status(FileStatus& status) const;

    // Reads from offset 0 until `size` bytes or the end of the file; `count`
    // gets the number read.
    [[nodiscard]] std::error_code ReadAtStart(std::uint8_t* data, std::size_t size, std::size_t& count);

    // Writes all `size` bytes at offset 0 and flushes them to disk; a longer
    // file keeps its tail. Room for them is reserved first, so that a full
    // disk fails the write before a single byte changes, even where the file
    // has holes. The old bytes go to a rollback journal first, so that a
    // crash at any point leaves the old bytes or the new; where no journal
    // can be kept (no state folder of the user's), the bytes are written all
    // the same.
    [[nodiscard]] std::error_code WriteAtStart(const std::uint8_t* data, std::size_t size);

    void Close();

private:
    [[nodiscard]] std::error_code WriteWithoutJournal(const std::uint8_t* data, std::size_t size);

    SystemFile file_;
    std::string path_;  // absolute, with no symbolic link on it
    bool readOnly_ = false;
};

// Reads up to `size` bytes from the start of the file at `path` without
// opening it for writing or locking it; `count` gets the number read.
[[nodiscard]] std::error_code ReadFileStart(const std::string& path, std::uint8_t* data, std::size_t size,
                                            std::size_t& count);

// The identity and length of the file the path names now (a symbolic link
// is followed).
[[nodiscard]] std::error_code PathStatus(const std::string& path, FileStatus& status);

}  // namespace tembrel
