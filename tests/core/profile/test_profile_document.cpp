#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include "core/files/RollbackJournal.h"
#include "core/profile/ProfileDocument.h"
#include "support/ChildProcess.h"
#include "support/TestFiles.h"
#include "support/UnwritableFile.h"

using namespace tembrel;
using namespace tembrel::test;

Q_DECLARE_METATYPE(tembrel::DiskChange)
Q_DECLARE_METATYPE(tembrel::ProfileOpenMode)

namespace {

std::string Native(const QString& path) { return QFile::encodeName(path).toStdString(); }

QByteArray Bytes(const ProfileImage& image) {
    return QByteArray(reinterpret_cast<const char*>(image.data()), static_cast<int>(image.size()));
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
        QCOMPARE(document.WriteProfile(), std::error_code());
        document.CloseProfileFile();
        QCOMPARE(ReadWholeFile(path), original);
    }

    void longerFileKeepsItsTail() {
        const QString path = Path("long.apf");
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
        document.ProfileBuffer.fill(0x77);
        document.ProfilePath = Native(path);
        QCOMPARE(document.OpenProfileFile(), std::error_code());
        QCOMPARE(document.ReadProfile(), std::error_code());
        QByteArray expected(4828, '\0');
        expected[0] = 1;
        expected[1] = 2;
        expected[2] = 3;
        QCOMPARE(Bytes(document.ProfileBuffer), expected);
        QVERIFY(!document.ProfileModified());
    }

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
        QDir(dir_.path()).mkdir(QStringLiteral("folder"));
        const QString readOnly = Path("readonly.apf");
        if (!QFile::exists(readOnly)) WriteWholeFile(readOnly, PatternImage());
        QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        // Root may write any file: the open is tried with the rights of an
        // ordinary user, who may look into the folder and write nothing in it.
        QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                               QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        const std::string path = Native(dir_.filePath(name));
        const int opened = AsUnprivileged([&path] {
            ProfileDocument document;
            document.ProfilePath = path;
            const bool failed = bool(document.OpenProfileFile());
            return failed && document.ProfileHandle() == std::intptr_t(-1) ? 0 : 1;
        });
        QCOMPARE(opened, 0);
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
        QCOMPARE(second.OpenProfileFile(), make_error_code(FileError::HeldByAnotherProgram));
        const std::string name = Native(path);
        auto openInChild = [name] {
            ProfileDocument other;
            other.ProfilePath = name;
            return other.OpenProfileFile() == FileError::HeldByAnotherProgram ? 1 : 0;
        };
        QCOMPARE(InChildProcess(openInChild), 1);

        first.CloseProfileFile();
        QCOMPARE(InChildProcess(openInChild), 0);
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
        const std::error_code expected = shared ? std::error_code() : make_error_code(FileError::HeldByAnotherProgram);
        ProfileDocument other;
        other.ProfilePath = path;
        QCOMPARE(other.OpenProfileFile(second), expected);
        const int inChild = InChildProcess([&] {
            ProfileDocument another;
            another.ProfilePath = path;
            return another.OpenProfileFile(second) == expected ? 0 : 1;
        });
        QCOMPARE(inChild, 0);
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
        document.ProfileBuffer[5] ^= 0xFF;

        const std::error_code refused = document.ReplaceProfileFile(Native(path));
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

