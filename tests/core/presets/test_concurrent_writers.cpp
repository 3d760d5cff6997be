// The preset files beside other writers: two editors adding presets at once
// (killed writers, ownership and read-only folders:
// test_concurrent_writers_posix.cpp).
#include <QSet>
#include <QTest>

#include "core/presets/PresetTable.h"
#include "support/ChildTask.h"
#include "support/PresetFixtures.h"

using namespace tembrel;
using namespace tembrel::test;

namespace {

constexpr BlockKind Kind = BlockKind::NoiseReduction;
const QString CategoryFile = QStringLiteral("Presets/NoiseReduction.ini");

// A writer in a process of its own (arguments: the program folder, a letter
// that starts its captions, the number of presets): adds its presets one by
// one, each to the table as it then is; 0 when each was stored as added.
int AddTask(const QStringList& arguments) {
    const std::string appDir = arguments.at(0).toStdString();
    const std::string name = arguments.at(1).toStdString();
    PresetTable table(appDir);
    table.LoadAllPresets();
    for (int i = 0; i < arguments.at(2).toInt(); ++i) {
        const std::string caption = name + std::to_string(i);
        const std::string id = table.AddPreset(Kind, caption, "", {"0A0B", "0C"});
        const int stored = table.FindPreset(Kind, id);
        if (stored < 0 || table[Kind].Presets.Caption(stored) != caption) return 1;
    }
    return 0;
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
        const QString rounds = QString::number(Rounds);
        const std::unique_ptr<QProcess> children[] = {
            StartChildTask("add", {QString::fromStdString(appDir), QStringLiteral("a"), rounds}),
            StartChildTask("add", {QString::fromStdString(appDir), QStringLiteral("b"), rounds})};
        for (const std::unique_ptr<QProcess>& child : children) QCOMPARE(FinishChildTask(*child), 0);
        PresetTable table(appDir);
        table.LoadAllPresets();
        QSet<QString> ids;
        QSet<QString> captions;
        for (const PresetRecord& preset : table[Kind].Presets.Records()) {
            ids.insert(QString::fromStdString(preset.Id));
            captions.insert(QString::fromStdString(preset.Caption));
        }
        QCOMPARE(table[Kind].Presets.size(), std::size_t(1 + 2 * Rounds));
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
        QCOMPARE(second[Kind].Presets.size(), std::size_t(3));
        QCOMPARE(second[Kind].Presets.Caption(second.FindPreset(Kind, "00000002")), std::string("one"));
        PresetTable reread(folder.AppDir());
        reread.LoadAllPresets();
        QCOMPARE(reread[Kind].Presets.size(), std::size_t(3));
        QCOMPARE(reread[Kind].Presets.Caption(reread.FindPreset(Kind, "00000003")), std::string("two"));
    }
};

TEMBREL_TEST_MAIN_WITH_CHILD_TASKS(TestConcurrentWriters, ChildTask{"add", AddTask})
#include "test_concurrent_writers.moc"
