// The profile document where Linux alone can make the obstacle: rights
// given up by root, a file size limit, a real read error, a full disk.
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

using namespace tembrel;
using namespace tembrel::test;

namespace {

std::string Native(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

class TestProfileDocumentPosix : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString Path(const char* name) const { return dir_.filePath(QLatin1String(name)); }

private slots:
    // A file that may not be written fails to open for writing, even for
    // root: the open is tried with the rights of an ordinary user, who may
    // look into the folder and write nothing in it.
    void readOnlyFileFailsForAnOrdinaryUser() {
        const QString readOnly = Path("readonly.apf");
        WriteWholeFile(readOnly, PatternImage());
        QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                               QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        const std::string path = Native(readOnly);
        const int opened = AsUnprivileged([&path] {
            ProfileDocument document;
            document.ProfilePath = path;
            const bool failed = bool(document.OpenProfileFile());
            return failed && document.ProfileHandle() == std::intptr_t(-1) ? 0 : 1;
        });
        QCOMPARE(opened, 0);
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

QTEST_APPLESS_MAIN(TestProfileDocumentPosix)
#include "test_profile_document_posix.moc"
