// Where the program's own files lie, relative to AppDir (the folder of the
// executable, normally ending with a path delimiter).
#pragma once

#include <string>

namespace tembrel {

inline constexpr char PathDelimiter = '/';

// `folder` and `name` joined by one delimiter.
std::string JoinPath(const std::string& folder, const std::string& name);

// AppDir + "Presets"
std::string PresetFolderPath(const std::string& appDir);
// AppDir + "Tembrel.ini"
std::string SettingsFilePath(const std::string& appDir);

}  // namespace tembrel
