/*
 * Builds the Russian messages for files that could not be read or written, and turns errno values
 * into the reasons placed in them. The reason is put between a colon and a full stop, so callers
 * pass it without closing punctuation.
 */
#include "presets/DataFileError.h"

#include <cerrno>

namespace tembrel {

DataFileError DataFileError::WriteFailed(const std::string& fileName, const std::string& reason) {
    return DataFileError(fileName, "Не удалось записать файл \"" + fileName + "\": " + reason + ".");
}

DataFileError DataFileError::ReadFailed(const std::string& fileName, const std::string& reason) {
    return DataFileError(fileName, "Не удалось прочитать файл \"" + fileName + "\": " + reason + ".");
}

std::string SystemErrorReason(int errorNumber) {
    struct Reason {
        int Number;
        const char* Text;
    };
    // ENOENT speaks of the folder: reading treats a missing file as no error, so the code reaches
    // a message when a file cannot be created.
    static const Reason reasons[] = {
        {EACCES, "нет доступа"},
        {EPERM, "нет доступа"},
        {EROFS, "диск доступен только для чтения"},
        {ENOSPC, "на диске нет места"},
        {EDQUOT, "превышена дисковая квота"},
        {EFBIG, "файл превысил допустимый размер"},
        {ENOENT, "папка не найдена"},
        {ENOTDIR, "часть пути не является папкой"},
        {EISDIR, "по этому пути находится папка"},
        {ENAMETOOLONG, "слишком длинный путь"},
        {EIO, "ошибка ввода-вывода"},
        {ENOMEM, "не хватает памяти"},
        {EMFILE, "открыто слишком много файлов"},
        {ENFILE, "открыто слишком много файлов"},
        {ELOOP, "путь содержит циклическую ссылку"},
    };
    for (const Reason& reason : reasons)
        if (reason.Number == errorNumber) return reason.Text;
    // An unlisted number is still shown, so 22 gives "системная ошибка 22".
    return "системная ошибка " + std::to_string(errorNumber);
}

}  // namespace tembrel
