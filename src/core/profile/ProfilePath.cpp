#include "core/profile/ProfilePath.h"

#include <algorithm>
#include <cctype>

namespace tembrel {

namespace {

#ifdef _WIN32
const char* const FolderDelimiters = "/\\";
#else
const char* const FolderDelimiters = "/";  // a backslash is an ordinary character of a name
#endif

}  // namespace

std::string FileNamePart(const std::string& path) {
    const auto delimiter = path.find_last_of(FolderDelimiters);
    return delimiter == std::string::npos ? path : path.substr(delimiter + 1);
}

std::string WithProfileExtension(const std::string& path) {
    const std::string name = FileNamePart(path);
    const auto dot = name.rfind('.');
    std::string extension = dot == std::string::npos ? std::string() : name.substr(dot);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".apf" ? path : path + ".apf";
}

}  // namespace tembrel
