/*
 * Checks how a profile document moves bytes between a file and its image in memory. The usual path
 * is to set the file name, open, read into the image, change some bytes, write and compare the
 * file. A successful read or write also takes a snapshot, and the document counts as modified
 * while its image differs from that snapshot. The tests share one temporary directory, so they
 * keep apart by using different file names. Checks that need a file size limit or a second process
 * run in a child process.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

#include "document/ProfileDocument.h"
#include "support/ChildProcess.h"
#include "support/TestFiles.h"

using namespace tembrel;
using namespace tembrel::test;

namespace {

// The document takes its file name as the bytes the file system uses, so the Qt path is encoded
// first.
std::string Native(const QString& path) { return QFile::encodeName(path).toStdString(); }

// Copies the image, so the result stays valid and unchanged when the document is altered later.
QByteArray Bytes(const ProfileImage& image) {
    return QByteArray(reinterpret_cast<const char*>(image.data()), static_cast<int>(image.size()));
}

}  // namespace

class TestProfileDocument : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    // Gives a path inside the temporary directory, which is removed together with its content when
    // the test object goes. A new test needs a file name not used by the others.
    QString Path(const char* name) const { return dir_.filePath(QLatin1String(name)); }

private slots:
    void openSaveRoundTripIsByteExact() {
        const QString path = Path("exact.apf");
        const QByteArray original = PatternImage();
        WriteWholeFile(path, original);
        ProfileDocument document;
        document.ProfileFileName = Native(path);
        QCOMPARE(document.OpenProfileFile(), std::error_code());
        QCOMPARE(document.ReadProfile(), std::error_code());
        QCOMPARE(Bytes(document.ProfileBuffer), original);
        QVERIFY(!document.ProfileModified());
        QCOMPARE(document.WriteProfile(), std::error_code());
        document.CloseProfileFile();
        QCOMPARE(ReadWholeFile(path), original);
    }

    void longerFileKeepsItsTail() {
        const QString path = Path("long.apf");
        // The file has 4928 bytes, 100 more than the image holds. The comparison at the end covers
        // all of them, so a write that cut the file to the image size would fail.
        QByteArray original = PatternImage(4828 + 100);
        WriteWholeFile(path, original);
        ProfileDocument document;
        document.ProfileFileName = Native(path);
        QCOMPARE(document.OpenProfileFile(), std::error_code());
        QCOMPARE(document.ReadProfile(), std::error_code());
        document.ProfileBuffer[0] = 0xEE;  // the leading bytes go back as they are in the image
        QCOMPARE(document.WriteProfile(), std::error_code());
        document.CloseProfileFile();
        original[0] = char(0xEE);
        QCOMPARE(ReadWholeFile(path), original);
    }

    // Opening a missing file creates it but leaves it empty. Reading it is no error, and the write
    // brings it to the full 4828 bytes.
    void newFileBecomesOneWholeImage() {
        const QString path = Path("new.apf");
        ProfileDocument document;
        document.ProfileBuffer.fill(0x5A);
        document.ProfileFileName = Native(path);
        QCOMPARE(document.OpenProfileFile(), std::error_code());
        QVERIFY(QFile::exists(path));
        QCOMPARE(QFile(path).size(), 0);
        QCOMPARE(document.ReadProfile(), std::error_code());
        QCOMPARE(document.WriteProfile(), std::error_code());
        QCOMPARE(QFile(path).size(), 4828);
    }

    // A short file supplies only some bytes; the rest are zero, not what the
    // previous profile left in the image.
    void shortFileReadsAsZeroes() {
        const QString path = Path("short.apf");
        WriteWholeFile(path, QByteArray("\x01\x02\x03", 3));
        ProfileDocument document;
        // The old content is neither zero nor one of the three file bytes, so anything left over
        // from it shows in the comparison.
        document.ProfileBuffer.fill(0x77);
        document.ProfileFileName = Native(path);
        QCOMPARE(document.OpenProfileFile(), std::error_code());
        QCOMPARE(document.ReadProfile(), std::error_code());
        QByteArray expected(4828, '\0');
        expected[0] = 1;
        expected[1] = 2;
        expected[2] = 3;
        QCOMPARE(Bytes(document.ProfileBuffer), expected);
        // The snapshot is taken of the zero-filled image and not of the three bytes in the file,
        // so the profile counts as unchanged after reading.
        QVERIFY(!document.ProfileModified());
    }

    // The state comes from comparing bytes, not from a flag set on editing. A new document has a
    // zero image and a zero snapshot, so setting the last byte to 1 and back to 0 makes it
    // unmodified again.
    void modifiedFollowsTheBytes() {
        ProfileDocument document;
        QVERIFY(!document.ProfileModified());
        document.ProfileBuffer[4827] = 1;
        QVERIFY(document.ProfileModified());
        document.ProfileBuffer[4827] = 0;
        QVERIFY(!document.ProfileModified());
        document.ProfileBuffer[0] = 9;
        document.RevertToSnapshot();
        QVERIFY(!document.ProfileModified());
    }

    // Without an open file, reading and writing report success but touch neither the image nor the
    // snapshot. The edited byte therefore survives and the document stays modified; a caller
    // cannot take success here as proof of a save.
    void operationsWithoutAFileDoNothing() {
        ProfileDocument document;
        QCOMPARE(document.ProfileHandle(), std::intptr_t(-1));
        document.CloseProfileFile();
        document.ProfileBuffer[10] = 3;
        QCOMPARE(document.ReadProfile(), std::error_code());
        QCOMPARE(document.WriteProfile(), std::error_code());
        QCOMPARE(document.ProfileBuffer[10], 3);
        QVERIFY(document.ProfileModified());
    }

    void unopenableFilesFail_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("directory") << "folder";
        QTest::newRow("missing folder") << "nowhere/x.apf";
        QTest::newRow("read-only file") << "readonly.apf";
    }
    void unopenableFilesFail() {
        QFETCH(QString, name);
        // Permission bits do not stop root, so the open would succeed and the row would fail for
        // no good reason.
        if (name == QLatin1String("readonly.apf") && geteuid() == 0) QSKIP("root may write read-only files");
        // The body runs once for each row in the same directory. From the second row on, mkdir
        // finds the folder already there, and its result is ignored.
        QDir(dir_.path()).mkdir(QStringLiteral("folder"));
        WriteWholeFile(Path("readonly.apf"), PatternImage());
        QFile::setPermissions(Path("readonly.apf"), QFile::ReadOwner);
        ProfileDocument document;
        document.ProfileFileName = Native(dir_.filePath(name));
        QVERIFY(bool(document.OpenProfileFile()));
        // A failed open must leave the document without a handle, as if nothing had been tried.
        QCOMPARE(document.ProfileHandle(), std::intptr_t(-1));
    }

    // While one editor holds a profile, neither this process nor another can
    // open it a second time; once it is closed, both can.
    void openFileIsLockedAgainstOtherEditors() {
        const QString path = Path("locked.apf");
        WriteWholeFile(path, PatternImage());
        ProfileDocument first;
        first.ProfileFileName = Native(path);
        QCOMPARE(first.OpenProfileFile(), std::error_code());

        ProfileDocument second;
        second.ProfileFileName = Native(path);
        // The lock has to work inside one process too. Classic fcntl record locks belong to the
        // process as a whole and would let this second open through.
        QCOMPARE(second.OpenProfileFile(), make_error_code(FileError::HeldByAnotherProgram));
        const std::string name = Native(path);
        // The name is captured by value, and the child builds a document of its own. The result is
        // 1 when the lock refused it.
        auto openInChild = [name] {
            ProfileDocument other;
            other.ProfileFileName = name;
            return other.OpenProfileFile() == FileError::HeldByAnotherProgram ? 1 : 0;
        };
        QCOMPARE(InChildProcess(openInChild), 1);

        first.CloseProfileFile();
        QCOMPARE(InChildProcess(openInChild), 0);
        // The child's lock went with the child, so the second document can now take the file.
        QCOMPARE(second.OpenProfileFile(), std::error_code());
    }

    // A write that the system cuts short is a failure: the snapshot is not
    // taken, so the profile still counts as changed.
    void shortWriteIsAFailure() {
        const QString path = Path("limited.apf");
        const std::string name = Native(path);
        // The limit stays with the process that sets it, hence the child. Results 10 to 13 tell
        // which step went wrong, and 0 means that the write failed and the profile still counts as
        // changed.
        const int result = InChildProcess([name] {
            // Without this the signal would end the child before the write could return its error.
            signal(SIGXFSZ, SIG_IGN);
            // The image needs 4828 bytes but the file may grow only to 1000, so the system stops
            // the write partway.
            rlimit limit{1000, 1000};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
            ProfileDocument document;
            document.ProfileFileName = name;
            if (document.OpenProfileFile() || document.ReadProfile()) return 11;
            document.ProfileBuffer.fill(0x42);
            if (!document.WriteProfile()) return 12;
            return document.ProfileModified() ? 0 : 13;
        });
        QCOMPARE(result, 0);
    }

    // Reading this process's own memory at address 0 fails: a real read error.
    void readErrorLeavesTheImageUntouched() {
        ProfileDocument document;
        document.ProfileBuffer.fill(0x33);
        // On Linux this file shows the memory of the process, with the offset as the address. It
        // opens normally, and the failure comes only with the read at offset 0, where nothing is
        // mapped.
        document.ProfileFileName = "/proc/self/mem";
        if (document.OpenProfileFile()) QSKIP("this system does not let the test open its own memory");
        QVERIFY(bool(document.ReadProfile()));
        QCOMPARE(document.ProfileBuffer[0], 0x33);
        QVERIFY(document.ProfileModified());  // no snapshot was taken of an image never read
    }

    void replaceKeepsTheOldFileWhenTheNewOneFails() {
        const QString path = Path("kept.apf");
        WriteWholeFile(path, PatternImage());
        ProfileDocument document;
        document.ProfileFileName = Native(path);
        QCOMPARE(document.OpenProfileFile(), std::error_code());
        QCOMPARE(document.ReadProfile(), std::error_code());
        // Flipping all bits changes the byte whatever its value was, which gives the document an
        // unsaved edit to lose.
        document.ProfileBuffer[100] ^= 0xFF;
        // The folder does not exist, so the new file cannot be opened. The checks that follow show
        // that the old file is still open under its old name, that the edit is still there and
        // that a write still reaches the old file.
        QCOMPARE(document.ReplaceProfileFile(Native(Path("nowhere/other.apf"))), std::error_code(ENOENT, std::generic_category()));
        QVERIFY(document.IsOpen());
        QCOMPARE(QString::fromStdString(document.ProfileFileName), path);
        QVERIFY(document.ProfileModified());
        QCOMPARE(document.WriteProfile(), std::error_code());
        QCOMPARE(static_cast<unsigned char>(ReadWholeFile(path)[100]), document.ProfileBuffer[100]);
    }

    void replaceWithTheOpenFileKeepsIt() {
        const QString path = Path("same.apf");
        WriteWholeFile(path, PatternImage());
        ProfileDocument document;
        document.ProfileFileName = Native(path);
        QCOMPARE(document.OpenProfileFile(), std::error_code());
        const auto handle = document.ProfileHandle();
        // The path is spelled differently but leads to the same file, so comparing names as text
        // would not be enough. Opening it a second time would run into the document's own lock;
        // instead the handle stays the same and remains writable.
        QCOMPARE(document.ReplaceProfileFile(Native(dir_.path() + QStringLiteral("/./same.apf"))), std::error_code());
        QCOMPARE(document.ProfileHandle(), handle);
        QCOMPARE(document.WriteProfile(), std::error_code());
    }
};

QTEST_APPLESS_MAIN(TestProfileDocument)
#include "test_profile_document.moc"
