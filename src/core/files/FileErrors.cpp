/*
 * Turns error codes into short Russian phrases. ErrorReasonText chooses by category:
 * operating-system numbers go to SystemErrorReason, which searches one shared table and then asks
 * ReasonOfThisSystem, built separately for each system; a code of another category gives its own
 * message. For FileError values that message comes from the category defined here. The phrases
 * carry no full stop, as they are set into longer sentences.
 */
#include "core/files/FileErrors.h"

#include <cerrno>

#include "core/files/BoundedInput.h"

namespace tembrel {

namespace {

class FileErrorCategoryImpl : public std::error_category {
public:
    const char* name() const noexcept override { return "tembrel.file"; }
    std::string message(int value) const override {
        // There is no default label, so a compiler can warn of a FileError without a phrase; a
        // number outside the enumeration drops to the last return.
        switch (static_cast<FileError>(value)) {
            case FileError::HeldByAnotherProgram: return "файл открыт другой программой";
            case FileError::NotARegularFile: return "это не файл";
            case FileError::ShortWrite: return "записаны не все байты";
            case FileError::TooLongInput:
                return "больше " + InputLimitText() + " — столько не занимают ни профиль, ни его текст";
            case FileError::NoPipeWriter: return "в канал никто не пишет";
        }
        return "неизвестная ошибка";
    }
};

}  // namespace

// Error codes compare categories by address, so there has to be a single object. The local static
// is made on first use, which also serves calls made while other statics are being initialised.
const std::error_category& FileErrorCategory() {
    static const FileErrorCategoryImpl category;
    return category;
}

// Call it straight after the failed call, before anything else can overwrite errno.
std::error_code LastSystemError() { return {errno, std::generic_category()}; }

std::string ErrorReasonText(const std::error_code& error) {
    if (error.category() == std::generic_category() || error.category() == std::system_category())
        return SystemErrorReason(error.value());
    return error.message();
}

std::string SystemErrorReason(int errorNumber) {
    struct Reason {
        int Number;
        const char* Text;
    };
    // The first match wins. Some names share a number on some systems, such as EOPNOTSUPP and
    // ENOTSUP on Linux; a table allows that, while a switch would reject the repeated label.
    static const Reason reasons[] = {
        {EACCES, "нет доступа"},
        {EPERM, "нет доступа"},
        {EROFS, "диск доступен только для чтения"},
        {ENOSPC, "на диске нет места"},
        {EFBIG, "файл превысил допустимый размер"},
        {ENOENT, "файл или папка не найдены"},
        {ENOTDIR, "часть пути не является папкой"},
        {EISDIR, "по этому пути находится папка"},
        {ENAMETOOLONG, "слишком длинный путь"},
        {EIO, "ошибка ввода-вывода"},
        {ENOMEM, "не хватает памяти"},
        {EMFILE, "открыто слишком много файлов"},
        {ENFILE, "открыто слишком много файлов"},
        {ELOOP, "путь содержит циклическую ссылку"},
        {EPIPE, "вывод закрыт читающей стороной"},
        {EBADF, "файл не открыт"},
        {EXDEV, "файл нельзя переместить на другой диск"},
        {EEXIST, "файл уже существует"},
        {ENOTEMPTY, "папка не пуста"},
        {EBUSY, "файл или устройство заняты"},
        {ETXTBSY, "файл занят выполняемой программой"},
        {EAGAIN, "ресурс временно занят"},
        {EINTR, "операция прервана сигналом"},
        {ENXIO, "устройство или адрес не найдены"},
        {ENODEV, "устройство не найдено"},
        {EINVAL, "недопустимая операция"},
        {EOPNOTSUPP, "операция не поддерживается"},
        {ENOTSUP, "операция не поддерживается"},
        {ESPIPE, "в файле нельзя перейти к нужному месту"},
        {EOVERFLOW, "файл слишком велик"},
        {EMLINK, "слишком много ссылок"},
        {ENOLCK, "не хватает блокировок файлов"},
        {EDEADLK, "блокировка привела бы к взаимной блокировке"},
        {ETIMEDOUT, "время ожидания истекло"},
        {ENOTCONN, "нет соединения"},
        {ECONNRESET, "соединение разорвано"},
        {EHOSTUNREACH, "сервер недоступен"},
        {ENOSYS, "операция не поддерживается системой"},
    };
    for (const Reason& reason : reasons)
        if (reason.Number == errorNumber) return reason.Text;
    // Reached by numbers that the table lacks, among them the Windows codes shifted by
    // WindowsErrorBase.
    return ReasonOfThisSystem(errorNumber);
}

}  // namespace tembrel
