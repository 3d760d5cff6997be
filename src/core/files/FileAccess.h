// Whole-file reads and atomic whole-file replacement for the program's own
// small text files. Failures raise DataFileError naming the file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/files/ByteBuffer.h"
#include "core/files/SystemFiles.h"

namespace tembrel {

// A regular file opened for reading from front to back.
class InputFile {
public:
    // The file, or nothing when it or a folder on its path does not exist.
    // Throws DataFileError when it exists but cannot be read (a folder, a
    // device, no right).
    static std::optional<InputFile> Open(const std::string& path);
    InputFile(InputFile&& other) noexcept = default;
    InputFile& operator=(InputFile&&) = delete;

    // The size it had when it was opened.
    std::size_t Size() const { return size_; }
    // Reads up to `size` bytes; 0 at the end. Throws DataFileError.
    std::size_t Read(char* into, std::size_t size);

private:
    InputFile(SystemFile file, std::string path) : file_(std::move(file)), path_(std::move(path)) {}

    SystemFile file_;
    std::size_t size_ = 0;
    std::string path_;
};

// The bytes of the file, or nothing when the file or a folder on its path
// does not exist. Throws DataFileError when the file exists but cannot be
// read, or holds more than `maxBytes` (found before they are all read).
std::optional<ByteBuffer> ReadFileBuffer(const std::string& path, std::size_t maxBytes = SIZE_MAX);
// The same as a string.
std::optional<std::string> ReadFileIfExists(const std::string& path);

// Replaces the file's contents with `bytes`, or creates the file. The new
// contents go to a new file in the same folder, unnamed until complete where
// the file system allows it and readable by its owner alone, which is
// flushed to disk and then renamed over the file, so that a failure at any
// step leaves the old file as it was. The new file takes the old one's
// mode, and its owner and group as far as the process may set them. A
// writable file in a folder that takes no new file is rewritten in place
// instead. Temporary files that killed writers left in the folder are
// removed. A read-only file is refused, not replaced. A symbolic link is
// written through to its target, which is made when it does not exist yet;
// the link stays. Writers of one folder hold its FolderWriteLock around this.
void ReplaceFileContents(const std::string& path, std::string_view bytes);

// The file that `path` names, with its symbolic links followed to the end
// and its folder made absolute; the file itself need not exist. The path as
// it is when it cannot be resolved.
std::string ResolvedPath(const std::string& path);

// Creates the folder and any missing folder above it. Throws, naming
// `forFile`, when that is not possible.
void CreateFolders(const std::string& folder, const std::string& forFile);

bool FolderExists(const std::string& folder);

// The folder part of a path: "." for a bare name, the root ("/", "C:/") for a
// file in the root.
std::string FolderOf(const std::string& path);
// The name part of a path: what follows its last delimiter.
std::string NameOf(const std::string& path);

// Whether anything (a file, a folder, ...) is at the path.
bool PathExists(const std::string& path);

}  // namespace tembrel
