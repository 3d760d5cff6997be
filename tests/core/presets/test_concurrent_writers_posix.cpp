// The preset and settings files beside other writers where Linux alone can
// make them: writers killed mid-save, leftovers, ownership, and a writable
// file in a folder that takes no new file (two editors adding presets at
// once: test_concurrent_writers.cpp).
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QSet>
#include <QTest>
#include <csignal>
#include <random>

#include "core/files/DataFileError.h"
#include "core/files/FileAccess.h"
#include "core/files/FolderWriteLock.h"
#include "core/files/RollbackJournal.h"
#include "core/ini/IniDocument.h"
#include "core/presets/PresetTable.h"
#include "core/settings/Settings.h"
#include "support/ChildProcess.h"
#include "support/PresetFixtures.h"

using namespace tembrel;
using namespace tembrel::test;

namespace {

constexpr BlockKind Kind = BlockKind::NoiseReduction;
const QString CategoryFile = QStringLiteral("Presets/NoiseReduction.ini");

// A program folder whose folders take no new file while its files may be
// written: as root, the folders stay root's and the files become nobody's,
// whom `asWriter` then runs as; otherwise the folders are made read-only.
// The rollback journals go to a state folder the writer may write.
class ReadOnlyFolders {
public:
    explicit ReadOnlyFolders(AppFolder& folder) : folder_(folder) {
        QDir().mkpath(folder.Path(QStringLiteral("state")));
        chmod(folder.NativePath(QStringLiteral("state")).c_str(), 0777);
        qputenv("XDG_STATE_HOME", folder.Path(QStringLiteral("state")).toUtf8());
    }
    ~ReadOnlyFolders() {
        chmod(folder_.AppDir().c_str(), 0755);
        chmod(folder_.NativePath(QStringLiteral("Presets")).c_str(), 0755);
        qunsetenv("XDG_STATE_HOME");
    }
    std::string JournalFolder() const { return folder_.NativePath(QStringLiteral("state/tembrel")); }
    // Takes the rights away; the files must exist.
    void Close(const QStringList& files) {
        if (RunningAsRoot()) {
            chmod(folder_.AppDir().c_str(), 0755);
            for (const QString& file : files) chown(folder_.NativePath(file).c_str(), NobodyId, NobodyId);
        } else {
            chmod(folder_.NativePath(QStringLiteral("Presets")).c_str(), 0555);
            chmod(folder_.AppDir().c_str(), 0555);
        }
    }
    // Runs `body` as the writer; 77 when the test cannot drop its rights.
    template <typename Body>
    int AsWriter(Body body) {
        return AsUnprivileged(body);
    }

private:
    AppFolder& folder_;
};

}  // namespace

class TestConcurrentWritersPosix : public QObject {
    Q_OBJECT

private slots:
    // A writer killed at any moment of its saves leaves the old or the new
    // file, byte for byte; what it left beside it goes at the next write.
    void killedWriterLeavesOldOrNewFile() {
        AppFolder folder;
        folder.Write(CategoryFile, "[00000001]\r\nCaption=A\r\nNote=\r\nData=01\r\nUnknown=\r\n");
        const std::string appDir = folder.AppDir();
        PresetTable table(appDir);
        table.LoadAllPresets();
        table.SetPresetText(Kind, PresetAt(table, Kind, "00000001"), "B", "");
        const QByteArray versionB = folder.Read(CategoryFile);
        table.SetPresetText(Kind, PresetAt(table, Kind, "00000001"), "A", "");
        const QByteArray versionA = folder.Read(CategoryFile);
        QVERIFY(versionA != versionB);

        std::mt19937 random(11);
        int leftovers = 0;
        constexpr int Kills = 150;
        for (int round = 0; round < Kills; ++round) {
            const pid_t child = fork();
            if (child == 0) {
                PresetTable writer(appDir);
                writer.LoadAllPresets();
                for (int i = 0;; ++i)
                    writer.SetPresetText(Kind, PresetAt(writer, Kind, "00000001"), i % 2 ? "A" : "B", "");
            }
            usleep(200 + random() % 3000);
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            const QByteArray onDisk = folder.Read(CategoryFile);
            QVERIFY2(onDisk == versionA || onDisk == versionB, qPrintable(QStringLiteral("round %1").arg(round)));
            leftovers += HiddenEntries(folder, QStringLiteral("Presets")).size();
        }
        qInfo("%d kills, %d temporary files seen right after a kill", Kills, leftovers);
        table.SetPresetText(Kind, PresetAt(table, Kind, "00000001"), "C", "");
        QVERIFY(HiddenEntries(folder, QStringLiteral("Presets")).isEmpty());
    }

