// The profiles opened last, newest first, as the settings file keeps them:
// "File1" to "File8" in section "RecentFiles".
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tembrel {

class IniDocument;

inline constexpr std::size_t RecentFileCount = 8;

// `path` first, each path once, at most RecentFileCount.
void AddRecentFile(std::vector<std::string>& files, const std::string& path);
void RemoveRecentFile(std::vector<std::string>& files, const std::string& path);

// A path as a settings value and back: bytes outside printable ASCII, spaces
// and "%" are written as %XX, so that any name a file system allows survives
// the file's encoding and its trimming of values.
std::string RecentFileValue(const std::string& path);
std::string RecentFilePath(const std::string& value);

// The paths of the settings, each once; an entry that does not decode to
// one path (a %00 in it) is left out.
std::vector<std::string> ReadRecentFiles(const IniDocument& file);
void WriteRecentFiles(IniDocument& file, const std::vector<std::string>& files);

}  // namespace tembrel
