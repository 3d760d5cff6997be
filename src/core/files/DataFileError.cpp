/*
 * Builds the Russian sentences for a failed write or read; the reason comes without a full stop,
 * since one is added here.
 */
#include "core/files/DataFileError.h"

namespace tembrel {

DataFileError DataFileError::WriteFailed(const std::string& path, const std::string& reason) {
    return DataFileError(path, "Не удалось записать файл \"" + path + "\": " + reason + ".");
}

DataFileError DataFileError::ReadFailed(const std::string& path, const std::string& reason) {
    return DataFileError(path, "Не удалось прочитать файл \"" + path + "\": " + reason + ".");
}

}  // namespace tembrel
