// The one error the presets library raises: a file of the program's own
// (a preset file or the settings file) could not be read or written, or holds
// something the operation cannot work with. what() is a whole Russian sentence
// that names the file, ready to be shown to the user as it is.
#pragma once

#include <stdexcept>
#include <string>

#include "core/files/FileErrors.h"

namespace tembrel {

class DataFileError : public std::runtime_error {
public:
    DataFileError(std::string path, const std::string& message)
        : std::runtime_error(message), path_(std::move(path)) {}

    // «Не удалось записать файл "<file>": <reason>.»
    static DataFileError WriteFailed(const std::string& path, const std::string& reason);
    // «Не удалось прочитать файл "<file>": <reason>.»
    static DataFileError ReadFailed(const std::string& path, const std::string& reason);

    const std::string& FilePath() const { return path_; }

private:
    std::string path_;
};

}  // namespace tembrel
