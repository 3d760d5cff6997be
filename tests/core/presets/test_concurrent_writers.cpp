// The preset and settings files beside other writers: two editors adding
// presets at once, writers killed mid-save, leftovers, ownership, and a
// writable file in a folder that takes no new file.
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
#include "core/ini/IniDocument.h"
#include "core/presets/PresetTable.h"
#include "core/settings/Settings.h"
#include "support/PresetFixtures.h"

using namespace tembrel;
using namespace tembrel::test;

namespace {

constexpr BlockKind Kind = BlockKind::NoiseReduction;
const QString CategoryFile = QStringLiteral("Presets/NoiseReduction.ini");

// Hidden names in the folder: temporary files a writer left behind.
QStringList HiddenEntries(const AppFolder& folder, const QString& relative) {
    QStringList hidden;
    for (const QString& name : folder.Entries(relative))
        if (name.startsWith(QLatin1Char('.'))) hidden << name;
    return hidden;
}

// Runs `body` in a child that has become the unprivileged user "nobody".
// 77: the child could not drop its rights.
template <typename Body>
int AsNobody(Body body) {
    return InChildProcess([&] {
        if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) return 77;
        return body();
    });
}

}  // namespace

class TestConcurrentWriters : public QObject {
    Q_OBJECT

private slots:
    // Two processes, each with the category as it was at its start, add
    // presets to one file at the same time: every preset is stored, under an
    // identifier of its own, and each process's memory shows what it stored.
    void concurrentAddsLoseNothing() {
        AppFolder folder;
        folder.Write(CategoryFile, "[00000001]\r\nCaption=first\r\nNote=\r\nData=01\r\nUnknown=\r\n");
        constexpr int Rounds = 40;
        const std::string appDir = folder.AppDir();
        auto writer = [appDir](char name) {
            return [appDir, name] {
                PresetTable table(appDir);
                table.LoadAllPresets();
                for (int i = 0; i < Rounds; ++i) {
                    const std::string caption = std::string(1, name) + std::to_string(i);
                    const std::string id = table.AddPreset(Kind, caption, "", {"0A0B", "0C"});
                    const int stored = table.FindPreset(Kind, id);
                    if (stored < 0 || table[Kind].Profiles.Caption(stored) != caption) return 1;
                }
                return 0;
            };
        };
        pid_t children[2];
        for (int i = 0; i < 2; ++i) {
            children[i] = fork();
            if (children[i] == 0) _exit(writer(i == 0 ? 'a' : 'b')());
        }
        for (pid_t child : children) {
            int status = 0;
            QCOMPARE(waitpid(child, &status, 0), child);
            QVERIFY(WIFEXITED(status));
            QCOMPARE(WEXITSTATUS(status), 0);
        }
        PresetTable table(appDir);
        table.LoadAllPresets();
        QSet<QString> ids;
        QSet<QString> captions;
        for (const TDProfile& preset : table[Kind].Profiles.Records()) {
            ids.insert(QString::fromStdString(preset.Id));
            captions.insert(QString::fromStdString(preset.Caption));
        }
        QCOMPARE(table[Kind].Profiles.size(), std::size_t(1 + 2 * Rounds));
        QCOMPARE(ids.size(), 1 + 2 * Rounds);
        QCOMPARE(captions.size(), 1 + 2 * Rounds);
        QVERIFY(HiddenEntries(folder, QStringLiteral("Presets")).isEmpty());
    }

