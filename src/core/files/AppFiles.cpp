/*
 * Splits and joins paths as plain text, without asking the file system, so either style can be
 * handled on either system. RootLength relies on IsAbsolutePath to have checked the form before it
 * indexes into the path.
 */
#include "core/files/AppFiles.h"

namespace tembrel {

namespace {

bool IsSlash(char c) { return c == '/' || c == '\\'; }

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

bool IsAbsolutePath(const std::string& path, PathStyle style) {
    if (style == PathStyle::Posix) return !path.empty() && path.front() == PathDelimiter;
    // The slash is required: "C:a" is relative to the drive's current folder.
    if (path.size() >= 3 && IsDriveLetter(path[0]) && path[1] == ':' && IsSlash(path[2])) return true;
    return path.size() >= 2 && IsSlash(path[0]) && IsSlash(path[1]);
}

std::string_view PathDelimiters(PathStyle style) { return style == PathStyle::Windows ? "/\\" : "/"; }

std::size_t RootLength(const std::string& path, PathStyle style) {
    if (!IsAbsolutePath(path, style)) return 0;
    if (style == PathStyle::Posix) return 1;
    if (path[1] == ':') return 3;
    const std::size_t server = path.find_first_of(PathDelimiters(style), 2);
    const std::size_t share = server == std::string::npos ? server : path.find_first_of(PathDelimiters(style), server + 1);
    // For "//server/share/a" the delimiters are found at 8 and 14, giving 15; "//server/share" has
    // no second one, so all 14 characters are root.
    return share == std::string::npos ? path.size() : share + 1;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    // An empty folder adds no delimiter, which would turn a relative name into an absolute path.
    if (folder.empty() || folder.back() == PathDelimiter) return folder + name;
    return folder + PathDelimiter + name;
}

std::string PresetFolderPath(const std::string& appDir) { return JoinPath(appDir, "Presets"); }

std::string SettingsFilePath(const std::string& appDir) { return JoinPath(appDir, "Tembrel.ini"); }

}  // namespace tembrel