    // Only a temporary name of this program, of a process that no longer
    // runs, is removed by the next write in the folder, whether its file is
    // still there or not; another program's file of the same shape stays.
    void leftoversOfDeadWritersAreRemoved() {
        AppFolder folder;
        folder.Write(QStringLiteral("DRC.ini"), "[x]\r\n");
        const pid_t dead = fork();
        if (dead == 0) _exit(0);
        waitpid(dead, nullptr, 0);
        const QString deadName = QStringLiteral(".DRC.ini.%1.3.tembrel-new").arg(dead);
        const QString living = QStringLiteral(".DRC.ini.%1.3.tembrel-new").arg(getppid());
        const QString noFile = QStringLiteral(".Other.ini.%1.3.tembrel-new").arg(dead);
        const QString notOurs = QStringLiteral(".DRC.ini.notes");
        const QString othersOfOurShape = QStringLiteral(".DRC.ini.%1.3").arg(dead);
        for (const QString& name : {deadName, living, noFile, notOurs, othersOfOurShape}) folder.Write(name, "left");
        ReplaceFileContents(folder.NativePath(QStringLiteral("Tembrel.ini")), "[Common]\r\n");
        QStringList expected{living, notOurs, othersOfOurShape};
        expected.sort();
        QStringList hidden = HiddenEntries(folder, QString());
        hidden.sort();
        QCOMPARE(hidden, expected);
    }

    // A file replaced keeps the old one's mode, owner and group.
    void replacedFileKeepsOwnerAndMode() {
        if (!RunningAsRoot()) QSKIP("only root may give a file to another user");
        AppFolder folder;
        folder.Write(QStringLiteral("Tembrel.ini"), "[Common]\r\nShowHintWindow=1\r\n");
        const std::string path = folder.NativePath(QStringLiteral("Tembrel.ini"));
        QCOMPARE(chown(path.c_str(), NobodyId, NobodyId), 0);
        QCOMPARE(chmod(path.c_str(), 0640), 0);
        AppSettings settings{false, true, {}, {}};
        SaveSettings(settings, folder.AppDir());
        struct stat info {};
        QCOMPARE(stat(path.c_str(), &info), 0);
        QCOMPARE(info.st_uid, NobodyId);
        QCOMPARE(info.st_gid, gid_t(NobodyId));
        QCOMPARE(info.st_mode & 07777, mode_t(0640));
        QVERIFY(folder.Read(QStringLiteral("Tembrel.ini")).contains("ShowHintWindow=0"));
    }

    // A preset file and the settings file that the user may write, in
    // folders that take no new file (a shared install): both are saved, in
    // place, and keep their owner.
    void writableFilesInAReadOnlyFolderAreSaved() {
        AppFolder folder;
        ReadOnlyFolders folders(folder);
        folder.Write(CategoryFile, "[00000001]\r\nCaption=A\r\nNote=\r\nData=01\r\nUnknown=\r\n");
        folder.Write(QStringLiteral("Tembrel.ini"), "[Common]\r\nShowHintWindow=1\r\n");
        const std::string appDir = folder.AppDir();
        const std::string presetFile = folder.NativePath(CategoryFile);
        const std::string settingsFile = folder.NativePath(QStringLiteral("Tembrel.ini"));
        auto save = [&] {
            try {
                PresetTable table(appDir);
                table.LoadAllPresets();
                const std::string id = table.AddPreset(Kind, "Новый", "", {"0A", "0B"});
                table.SetPresetText(Kind, PresetAt(table, Kind, "00000001"), "A2", "");
                // Memory follows the file written in place as well.
                const int changed = table.FindPreset(Kind, "00000001");
                if (changed < 0 || table[Kind].Presets.Caption(changed) != "A2" || table.FindPreset(Kind, id) < 0)
                    return 3;
                AppSettings settings{false, true, {}, {}};
                SaveSettings(settings, appDir);
                return id == "00000002" ? 0 : 2;
            } catch (const DataFileError& error) {
                qWarning("%s", error.what());
                return 1;
            }
        };
        folders.Close({CategoryFile, QStringLiteral("Tembrel.ini")});
        const int result = folders.AsWriter(save);
        if (result == 77) QSKIP("the test cannot run as an unprivileged user");
        QCOMPARE(result, 0);
        const QByteArray presets = folder.Read(CategoryFile);
        QVERIFY(presets.startsWith("[00000001]\r\nCaption=A2\r\n"));
        QVERIFY(presets.contains("[00000002]"));
        QVERIFY(folder.Read(QStringLiteral("Tembrel.ini")).contains("ShowHintWindow=0"));
        QVERIFY(HiddenEntries(folder, QStringLiteral("Presets")).isEmpty());
        struct stat info {};
        QCOMPARE(stat(presetFile.c_str(), &info), 0);
        QCOMPARE(info.st_uid, RunningAsRoot() ? NobodyId : geteuid());
        QVERIFY(QDir(folder.Path(QStringLiteral("state/tembrel"))).isEmpty());  // no journal left
    }