    // Two windows that loaded the category at the same moment each add a
    // preset: the second takes the next identifier of the file, not the one
    // its memory suggests, and both windows know what the file holds.
    void twoTablesAddingTakeDifferentIdentifiers() {
        AppFolder folder;
        folder.Write(CategoryFile, "[00000001]\r\nCaption=first\r\nNote=\r\nData=01\r\nUnknown=\r\n");
        PresetTable first(folder.AppDir());
        PresetTable second(folder.AppDir());
        first.LoadAllPresets();
        second.LoadAllPresets();
        QCOMPARE(first.AddPreset(Kind, "one", "", {"0A", ""}), std::string("00000002"));
        QCOMPARE(second.AddPreset(Kind, "two", "", {"0B", ""}), std::string("00000003"));
        QCOMPARE(second[Kind].Profiles.size(), std::size_t(3));
        QCOMPARE(second[Kind].Profiles.Caption(second.FindPreset(Kind, "00000002")), std::string("one"));
        PresetTable reread(folder.AppDir());
        reread.LoadAllPresets();
        QCOMPARE(reread[Kind].Profiles.size(), std::size_t(3));
        QCOMPARE(reread[Kind].Profiles.Caption(reread.FindPreset(Kind, "00000003")), std::string("two"));
    }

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

    // Only a temporary name of this program beside an existing file, of a
    // process that no longer runs, is removed by the next write in the
    // folder; another program's file of the same shape stays.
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
        QStringList expected{living, noFile, notOurs, othersOfOurShape};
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
        QCOMPARE(chown(path.c_str(), 65534, 65534), 0);
        QCOMPARE(chmod(path.c_str(), 0640), 0);
        AppSettings settings{false, true};
        SaveSettings(settings, folder.AppDir());
        struct stat info {};
        QCOMPARE(stat(path.c_str(), &info), 0);
        QCOMPARE(info.st_uid, uid_t(65534));
        QCOMPARE(info.st_gid, gid_t(65534));
        QCOMPARE(info.st_mode & 07777, mode_t(0640));
        QVERIFY(folder.Read(QStringLiteral("Tembrel.ini")).contains("ShowHintWindow=0"));
    }

    // A preset file and the settings file that the user may write, in
    // folders that take no new file (a shared install): both are saved, in
    // place, and keep their owner.
    void writableFilesInAReadOnlyFolderAreSaved() {
        AppFolder folder;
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
                if (changed < 0 || table[Kind].Profiles.Caption(changed) != "A2" || table.FindPreset(Kind, id) < 0)
                    return 3;
                AppSettings settings{false, true};
                SaveSettings(settings, appDir);
                return id == "00000002" ? 0 : 2;
            } catch (const DataFileError& error) {
                qWarning("%s", error.what());
                return 1;
            }
        };
        int result = 0;
        if (RunningAsRoot()) {
            // The folders stay root's (0755); the files become the user's.
            QCOMPARE(chmod(appDir.c_str(), 0755), 0);
            QCOMPARE(chown(presetFile.c_str(), 65534, 65534), 0);
            QCOMPARE(chown(settingsFile.c_str(), 65534, 65534), 0);
            result = AsNobody(save);
            if (result == 77) QSKIP("the test cannot run as an unprivileged user");
        } else {
            QCOMPARE(chmod(folder.NativePath(QStringLiteral("Presets")).c_str(), 0555), 0);
            QCOMPARE(chmod(appDir.c_str(), 0555), 0);
            result = save();
            chmod(appDir.c_str(), 0755);
            chmod(folder.NativePath(QStringLiteral("Presets")).c_str(), 0755);
        }
        QCOMPARE(result, 0);
        const QByteArray presets = folder.Read(CategoryFile);
        QVERIFY(presets.startsWith("[00000001]\r\nCaption=A2\r\n"));
        QVERIFY(presets.contains("[00000002]"));
        QVERIFY(folder.Read(QStringLiteral("Tembrel.ini")).contains("ShowHintWindow=0"));
        QVERIFY(HiddenEntries(folder, QStringLiteral("Presets")).isEmpty());
        struct stat info {};
        QCOMPARE(stat(presetFile.c_str(), &info), 0);
        QCOMPARE(info.st_uid, RunningAsRoot() ? uid_t(65534) : geteuid());
    }
};

QTEST_APPLESS_MAIN(TestConcurrentWriters)
#include "test_concurrent_writers.moc"
