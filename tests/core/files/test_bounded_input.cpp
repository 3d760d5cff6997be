// Reading a profile or a text from whatever is named: a regular file is
// read to the limit and no further (streams and named pipes:
// test_bounded_input_posix.cpp).
#include <QTest>

#include "core/files/BoundedInput.h"
#include "core/files/FileErrors.h"
#include "support/PresetFixtures.h"

using namespace tembrel;
using test::AppFolder;

namespace {

// A file of that length, all of it a hole: no room on the disk, no time to write.
void MakeSparse(const AppFolder& folder, const QString& name, qint64 size) {
    QFile file(folder.Path(name));
    if (!file.open(QIODevice::WriteOnly) || !file.resize(size)) qFatal("cannot make %s", qPrintable(name));
}

}  // namespace

class TestBoundedInput : public QObject {
    Q_OBJECT

private slots:
    // The limit itself is read; a byte past it is refused before anything is read.
    void regularFilesUpToTheLimit() {
        AppFolder folder;
        MakeSparse(folder, QStringLiteral("at.apf"), qint64(InputByteLimit));
        MakeSparse(folder, QStringLiteral("past.apf"), qint64(InputByteLimit) + 1);
        std::string bytes;
        QCOMPARE(ReadWholeInput(folder.NativePath(QStringLiteral("at.apf")), bytes), std::error_code());
        QCOMPARE(bytes.size(), InputByteLimit);
        QCOMPARE(ReadWholeInput(folder.NativePath(QStringLiteral("past.apf")), bytes),
                 make_error_code(FileError::TooLongInput));
        QCOMPARE(ErrorReasonText(FileError::TooLongInput),
                 std::string("больше 16 МиБ — столько не занимают ни профиль, ни его текст"));
    }

    // The start of a huge file is read alone, and its length told.
    void startOfAHugeFile() {
        AppFolder folder;
        MakeSparse(folder, QStringLiteral("huge.apf"), qint64(1) << 30);
        InputStart start;
        QCOMPARE(ReadInputStart(folder.NativePath(QStringLiteral("huge.apf")), 4828, start), std::error_code());
        QCOMPARE(start.Bytes, std::string(4828, '\0'));
        QCOMPARE(start.Length, std::uint64_t(1) << 30);
    }

    void whatIsNotThere_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("error");
        QTest::newRow("missing") << "missing.apf" << ENOENT;
        QTest::newRow("folder") << "folder" << EISDIR;
#ifdef _WIN32
        // Windows tells only that the path is not found.
        QTest::newRow("under a file") << "file/x.apf" << ENOENT;
#else
        QTest::newRow("under a file") << "file/x.apf" << ENOTDIR;
#endif
    }
    void whatIsNotThere() {
        QFETCH(QString, name);
        QFETCH(int, error);
        AppFolder folder;
        folder.Write(QStringLiteral("file"), "x");
        QVERIFY(QDir().mkpath(folder.Path(QStringLiteral("folder"))));
        std::string bytes;
        QCOMPARE(ReadWholeInput(folder.NativePath(name), bytes), std::error_code(error, std::generic_category()));
        InputStart start;
        QCOMPARE(ReadInputStart(folder.NativePath(name), 4828, start), std::error_code(error, std::generic_category()));
    }
};

QTEST_APPLESS_MAIN(TestBoundedInput)
#include "test_bounded_input.moc"
