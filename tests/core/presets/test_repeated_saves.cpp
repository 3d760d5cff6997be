// Saving presets one after another: after each save memory is exactly a
// fresh read of the file; another program's change in between is kept and
// read.
#include <QDateTime>
#include <QTest>

#include "core/files/AppFiles.h"
#include "core/presets/PresetFiles.h"
#include "core/presets/PresetTable.h"
#include "core/profile/BlockCatalogue.h"
#include "support/PresetFixtures.h"

using namespace tembrel;
using namespace tembrel::test;

Q_DECLARE_METATYPE(tembrel::BlockKind)

namespace {

QString FileOf(BlockKind kind) { return "Presets/" + QString::fromStdString(PresetFileName(kind)); }

// Every preset with all its texts, a line each.
QStringList Lines(const PresetCategory& category) {
    QStringList lines;
    for (const PresetRecord& r : category.Presets.Records())
        lines << QString::fromStdString(r.Id + "|" + r.Caption + "|" + r.Note + "|" + r.Data + "|" + r.Unknown);
    return lines;
}

QStringList FreshlyRead(const AppFolder& folder, BlockKind kind) {
    PresetTable table(folder.AppDir());
    table.LoadPresetCategory(kind);
    return Lines(table[kind]);
}

// Texts of other lengths, and ones the reading changes (quotes, blanks).
const std::pair<const char*, const char*> Texts[] = {
    {"x", ""}, {"a longer caption", "a note"}, {"\"quoted\"", "  padded  "}, {"Ёлка", "ё"}, {"", "'q'"}};

}  // namespace

class TestRepeatedSaves : public QObject {
    Q_OBJECT

private slots:
    // Each preset's texts saved three times over, by a table that keeps its
    // memory and by one that reads the file afresh before each save: the
    // files stay byte for byte alike, and memory equals the file read anew.
    void memoryFollowsEverySave_data() {
        QTest::addColumn<BlockKind>("kind");
        QTest::addColumn<QByteArray>("file");
        const BlockKind noise = BlockKind::NoiseReduction;
        QTest::newRow("plain") << noise
                               << QByteArray(
                                      "[00000001]\r\nCaption=a\r\nNote=\r\nData=01\r\nUnknown=\r\n"
                                      "[00000002]\r\nCaption=b\r\nNote=n\r\nData=0203\r\nUnknown=FF\r\n"
                                      "[00000003]\r\nCaption=c\r\nNote=\r\nData=04\r\nUnknown=\r\n");
        QTest::newRow("names repeated in other case")
            << noise
            << QByteArray("[P1]\r\nCaption=a\r\nData=01\r\n[Q]\r\nCaption=q\r\n[p1]\r\nCaption=b\r\nNote=n\r\n");
        QTest::newRow("UTF-8, Cyrillic names repeated in other case")
            << noise
            << QByteArray("\xEF\xBB\xBF[Пресет]\r\nCaption=а\r\n[Другой]\r\nCaption=д\r\n[ПРЕСЕТ]\r\nData=0A\r\n");
        QTest::newRow("Windows-1251 names and texts")
            << noise << QByteArray("[\xCF\xF0]\r\nCaption=\xCF\r\n[B]\r\nNote=\xE0\r\n");
        QTest::newRow("line feeds, last line without an end")
            << noise << QByteArray("[A]\nCaption=a\nData=0a0b\n[B]\nCaption=b");
        QTest::newRow("bare CRs") << noise << QByteArray("[A]\rCaption=a\r[B]\rNote=x\r");
        QTest::newRow("quotes, blanks, comments, a key before any section")
            << noise
            << QByteArray("Caption=stray\r\n; c\r\n[A]\r\n  caption = \"q\" \r\n; c\r\n\r\n[B]\r\nDATA = 0F \r\n\r\n");
        QTest::newRow("kind without Unknown")
            << BlockKind::DRC << QByteArray("[A]\r\nCaption=a\r\nData=01\r\nUnknown=FF\r\n[B]\r\nCaption=b\r\n");
    }
    void memoryFollowsEverySave() {
        QFETCH(BlockKind, kind);
        QFETCH(QByteArray, file);
        AppFolder kept, reread;
        kept.Write(FileOf(kind), file);
        reread.Write(FileOf(kind), file);
        PresetTable keeping(kept.AppDir());
        keeping.LoadPresetCategory(kind);
        PresetTable rereading(reread.AppDir());
        const std::size_t presets = keeping[kind].Presets.size();
        for (std::size_t round = 0; round < 3; ++round) {
            for (std::size_t i = 0; i < presets; ++i) {
                const auto& [caption, note] = Texts[(round + i) % std::size(Texts)];
                const std::string id = keeping[kind].Presets.Id(i);
                keeping.SetPresetText(kind, PresetAt(keeping, kind, id), caption, note);
                rereading.LoadPresetCategory(kind);
                rereading.SetPresetText(kind, PresetAt(rereading, kind, id), caption, note);
                QCOMPARE(kept.Read(FileOf(kind)), reread.Read(FileOf(kind)));
                QCOMPARE(Lines(keeping[kind]), FreshlyRead(kept, kind));
            }
        }
    }

    // Another program changes the file between two saves, in one case
    // keeping its size and its modification time: the next save keeps that
    // change, and memory shows it.
    void anotherWritersChangeIsKept_data() {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::newRow("same size and time") << QByteArray("Caption=b") << QByteArray("Caption=c");
        QTest::newRow("preset added") << QByteArray("Caption=b\r\n")
                                      << QByteArray("Caption=b\r\n[C]\r\nCaption=new\r\n");
    }
    void anotherWritersChangeIsKept() {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        const BlockKind kind = BlockKind::NoiseReduction;
        AppFolder folder;
        folder.Write(FileOf(kind), "[A]\r\nCaption=a\r\n[B]\r\nCaption=b\r\n");
        PresetTable table(folder.AppDir());
        table.LoadPresetCategory(kind);
        table.SetPresetText(kind, PresetAt(table, kind, "A"), "a1", "");
        table.SetPresetText(kind, PresetAt(table, kind, "A"), "a2", "");

        const QDateTime modified = QFileInfo(folder.Path(FileOf(kind))).lastModified();
        folder.Write(FileOf(kind), folder.Read(FileOf(kind)).replace(from, to));
        QFile file(folder.Path(FileOf(kind)));
        QVERIFY(file.open(QIODevice::ReadWrite) && file.setFileTime(modified, QFileDevice::FileModificationTime));
        file.close();

        table.SetPresetText(kind, PresetAt(table, kind, "A"), "a3", "");
        const QByteArray written = folder.Read(FileOf(kind));
        QVERIFY(written.contains("Caption=a3"));
        QVERIFY(written.contains(to));
        QCOMPARE(Lines(table[kind]), FreshlyRead(folder, kind));
    }
};

QTEST_APPLESS_MAIN(TestRepeatedSaves)
#include "test_repeated_saves.moc"