    // A writer rewriting a file in place (its folder takes no new file) is
    // killed at random moments, 120 times: after the recovery that the next
    // program to start runs, the file is always the old or the new version,
    // never new bytes up to a page and old ones after.
    void killedInPlaceWriterIsRolledBack() {
        AppFolder folder;
        ReadOnlyFolders folders(folder);
        // Versions of a large category's size and of two lengths, so that a
        // cut-short write or a missed cut of the length would show.
        const QByteArray versionA = "[00000001]\r\nCaption=A\r\nNote=" + QByteArray(1500000, 'a') + "\r\n";
        const QByteArray versionB = "[00000001]\r\nCaption=B\r\nNote=" + QByteArray(1200000, 'b') + "\r\n";
        folder.Write(CategoryFile, versionA);
        folders.Close({CategoryFile});
        const std::string path = folder.NativePath(CategoryFile);

        std::mt19937 random(25);
        int journals = 0, torn = 0, changed = 0;
        constexpr int Kills = 120;
        for (int round = 0; round < Kills; ++round) {
            int started[2];
            QCOMPARE(pipe(started), 0);
            const pid_t child = fork();
            if (child == 0) {
                if (!DropRootRights()) _exit(77);
                for (int i = 0;; ++i) {
                    const QByteArray& next = i % 2 ? versionA : versionB;
                    try {
                        const FolderWriteLock lock(path);
                        ReplaceFileContents(path, std::string_view(next.constData(), next.size()));
                    } catch (const DataFileError&) {
                        _exit(1);
                    }
                    if (i == 0) (void)!write(started[1], "s", 1);
                }
            }
            // Killed at a random moment once the writer is at work, however
            // slowly it started.
            close(started[1]);
            char byte = 0;
            (void)!read(started[0], &byte, 1);
            close(started[0]);
            usleep(random() % 250000);
            kill(child, SIGKILL);
            int status = 0;
            waitpid(child, &status, 0);
            if (WIFEXITED(status)) QSKIP("the writer could not run as an unprivileged user");
            if (!QDir(folder.Path(QStringLiteral("state/tembrel"))).entryList({"*.rollback"}).isEmpty()) ++journals;
            const QByteArray killed = folder.Read(CategoryFile);
            torn += killed != versionA && killed != versionB;
            // The writer's own journal, recovered as the writer's next start does.
            QCOMPARE(folders.AsWriter([&] {
                RecoverInterruptedRewrites(folders.JournalFolder());
                return 0;
            }),
                     0);
            const QByteArray onDisk = folder.Read(CategoryFile);
            changed += onDisk == versionB;
            QVERIFY2(onDisk == versionA || onDisk == versionB,
                     qPrintable(QStringLiteral("round %1: %2 bytes").arg(round).arg(onDisk.size())));
        }
        qInfo("%d kills: %d left a journal, %d a torn file; after recovery %d version A, %d version B, 0 torn", Kills, journals,
              torn, Kills - changed, changed);
    }

    // Where no journal can be kept, a file is not rewritten in place at all:
    // the save fails with its reason and the file stays as it was.
    void noRewriteInPlaceWithoutAJournal() {
        AppFolder folder;
        ReadOnlyFolders folders(folder);
        folder.Write(QStringLiteral("state/tembrel"), "a file where the journal folder belongs");
        folder.Write(CategoryFile, "[00000001]\r\nCaption=A\r\n");
        folders.Close({CategoryFile});
        const std::string path = folder.NativePath(CategoryFile);
        const int result = folders.AsWriter([&] {
            try {
                ReplaceFileContents(path, "[00000001]\r\nCaption=B\r\n");
                return 1;
            } catch (const DataFileError&) {
                return 0;
            }
        });
        if (result == 77) QSKIP("the test cannot run as an unprivileged user");
        QCOMPARE(result, 0);
        QCOMPARE(folder.Read(CategoryFile), QByteArray("[00000001]\r\nCaption=A\r\n"));
    }
};

QTEST_APPLESS_MAIN(TestConcurrentWritersPosix)
#include "test_concurrent_writers_posix.moc"
