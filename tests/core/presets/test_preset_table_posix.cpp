// The preset store where Linux alone can make the obstacle or tell the
// result: a write cut short by a file size limit, and the permissions of a
// replaced file.
#include <sys/resource.h>
#include <sys/stat.h>

#include <QTest>
#include <csignal>

#include "core/files/DataFileError.h"
#include "core/presets/PresetTable.h"
#include "core/profile/BlockCatalogue.h"
#include "support/ChildProcess.h"
#include "PresetTableCases.h"

using namespace tembrel;
using namespace tembrel::test;

class TestPresetTablePosix : public QObject {
    Q_OBJECT

private slots:
    // A write cut short raises an error naming the file and leaves the old
    // file byte for byte, with no temporary file beside it.
    void writeCutShortKeepsTheOldFile_data() {
        QTest::addColumn<bool>("deleting");
        QTest::newRow("save") << false;
        QTest::newRow("delete") << true;
    }

    void writeCutShortKeepsTheOldFile() {
        QFETCH(bool, deleting);
        AppFolder folder;
        const QByteArray original = TwoHundredPresets();
        folder.Write(NoiseFile, original);
        PresetTable table(folder.AppDir());
        table.LoadAllPresets();
        const QString expected = QStringLiteral("Не удалось записать файл \"%1\": файл превысил допустимый размер.")
                                     .arg(folder.Path(NoiseFile));
        // Only the child process lives with the limit; SIGXFSZ would end it.
        const int result = InChildProcess([&] {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{1000, 1000};
            setrlimit(RLIMIT_FSIZE, &limit);
            try {
                ChangeFirstPreset(table, deleting);
                return 1;
            } catch (const DataFileError& error) {
                return QString::fromUtf8(error.what()) == expected ? 0 : 2;
            }
        });
        QCOMPARE(result, 0);
        QCOMPARE(folder.Read(NoiseFile), original);
        QCOMPARE(folder.Entries(QStringLiteral("Presets")), QStringList{"NoiseReduction.ini"});
        // Memory follows the file, which did not change.
        QCOMPARE(table[BlockKind::NoiseReduction].Presets.size(), std::size_t(200));
        QVERIFY(table[BlockKind::NoiseReduction].Presets[0].Caption != "changed");
    }

    void replacedFileKeepsItsPermissions() {
        AppFolder folder;
        folder.Write(NoiseFile, SectionsFile({"00000001"}));
        const QByteArray path = QFile::encodeName(folder.Path(NoiseFile));
        QVERIFY(chmod(path.constData(), 0640) == 0);
        PresetTable table(folder.AppDir());
        table.LoadAllPresets();
        table.SetPresetText(BlockKind::NoiseReduction, PresetAt(table, BlockKind::NoiseReduction, "00000001"), "c", "");
        struct stat info {};
        QVERIFY(stat(path.constData(), &info) == 0);
        QCOMPARE(int(info.st_mode & 0777), 0640);
    }
};

QTEST_APPLESS_MAIN(TestPresetTablePosix)
#include "test_preset_table_posix.moc"