    // A write that the system cuts short is a failure: the snapshot is not
    // taken, so the profile still counts as changed.
    void shortWriteIsAFailure() {
        const QString path = Path("limited.apf");
        const std::string name = Native(path);
        const int result = InChildProcess([name] {
            signal(SIGXFSZ, SIG_IGN);
            rlimit limit{1000, 1000};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
            ProfileDocument document;
            document.ProfilePath = name;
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
        document.ProfilePath = "/proc/self/mem";
        if (document.OpenProfileFile()) QSKIP("this system does not let the test open its own memory");
        QVERIFY(bool(document.ReadProfile()));
        QCOMPARE(document.ProfileBuffer[0], 0x33);
        QVERIFY(document.ProfileModified());  // no snapshot was taken of an image never read
    }

    void replaceKeepsTheOldFileWhenTheNewOneFails() {
        const QString path = Path("kept.apf");
        WriteWholeFile(path, PatternImage());
        ProfileDocument document;
        document.ProfilePath = Native(path);
        QCOMPARE(document.OpenProfileFile(), std::error_code());
        QCOMPARE(document.ReadProfile(), std::error_code());
        document.ProfileBuffer[100] ^= 0xFF;
        QCOMPARE(document.ReplaceProfileFile(Native(Path("nowhere/other.apf"))), std::error_code(ENOENT, std::generic_category()));
        QVERIFY(document.IsOpen());
        QCOMPARE(QString::fromStdString(document.ProfilePath), path);
        QVERIFY(document.ProfileModified());
        QCOMPARE(document.WriteProfile(), std::error_code());
        QCOMPARE(static_cast<unsigned char>(ReadWholeFile(path)[100]), document.ProfileBuffer[100]);
    }

    void replaceWithTheOpenFileKeepsIt() {
        const QString path = Path("same.apf");
        WriteWholeFile(path, PatternImage());
        ProfileDocument document;
        document.ProfilePath = Native(path);
        QCOMPARE(document.OpenProfileFile(), std::error_code());
        const auto handle = document.ProfileHandle();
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
        QTest::newRow("renamed over, same bytes") << "rename same" << DiskChange::Replaced;
        QTest::newRow("deleted") << "delete" << DiskChange::Deleted;
    }
    void diskChangesAreTold() {
        QFETCH(QString, action);
        QFETCH(DiskChange, expected);
        const QString path = Path("watched.apf");
        WriteWholeFile(path, PatternImage());
        ProfileDocument document;
        document.ProfilePath = Native(path);
        QCOMPARE(document.OpenProfileFile(), std::error_code());
        QCOMPARE(document.ReadProfile(), std::error_code());
        QByteArray changed = PatternImage();
        changed[4827] = char(changed[4827] ^ 1);
        if (action == "rewrite" || action == "in place") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            file.write(action == "rewrite" ? PatternImage() : changed);
        } else if (action == "append") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::Append));
            file.write("x");
        } else if (action.startsWith("rename")) {
            WriteWholeFile(path + ".new", action == "rename same" ? PatternImage() : changed);
            QCOMPARE(::rename(Native(path + ".new").c_str(), Native(path).c_str()), 0);
        } else if (action == "delete") {
            QVERIFY(QFile::remove(path));
        }
        DiskChange change = DiskChange::None;
        QCOMPARE(document.CheckDisk(change), std::error_code());
        QCOMPARE(change, expected);
        QCOMPARE(document.TakeNewDiskChange(change), std::error_code());
        QCOMPARE(change, expected);
        QCOMPARE(document.TakeNewDiskChange(change), std::error_code());
        QCOMPARE(change, DiskChange::None);
        QCOMPARE(document.CheckDisk(change), std::error_code());  // still there for the save
        QCOMPARE(change, expected);
        if (expected == DiskChange::ChangedInPlace) {
            QCOMPARE(document.WriteProfile(), std::error_code());
            QCOMPARE(document.CheckDisk(change), std::error_code());
            QCOMPARE(change, DiskChange::None);
        }
    }

    // A full disk during a save into a file with holes: reported before a
    // single byte changes, and no journal is left. Runs in a child with a
    // small file system of its own.
    void fullDiskChangesNothing() {
        QTemporaryDir mountPoint;
        const std::string folder = Native(mountPoint.path());
        const int result = InChildProcess([folder] {
            if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") != 0)
                return 77;
            const std::string path = folder + "/holes.apf";
            // One byte at the start, then a hole up to the image's length.
            const int fd = ::open(path.c_str(), O_RDWR | O_CREAT, 0644);
            if (fd < 0 || ::pwrite(fd, "\x01", 1, 0) != 1 || ::ftruncate(fd, 4828) != 0) return 10;
            ::close(fd);
            // Fill the file system to the last block.
            const int filler = ::open((folder + "/filler").c_str(), O_WRONLY | O_CREAT, 0644);
            static const char block[4096] = {};
            while (::write(filler, block, sizeof block) > 0) {
            }
            while (::write(filler, block, 1) > 0) {
            }
            ::close(filler);
            ProfileDocument document;
            document.ProfilePath = path;
            if (document.OpenProfileFile() || document.ReadProfile()) return 11;
            document.ProfileBuffer.fill(0x42);
            const std::error_code error = document.WriteProfile();
            if (error != std::errc::no_space_on_device) return 12;
            if (!document.ProfileModified()) return 13;
            ProfileImage onDisk{};
            std::size_t count = 0;
            if (ReadFileStart(path, onDisk.data(), onDisk.size(), count) || count != onDisk.size()) return 14;
            for (std::size_t i = 0; i < onDisk.size(); ++i) {
                if (onDisk[i] != (i == 0 ? 1 : 0)) return 15;
            }
            // Nothing was written: no journal of the save is left behind.
            if (!QDir(QString::fromStdString(RollbackJournalFolder())).entryList({QStringLiteral("*.rollback")}).isEmpty())
                return 16;
            return 0;
        });
        if (result == 77) QSKIP("this test may not mount a small file system");
        QCOMPARE(result, 0);
    }
};

QTEST_APPLESS_MAIN(TestProfileDocument)
#include "test_profile_document.moc"
