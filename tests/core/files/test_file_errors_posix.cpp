// Error numbers of Linux alone: said in words like the others, and a number
// without a phrase of the program's own still says what it is.
#include <QTest>
#include <cerrno>

#include "core/files/FileErrors.h"

using namespace tembrel;

class TestFileErrorsPosix : public QObject {
    Q_OBJECT

private slots:
    void linuxNumbersAreNotBare() {
        for (const int number : {ESTALE, EDQUOT}) {
            const std::string reason = SystemErrorReason(number);
            QVERIFY2(reason.find("системная ошибка") == std::string::npos, reason.c_str());
        }
    }

    // A number without a phrase of the program's own still says what it is.
    void otherNumbersComeWithTheSystemText() {
        QCOMPARE(QString::fromStdString(SystemErrorReason(EHWPOISON)),
                 QStringLiteral("системная ошибка %1 (%2)")
                     .arg(EHWPOISON)
                     .arg(QString::fromStdString(std::generic_category().message(EHWPOISON))));
    }
};

QTEST_APPLESS_MAIN(TestFileErrorsPosix)
#include "test_file_errors_posix.moc"
