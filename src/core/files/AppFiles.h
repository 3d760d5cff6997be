// Where the program's own files lie, relative to AppDir (the folder of the
// executable, normally ending with a path delimiter). Paths inside the
// program are UTF-8 with '/' between names, on Windows too.
#pragma once

#include <string>

namespace tembrel {

inline constexpr char PathDelimiter = '/';

// How a system writes an absolute path.
enum class PathStyle { Posix, Windows };

// The style of the system the program is built for.
extern const PathStyle NativePathStyle;

// "/a" on a POSIX system; "C:/a", "C:\a", "//server/share" and
// "\\server\share" on Windows.
bool IsAbsolutePath(const std::string& path, PathStyle style = NativePathStyle);

// `folder` and `name` joined by one delimiter.
std::string JoinPath(const std::string& folder, const std::string& name);

// AppDir + "Presets"
std::string PresetFolderPath(const std::string& appDir);
// AppDir + "Tembrel.ini"
std::string SettingsFilePath(const std::string& appDir);

}  // namespace tembrel
