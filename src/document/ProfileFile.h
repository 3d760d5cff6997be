// The open file of a profile: held from open to close, locked against a
// second editor, read and written in whole images at offset 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tembrel {

class ProfileFile {
public:
    ProfileFile() = default;
    ~ProfileFile();
    ProfileFile(ProfileFile&& other) noexcept;
    ProfileFile& operator=(ProfileFile&& other) noexcept;
    ProfileFile(const ProfileFile&) = delete;
    ProfileFile& operator=(const ProfileFile&) = delete;

    // Opens an existing file for reading and writing, or creates it empty.
    // Fails (returns a closed file) when the path names a directory, cannot
    // be opened or created, or is held open by another editor.
    static ProfileFile OpenOrCreate(const std::string& path);

    bool IsOpen() const { return handle_ != -1; }
    std::intptr_t Handle() const { return handle_; }

    // True when both name the same file on disk.
    bool IsSameFileAs(const std::string& path) const;

    // Reads from offset 0 until `size` bytes or the end of the file.
    // Returns the count read, or -1 on a read error.
    long long ReadAtStart(std::uint8_t* data, std::size_t size);

    // Writes all `size` bytes at offset 0 and flushes them to disk. Returns
    // false when any byte could not be written.
    bool WriteAtStart(const std::uint8_t* data, std::size_t size);

    void Close();

private:
    explicit ProfileFile(std::intptr_t handle) : handle_(handle) {}
    std::intptr_t handle_ = -1;
};

}  // namespace tembrel
