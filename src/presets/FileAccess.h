// Whole-file reads and atomic whole-file replacement for the program's own
// small text files. Failures raise DataFileError naming the file.
#pragma once

#include <optional>
#include <string>

namespace tembrel {

// The bytes of the file, or nothing when the file or a folder on its path
// does not exist. Throws when the file exists but cannot be read.
std::optional<std::string> ReadFileIfExists(const std::string& path);

// Replaces the file's contents with `bytes`, or creates the file. The new
// contents go to a temporary file in the same folder, which is flushed to
// disk and then renamed over the file, so that a failure at any step leaves
// the old file as it was. A read-only file is refused, not replaced. The
// permissions of an existing file are kept; a symbolic link is followed.
void ReplaceFileContents(const std::string& path, const std::string& bytes);

// Creates the folder and any missing folder above it. Throws, naming
// `forFile`, when that is not possible.
void CreateFolders(const std::string& folder, const std::string& forFile);

bool FolderExists(const std::string& folder);

// Whether anything (a file, a folder, ...) is at the path.
bool PathExists(const std::string& path);

}  // namespace tembrel
