/*
 * Works on the text of a path alone and never looks at the disk.
 */
#include "core/profile/ProfilePath.h"

#include <algorithm>
#include <cctype>

#include "core/files/AppFiles.h"

namespace tembrel {

std::string FileNamePart(const std::string& path) {
    const auto delimiter = path.find_last_of(PathDelimiters());
    // A path that ends in a delimiter has an empty name part.
    return delimiter == std::string::npos ? path : path.substr(delimiter + 1);
}

std::string WithProfileExtension(const std::string& path) {
    const std::string name = FileNamePart(path);
    const auto dot = name.rfind('.');
    // Sought in the name part only, so a dot in a folder's name does not count as an extension.
    std::string extension = dot == std::string::npos ? std::string() : name.substr(dot);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".apf" ? path : path + ".apf";
}

}  // namespace tembrel
