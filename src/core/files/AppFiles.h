// Where the program's own files lie, relative to AppDir (the folder of the
// executable, normally ending with a path delimiter). Paths inside the
// program are UTF-8 with '/' between names, on Windows too.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tembrel {

inline constexpr char PathDelimiter = '/';

// How a system writes an absolute path.
enum class PathStyle { Posix, Windows };

// The style of the system the program is built for.
extern const PathStyle NativePathStyle;

// "/a" on a POSIX system; "C:/a", "C:\a", "//server/share" and
// "\\server\share" on Windows.
bool IsAbsolutePath(const std::string& path, PathStyle style = NativePathStyle);

// The characters between names: "/", on Windows "/\\".
std::string_view PathDelimiters(PathStyle style = NativePathStyle);

// How long the root of an absolute path is, with its delimiter: "/", on
// Windows "C:/" or "//server/share/"; 0 for a relative path.
std::size_t RootLength(const std::string& path, PathStyle style = NativePathStyle);

// `folder` and `name` joined by one delimiter.
std::string JoinPath(const std::string& folder, const std::string& name);

// AppDir + "Presets"
std::string PresetFolderPath(const std::string& appDir);
// AppDir + "Tembrel.ini"
std::string SettingsFilePath(const std::string& appDir);

}  // namespace tembrel
