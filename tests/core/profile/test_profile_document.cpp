/*
 * Exercises the profile document against real files: opening, reading, saving, replacing, locking
 * and noticing what others did to the file. The usual path is to set ProfilePath, open, read into
 * ProfileBuffer, change bytes there, write, and compare with the file read independently. The
 * cases share one temporary folder but use different file names, and a case with several rows
 * writes its file anew for each row. Locks between processes are checked by running OpenTask in a
 * child, whose exit code tells how the open went.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "core/profile/ProfileDocument.h"
#include "support/OtherWriters.h"
#include "support/ChildTask.h"
#include "support/TestFiles.h"
#include "support/UnwritableFile.h"

using namespace tembrel;
using namespace tembrel::test;

// Needed for addColumn and QFETCH to carry these enums. The macro has to stand outside any
// namespace, hence the full names.
Q_DECLARE_METATYPE(tembrel::DiskChange)
Q_DECLARE_METATYPE(tembrel::ProfileOpenMode)

namespace {

std::string Native(const QString& path) { return path.toStdString(); }

// Copies the image, so the result does not follow later changes of the buffer and can be compared
// with file contents directly.
QByteArray Bytes(const ProfileImage& image) {
    return QByteArray(reinterpret_cast<const char*>(image.data()), static_cast<int>(image.size()));
}

// A second editor in another process opens the profile (arguments: its path
// and the ProfileOpenMode): 0 opened, 1 refused as held by another program,
// 2 refused otherwise.
int OpenTask(const QStringList& arguments) {
    ProfileDocument other;
    other.ProfilePath = Native(arguments.at(0));
    // The mode arrives as the decimal text that OpenInChild made of it, so both sides must be
    // built with the same enum values.
    const std::error_code error = other.OpenProfileFile(static_cast<ProfileOpenMode>(arguments.at(1).toInt()));
    // Other failures get a code of their own, so that a missing file, say, cannot pass for a lock
    // in a test that expects 1.
    return !error ? 0 : error == FileError::HeldByAnotherProgram ? 1 : 2;
}
// Gives back the child's exit code, so the child and any lock it took are gone by the time the
// caller goes on. The task name must match the one registered in the main macro at the end.
int OpenInChild(const QString& path, ProfileOpenMode mode) {
    return RunChildTask("open", {path, QString::number(int(mode))});
}

}  // namespace

class TestProfileDocument : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString Path(const char* name) const { return dir_.filePath(QLatin1String(name)); }

private slots:
    void openSaveRoundTripIsByteExact() {
        const QString path = Path("exact.apf");
        const QByteArray original = PatternImage();
        WriteWholeFile(path, original);
        ProfileDocument document;
        document.ProfilePath = Native(path);
        QCOMPARE(document.OpenProfileFile(), std::error_code());
        QCOMPARE(document.ReadProfile(), std::error_code());
        QCOMPARE(Bytes(document.ProfileBuffer), original);
        QVERIFY(!document.ProfileModified());
        // Written with nothing changed: the save itself must not alter a byte.
        QCOMPARE(document.WriteProfile(), std::error_code());
        document.CloseProfileFile();
        QCOMPARE(ReadWholeFile(path), original);
    }

    void longerFileKeepsItsTail() {
        const QString path = Path("long.apf");
        // 4928 bytes, 100 more than an image holds. With byte 0 alone changed, the expected file
        // differs from the original in that place only; a save that cut the file to 4828 bytes
        // would fail the last comparison.
        QByteArray original = PatternImage(4828 + 100);
        WriteWholeFile(path, original);
        ProfileDocument document;
        document.ProfilePath = Native(path);
        QCOMPARE(document.OpenProfileFile(), std::error_code());
        QCOMPARE(document.ReadProfile(), std::error_code());
        document.ProfileBuffer[0] = 0xEE;  // the leading bytes go back as they are in the image
        QCOMPARE(document.WriteProfile(), std::error_code());
        document.CloseProfileFile();
        original[0] = char(0xEE);
        QCOMPARE(ReadWholeFile(path), original);
    }

    void newFileBecomesOneWholeImage() {
        const QString path = Path("new.apf");
        ProfileDocument document;
        document.ProfileBuffer.fill(0x5A);
        document.ProfilePath = Native(path);
        // The default mode creates a missing file. It stays empty until the first write, and
        // reading it while empty is no error.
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
        // Stands for an earlier profile. Any 0x77 left after the read would show up from byte 3
        // on, where the expected image is zero.
        document.ProfileBuffer.fill(0x77);
        document.ProfilePath = Native(path);
        QCOMPARE(document.OpenProfileFile(), std::error_code());
        QCOMPARE(document.ReadProfile(), std::error_code());
        QByteArray expected(4828, '\0');
        expected[0] = 1;
        expected[1] = 2;
        expected[2] = 3;
        QCOMPARE(Bytes(document.ProfileBuffer), expected);
        // The snapshot is the image filled up with zeroes, not the three bytes of the file, so a
        // short file does not count as changed right after reading.
        QVERIFY(!document.ProfileModified());
    }

    void modifiedFollowsTheBytes() {
        ProfileDocument document;
        QVERIFY(!document.ProfileModified());
        // The last byte of the image, so a comparison that stopped early would miss it. Putting
        // the 0 back clears the modified state again, which shows that bytes are compared and no
        // flag is set on a change.
        document.ProfileBuffer[4827] = 1;
        QVERIFY(document.ProfileModified());
        document.ProfileBuffer[4827] = 0;
        QVERIFY(!document.ProfileModified());
        document.ProfileBuffer[0] = 9;
        document.RevertToSnapshot();
        QVERIFY(!document.ProfileModified());
    }

    void operationsWithoutAFileDoNothing() {
        ProfileDocument document;
        QCOMPARE(document.ProfileHandle(), std::intptr_t(-1));
        document.CloseProfileFile();
        document.ProfileBuffer[10] = 3;
        // With no file open, reading and writing report success yet leave the image and the
        // snapshot alone: byte 10 keeps its 3, and the profile still counts as modified after the
        // write.
        QCOMPARE(document.ReadProfile(), std::error_code());
        QCOMPARE(document.WriteProfile(), std::error_code());
        QCOMPARE(document.ProfileBuffer[10], 3);
        QVERIFY(document.ProfileModified());
    }

    // What cannot be opened as a profile fails and leaves no handle.
    void unopenableFilesFail_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("directory") << "folder";
        QTest::newRow("missing folder") << "nowhere/x.apf";
    }
    void unopenableFilesFail() {
        QFETCH(QString, name);
        // Runs for both rows; the second time the folder exists already and the ignored result is
        // false.
        QDir(dir_.path()).mkdir(QStringLiteral("folder"));
        ProfileDocument document;
        document.ProfilePath = Native(dir_.filePath(name));
        // Any error will do here, the code is not compared. Creating a file does not create the
        // folder missing above it.
        QVERIFY(bool(document.OpenProfileFile()));
        QCOMPARE(document.ProfileHandle(), std::intptr_t(-1));
    }

    // While one editor holds a profile, neither this process nor another can
    // open it a second time; once it is closed, both can.
    void openFileIsLockedAgainstOtherEditors() {
        const QString path = Path("locked.apf");
        WriteWholeFile(path, PatternImage());
        ProfileDocument first;
        first.ProfilePath = Native(path);
        QCOMPARE(first.OpenProfileFile(), std::error_code());

        ProfileDocument second;
        second.ProfilePath = Native(path);
        // Tried inside one process as well, because some system locks, POSIX record locks among
        // them, belong to the process and would let it open the file twice.
        QCOMPARE(second.OpenProfileFile(), make_error_code(FileError::HeldByAnotherProgram));
        QCOMPARE(OpenInChild(path, ProfileOpenMode::OpenOrCreate), 1);

        first.CloseProfileFile();
        // The child has ended when this returns, so its own lock cannot stand in the way of the
        // second document below.
        QCOMPARE(OpenInChild(path, ProfileOpenMode::OpenOrCreate), 0);
        QCOMPARE(second.OpenProfileFile(), std::error_code());
    }

    // A profile opened read only shares the file with other readers, in this
    // process and in another, and keeps out every editor that would write;
    // one that writes keeps readers out as well.
    void readOnlyOpenSharesWithReadersOnly_data() {
        QTest::addColumn<ProfileOpenMode>("first");
        QTest::addColumn<ProfileOpenMode>("second");
        QTest::addColumn<bool>("shared");
        QTest::newRow("reader, reader") << ProfileOpenMode::ExistingReadOnly << ProfileOpenMode::ExistingReadOnly
                                        << true;
        QTest::newRow("reader, writer") << ProfileOpenMode::ExistingReadOnly << ProfileOpenMode::ExistingOnly
                                        << false;
        QTest::newRow("writer, reader") << ProfileOpenMode::ExistingOnly << ProfileOpenMode::ExistingReadOnly
                                        << false;
    }
    void readOnlyOpenSharesWithReadersOnly() {
        QFETCH(ProfileOpenMode, first);
        QFETCH(ProfileOpenMode, second);
        QFETCH(bool, shared);
        const std::string path = Native(Path("shared.apf"));
        WriteWholeFile(Path("shared.apf"), PatternImage());
        ProfileDocument holder;
        holder.ProfilePath = path;
        QCOMPARE(holder.OpenProfileFile(first), std::error_code());
        QCOMPARE(holder.IsReadOnly(), first == ProfileOpenMode::ExistingReadOnly);
        // A refusal must name the lock as its cause; in the row "reader, writer", for example, the
        // second open gives HeldByAnotherProgram and the child exits with 1.
        const std::error_code expected = shared ? std::error_code() : make_error_code(FileError::HeldByAnotherProgram);
        ProfileDocument other;
        other.ProfilePath = path;
        QCOMPARE(other.OpenProfileFile(second), expected);
        // In the shared row both documents still hold the file here, so the child is a third
        // reader at the same time.
        QCOMPARE(OpenInChild(Path("shared.apf"), second), shared ? 0 : 1);
    }

    // A profile that may be read but not written opens read only. Naming
    // that file again for the save is refused while it cannot be written,
    // and keeps it open read only; once it can be, the file is written.
    void unwritableProfileOpensReadOnly() {
        const QString path = Path("unwritable.apf");
        WriteWholeFile(path, PatternImage());
        UnwritableFile unwritable(path);
        if (!unwritable.Made()) QSKIP("this system does not let the test make a file that root cannot write");
        ProfileDocument document;
        QCOMPARE(document.OpenAndReadProfile(Native(path)), std::error_code());
        QVERIFY(document.IsReadOnly());
        QCOMPARE(Bytes(document.ProfileBuffer), PatternImage());
        // Flipping all bits gives a different byte whatever the pattern holds there, so there is a
        // change waiting to be saved.
        document.ProfileBuffer[5] ^= 0xFF;

        const std::error_code refused = document.ReplaceProfileFile(Native(path));
        // Either error fits, depending on whether the rights of the file or a file system mounted
        // read only prevent the write.
        QVERIFY(refused == std::errc::permission_denied || refused == std::errc::read_only_file_system);
        QVERIFY(document.IsOpen());
        QVERIFY(document.IsReadOnly());
        QCOMPARE(ReadWholeFile(path), PatternImage());

        unwritable.MakeWritable();
        QCOMPARE(document.ReplaceProfileFile(Native(path)), std::error_code());
        QVERIFY(!document.IsReadOnly());
        QCOMPARE(document.WriteProfile(), std::error_code());
        QCOMPARE(Bytes(document.ProfileBuffer), ReadWholeFile(path));
    }

    void replaceKeepsTheOldFileWhenTheNewOneFails() {
        const QString path = Path("kept.apf");
        WriteWholeFile(path, PatternImage());
        ProfileDocument document;
        document.ProfilePath = Native(path);
        QCOMPARE(document.OpenProfileFile(), std::error_code());
        QCOMPARE(document.ReadProfile(), std::error_code());
        document.ProfileBuffer[100] ^= 0xFF;
        // Equality of two error codes takes in the category too, so the failure has to come back
        // in the generic category, not just with the same number.
        QCOMPARE(document.ReplaceProfileFile(Native(Path("nowhere/other.apf"))), std::error_code(ENOENT, std::generic_category()));
        QVERIFY(document.IsOpen());
        QCOMPARE(QString::fromStdString(document.ProfilePath), path);
        QVERIFY(document.ProfileModified());
        // The write must still reach the old file: the failed replacement may cost neither the
        // open handle, nor the path, nor the unsaved byte 100.
        QCOMPARE(document.WriteProfile(), std::error_code());
        // The cast matters where char is signed: a byte above 127 would otherwise be compared as a
        // negative number.
        QCOMPARE(static_cast<unsigned char>(ReadWholeFile(path)[100]), document.ProfileBuffer[100]);
    }

    void replaceWithTheOpenFileKeepsIt() {
        const QString path = Path("same.apf");
        WriteWholeFile(path, PatternImage());
        ProfileDocument document;
        document.ProfilePath = Native(path);
        QCOMPARE(document.OpenProfileFile(), std::error_code());
        const auto handle = document.ProfileHandle();
        // Another spelling of the same path. Comparing the texts would not recognise it, and a
        // second open would run into the document's own lock, so the handle is expected to stay
        // the same.
        QCOMPARE(document.ReplaceProfileFile(Native(dir_.path() + QStringLiteral("/./same.apf"))), std::error_code());
        QCOMPARE(document.ProfileHandle(), handle);
        QCOMPARE(document.WriteProfile(), std::error_code());
    }
    // What another program did to the file is told apart; a change is
    // announced once, and a file written again is seen anew.
    void diskChangesAreTold_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<DiskChange>("expected");
        QTest::newRow("nothing") << "nothing" << DiskChange::None;
        QTest::newRow("same bytes written again") << "rewrite" << DiskChange::None;
        QTest::newRow("byte changed in place") << "in place" << DiskChange::ChangedInPlace;
        QTest::newRow("tail appended") << "append" << DiskChange::ChangedInPlace;
        QTest::newRow("renamed over") << "rename" << DiskChange::Replaced;
        // Equal bytes do not make it the same file: the path now leads to a new one, while the
        // open handle still refers to the old.
        QTest::newRow("renamed over, same bytes") << "rename same" << DiskChange::Replaced;
        QTest::newRow("deleted") << "delete" << DiskChange::Deleted;
    }
    void diskChangesAreTold() {
        TEMBREL_SKIP_WHERE_OTHERS_CANNOT_CHANGE_AN_OPEN_PROFILE();
        QFETCH(QString, action);
        QFETCH(DiskChange, expected);
        const QString path = Path("watched.apf");
        WriteWholeFile(path, PatternImage());
        ProfileDocument document;
        document.ProfilePath = Native(path);
        QCOMPARE(document.OpenProfileFile(), std::error_code());
        QCOMPARE(document.ReadProfile(), std::error_code());
        QByteArray changed = PatternImage();
        // Changes the last byte of the image, so the whole length has to be compared to notice it.
        changed[4827] = char(changed[4827] ^ 1);
        if (action == "rewrite" || action == "in place") {
            QFile file(path);
            // ReadWrite does not truncate, so the file keeps its identity and length. Leaving the
            // block closes the file and flushes the buffered write before the disk is checked.
            QVERIFY(file.open(QIODevice::ReadWrite));
            file.write(action == "rewrite" ? PatternImage() : changed);
        } else if (action == "append") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::Append));
            file.write("x");
        } else if (action.startsWith("rename")) {
            ReplaceByRename(path, action == "rename same" ? PatternImage() : changed);
        } else if (action == "delete") {
            QVERIFY(QFile::remove(path));
        }
        DiskChange change = DiskChange::None;
        QCOMPARE(document.CheckDisk(change), std::error_code());
        QCOMPARE(change, expected);
        // Unlike CheckDisk, which may be asked again with the same answer, this call uses the
        // change up: the next one gives None until something new happens.
        QCOMPARE(document.TakeNewDiskChange(change), std::error_code());
        QCOMPARE(change, expected);
        QCOMPARE(document.TakeNewDiskChange(change), std::error_code());
        QCOMPARE(change, DiskChange::None);
        QCOMPARE(document.CheckDisk(change), std::error_code());  // still there for the save
        QCOMPARE(change, expected);
        // After a change in place the path and the open handle still mean the same file, so a save
        // settles the matter. In the "append" row the extra byte lies beyond the image, yet it is
        // no longer reported after the write.
        if (expected == DiskChange::ChangedInPlace) {
            QCOMPARE(document.WriteProfile(), std::error_code());
            QCOMPARE(document.CheckDisk(change), std::error_code());
            QCOMPARE(change, DiskChange::None);
        }
    }

};

// Supplies main and registers OpenTask under the name that OpenInChild asks for.
TEMBREL_TEST_MAIN_WITH_CHILD_TASKS(TestProfileDocument, ChildTask{"open", OpenTask})
#include "test_profile_document.moc"
