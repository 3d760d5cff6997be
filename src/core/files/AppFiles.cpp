#include "core/files/AppFiles.h"

namespace tembrel {

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty() || folder.back() == PathDelimiter) return folder + name;
    return folder + PathDelimiter + name;
}

std::string PresetFolderPath(const std::string& appDir) { return JoinPath(appDir, "Presets"); }

std::string SettingsFilePath(const std::string& appDir) { return JoinPath(appDir, "Tembrel.ini"); }

}  // namespace tembrel
