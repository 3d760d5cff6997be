#include "core/files/DataFileError.h"

namespace tembrel {

DataFileError DataFileError::WriteFailed(const std::string& fileName, const std::string& reason) {
    return DataFileError(fileName, "Не удалось записать файл \"" + fileName + "\": " + reason + ".");
}

DataFileError DataFileError::ReadFailed(const std::string& fileName, const std::string& reason) {
    return DataFileError(fileName, "Не удалось прочитать файл \"" + fileName + "\": " + reason + ".");
}

}  // namespace tembrel
