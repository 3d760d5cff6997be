// Every error number the program can meet while reading or writing a file
// is said in words: its own phrase, and for any other number at least the
// system's text beside the number.
#include <QTest>
#include <cerrno>

#include "core/files/FileErrors.h"

using namespace tembrel;

class TestFileErrors : public QObject {
    Q_OBJECT

private slots:
    void commonNumbersHaveTheirPhrase_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("reason");
        QTest::newRow("EXDEV") << EXDEV << "файл нельзя переместить на другой диск";
        QTest::newRow("EACCES") << EACCES << "нет доступа";
        QTest::newRow("ENOSPC") << ENOSPC << "на диске нет места";
        QTest::newRow("EEXIST") << EEXIST << "файл уже существует";
        QTest::newRow("EBUSY") << EBUSY << "файл или устройство заняты";
        QTest::newRow("ENXIO") << ENXIO << "устройство или адрес не найдены";
        QTest::newRow("EINVAL") << EINVAL << "недопустимая операция";
    }
    void commonNumbersHaveTheirPhrase() {
        QFETCH(int, number);
        QFETCH(QString, reason);
        QCOMPARE(QString::fromStdString(SystemErrorReason(number)), reason);
        QCOMPARE(QString::fromStdString(ErrorReasonText({number, std::generic_category()})), reason);
    }

    // None of the numbers a file operation commonly fails with is left as a
    // bare number (those of Linux alone: test_file_errors_posix.cpp).
    void noCommonNumberIsBare() {
        for (const int number : {EPERM, ENOENT, EINTR, EIO, ENXIO, EBADF, EAGAIN, ENOMEM, EACCES, EBUSY, EEXIST,
                                 EXDEV, ENODEV, ENOTDIR, EISDIR, EINVAL, ENFILE, EMFILE, ETXTBSY, EFBIG, ENOSPC,
                                 ESPIPE, EROFS, EMLINK, EPIPE, EDEADLK, ENAMETOOLONG, ENOLCK, ENOSYS, ENOTEMPTY,
                                 ELOOP, EOVERFLOW, EOPNOTSUPP, ENOTCONN, ETIMEDOUT}) {
            const std::string reason = SystemErrorReason(number);
            QVERIFY2(reason.find("системная ошибка") == std::string::npos, reason.c_str());
        }
    }

};

QTEST_APPLESS_MAIN(TestFileErrors)
#include "test_file_errors.moc"
