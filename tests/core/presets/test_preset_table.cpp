// The preset store: loading the category files, saving and deleting single
// presets, new identifiers, and files that cannot be read or written.
#include <QTest>

#include "core/files/DataFileError.h"
#include "core/presets/PresetTable.h"
#include "core/profile/BlockCatalogue.h"
#include "support/NamedPipe.h"
#include "support/PresetFixtures.h"
#include "PresetTableCases.h"

using namespace tembrel;
using namespace tembrel::test;

namespace {

// Checks the preset table against real files: a test gets its own AppFolder, puts category files
// there or leaves it empty, works on them through a PresetTable and then compares both the bytes
// on disk and the records in memory. Changes are addressed by a preset's position, which PresetAt
// looks up from its Id just before the call, because an earlier deletion may have moved it. A
// second load of a category shows that a change reached the file and not just memory. No table or
// folder outlives its test, so the tests can run in any order. The small helpers turn records into
// Qt strings and lists, so that a failed comparison prints readable text.
QString Q(const std::string& text) { return QString::fromStdString(text); }

// Keeps the order of the records, so comparing with a list checks the listing order as well as the
// Ids.
QStringList Ids(const PresetCategory& category) {
    QStringList ids;
    for (const PresetRecord& record : category.Presets.Records()) ids << Q(record.Id);
    return ids;
}

// Tells presets apart where Ids cannot, as when a user's preset and a system one are both
// 00000001.
QStringList Captions(const PresetCategory& category) {
    QStringList captions;
    for (const PresetRecord& record : category.Presets.Records()) captions << Q(record.Caption);
    return captions;
}

// Relative to the AppFolder. Tests that give the table separate user and system folders do not use
// it, since their files lie directly in those folders.
const QString DrcFile = QStringLiteral("Presets/DRC.ini");

}  // namespace

// Qt Test runs the private slots as tests. A slot with a partner named with _data runs once for
// each row that the partner adds, fetching the columns by name, so column names and QFETCH
// variables must agree.
class TestPresetTable : public QObject {
    Q_OBJECT

private slots:
    // A row fills either `next` or `bad`. The lowest free number from 1 up is wanted, whatever the
    // order of the sections: with 1, 2 and 4 taken it is 3, with 3, 1 and 2 taken it is 4.
    void nextFreeId_data() {
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QString>("next");  // empty: the conversion error for `bad`
        QTest::addColumn<QString>("bad");
        QTest::newRow("gap") << QStringList{"00000001", "00000002", "00000004"} << "00000003" << QString();
        QTest::newRow("empty category") << QStringList{} << "00000001" << QString();
        QTest::newRow("any order") << QStringList{"00000003", "00000001", "00000002"} << "00000004" << QString();
        // Numbers are compared, not spellings: "5" takes the number 5 although it lacks the zeros,
        // so after 1 to 4 the next one is 6.
        QTest::newRow("section named 5 blocks 5")
            << QStringList{"00000001", "00000002", "00000003", "00000004", "5"} << "00000006" << QString();
        // 2147483647 is the top of the accepted range. It must be read without an error, and as
        // the search starts from the bottom, 1 is still free.
        QTest::newRow("largest 32-bit number") << QStringList{"2147483647"} << "00000001" << QString();
        QTest::newRow("letters") << QStringList{"00000001", "abc"} << QString() << "abc";
        // One more than the largest accepted number, so it is refused rather than wrapped round to
        // a negative one.
        QTest::newRow("beyond 32 bits") << QStringList{"2147483648"} << QString() << "2147483648";
        QTest::newRow("sign") << QStringList{"-1"} << QString() << "-1";
    }

    // An empty `next` selects the error half of the test.
    void nextFreeId() {
        QFETCH(QStringList, ids);
        QFETCH(QString, next);
        QFETCH(QString, bad);
        AppFolder folder;
        folder.Write(DrcFile, SectionsFile(ids));
        PresetTable table(folder.AppDir());
        table.LoadPresetCategory(BlockKind::DRC);
        // Holds for the bad rows too: loading takes section names as they are, and a name that is
        // no number matters only once a new identifier is asked for.
        QCOMPARE(Ids(table[BlockKind::DRC]), ids);
        if (!next.isEmpty()) {
            QCOMPARE(Q(table.NextFreePresetId(BlockKind::DRC)), next);
            return;
        }
        try {
            table.NextFreePresetId(BlockKind::DRC);
            // Reached only if the call did not throw. Without it a table that accepts the bad
            // identifier would pass the row.
            QFAIL("no conversion error");
        } catch (const DataFileError& error) {
            // The whole text is compared, so it must name both the file's full path and the
            // offending identifier. The message is UTF-8.
            QCOMPARE(QString::fromUtf8(error.what()),
                     QStringLiteral("Не удалось создать пресет в файле \"%1\": идентификатор \"%2\" не является целым "
                                    "числом от 0 до 2147483647.")
                         .arg(folder.Path(DrcFile), bad));
        }
    }

    // An old Mac-style file: every preset is listed, and a new one is
    // added in the file's own line ends.
    void categoryWithBareCRLineEnds() {
        AppFolder folder;
        // The fixture writes CRLF. Replacing each pair by a lone CR leaves no LF in the file, so a
        // reader that splits at LF alone would see one single line.
        const QByteArray original = SectionsFile({"00000001", "00000002", "00000003"}).replace("\r\n", "\r");
        folder.Write(DrcFile, original);
        PresetTable table(folder.AppDir());
        table.LoadPresetCategory(BlockKind::DRC);
        QCOMPARE(Ids(table[BlockKind::DRC]), (QStringList{"00000001", "00000002", "00000003"}));
        QCOMPARE(Q(table[BlockKind::DRC].Presets[2].Caption), QStringLiteral("c00000003"));
        QCOMPARE(Q(table.AddPreset(BlockKind::DRC, "d", "", {"00", ""})), QStringLiteral("00000004"));
        // The old bytes come first and unchanged, and the new section follows with CR after each
        // line. The empty note still gets its key.
        QCOMPARE(folder.Read(DrcFile), original + "[00000004]\rCaption=d\rNote=\rData=00\r");
    }

    // A section named "abc" blocks only the search for a new identifier. Finding, renaming,
    // deleting and loading go on working, for that section and for its neighbours.
    void identifierThatIsNoNumberHarmsNothingElse() {
        AppFolder folder;
        folder.Write(DrcFile, SectionsFile({"00000001", "abc", "5"}));
        PresetTable table(folder.AppDir());
        table.LoadAllPresets();
        QVERIFY_THROWS_EXCEPTION(DataFileError, table.NextFreePresetId(BlockKind::DRC));
        QCOMPARE(table.FindPreset(BlockKind::DRC, "00000005"), -1);  // the section 5 is found only by its own name
        QVERIFY(table.FindPreset(BlockKind::DRC, "5") >= 0);
        // "abc" is at position 1 here and at 0 once 00000001 is deleted, which is why the last
        // check reads Presets[0].
        table.SetPresetText(BlockKind::DRC, PresetAt(table, BlockKind::DRC, "abc"), "renamed", "");
        table.DeletePreset(BlockKind::DRC, PresetAt(table, BlockKind::DRC, "00000001"));
        table.LoadPresetCategory(BlockKind::DRC);
        QCOMPARE(Ids(table[BlockKind::DRC]), (QStringList{"abc", "5"}));
        QCOMPARE(Q(table[BlockKind::DRC].Presets[0].Caption), QStringLiteral("renamed"));
    }

    // Identifiers are reused, so one does not tell how old a preset is: the new 00000002 is listed
    // after 00000003.
    void freedIdentifierIsReusedAndListedLast() {
        AppFolder folder;
        folder.Write(NoiseFile, SectionsFile({"00000001", "00000002", "00000003"}));
        PresetTable table(folder.AppDir());
        table.LoadAllPresets();
        table.DeletePreset(BlockKind::NoiseReduction, PresetAt(table, BlockKind::NoiseReduction, "00000002"));
        table.LoadPresetCategory(BlockKind::NoiseReduction);
        // Asking for the identifier does not reserve it. AddPreset works it out itself and must
        // come to the same answer while nothing has changed in between.
        const std::string id = table.NextFreePresetId(BlockKind::NoiseReduction);
        QCOMPARE(Q(id), QStringLiteral("00000002"));
        QCOMPARE(Q(table.AddPreset(BlockKind::NoiseReduction, "new", "", {"0A", ""})), Q(id));
        // After the reload the order is that of the sections in the file. The new section was
        // appended at the end, not put into the gap between 1 and 3.
        table.LoadPresetCategory(BlockKind::NoiseReduction);
        QCOMPARE(Ids(table[BlockKind::NoiseReduction]), (QStringList{"00000001", "00000003", "00000002"}));
    }

    // The same data and the same Unknown value are saved for two kinds of block, and the kind
    // alone decides whether an Unknown line is written.
    void savedSectionHoldsTheKeysOfItsKind_data() {
        QTest::addColumn<int>("kindIndex");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("expected");
        // A new file is written in Windows-1251, so the readable UTF-8 words are replaced by their
        // bytes in that encoding: the 14 letters of the caption become 14 bytes, not 28. The
        // Unknown value FF must be absent.
        QTest::newRow("NoiseReduction, no Unknown")
            << 11 << NoiseFile
            << QByteArray("[00000001]\r\nCaption=Шумоподавление\r\nNote=тихо\r\nData=000102030405060708090A0B\r\n")
                   .replace("Шумоподавление", "\xD8\xF3\xEC\xEE\xEF\xEE\xE4\xE0\xE2\xEB\xE5\xED\xE8\xE5")
                   .replace("тихо", "\xF2\xE8\xF5\xEE");
        QTest::newRow("AC_TX_8 with Unknown")
            << 0 << QStringLiteral("Presets/AC_TX_8.ini")
            << QByteArray("[00000001]\r\nCaption=Tx\r\nNote=\r\nData=000102030405060708090A0B\r\nUnknown=FF\r\n");
    }

    void savedSectionHoldsTheKeysOfItsKind() {
        QFETCH(int, kindIndex);
        // The result is dereferenced unchecked, so a row may only use an index that the catalogue
        // has.
        const BlockKind kind = *BlockKindAt(kindIndex);
        QFETCH(QString, file);
        AppFolder folder;
        PresetTable table(folder.AppDir() + "missing/program/");  // the folders are made as needed
        table.LoadAllPresets();
        // Loading from a place that does not exist is no error and creates nothing. Only saving
        // makes the folders.
        QVERIFY(!folder.Exists(QStringLiteral("missing")));
        const bool cyrillic = kind == BlockKind::NoiseReduction;
        const std::string id = table.AddPreset(kind, cyrillic ? "Шумоподавление" : "Tx", cyrillic ? "тихо" : "",
                                               {"000102030405060708090A0B", "FF"});
        QCOMPARE(Q(id), QStringLiteral("00000001"));
        QFETCH(QByteArray, expected);
        QCOMPARE(folder.Read("missing/program/" + file), expected);
        // Reading back decodes the Windows-1251 bytes, so in memory the caption is UTF-8 again.
        table.LoadPresetCategory(kind);
        QCOMPARE(table[kind].Presets.size(), std::size_t(1));
        QCOMPARE(Q(table[kind].Presets[0].Caption), QString::fromUtf8(cyrillic ? "Шумоподавление" : "Tx"));
    }

    // DRC has no Unknown part. A key of that name in the file is neither loaded nor compared, yet
    // it survives a rewrite of its section.
    void drcIgnoresAnUnknownKey() {
        AppFolder folder;
        // 48 bytes written as 96 hex digits.
        const QByteArray data = QByteArray("7F").repeated(48);
        const QByteArray original = "[00000001]\r\nCaption=d\r\nData=" + data + "\r\nUnknown=ABCD\r\n";
        folder.Write(DrcFile, original);
        PresetTable table(folder.AppDir());
        table.LoadAllPresets();
        QVERIFY(table[BlockKind::DRC].Presets[0].Unknown.empty());
        ProfileImage image{};
        // The data goes through a profile image and back, so the match at 0 is made with a block
        // as a profile yields it. It would fail if the file's ABCD counted.
        ApplyBlockHex(image, BlockKind::DRC, {data.toStdString(), ""});
        QCOMPARE(table.FindMatchingPreset(BlockKind::DRC, EncodeBlock(image, BlockKind::DRC)), 0);

        table.SetPresetText(BlockKind::DRC, PresetAt(table, BlockKind::DRC, "00000001"), "e", "");
        table.AddPreset(BlockKind::DRC, "f", "", {data.toStdString(), "IGNORED"});
        QVERIFY(table[BlockKind::DRC].Presets[1].Unknown.empty());  // memory as the file has it
        // The changed section keeps its keys in their old places, including Unknown=ABCD, and the
        // missing Note is added after them. The new section is written in the table's own order,
        // Caption, Note, Data, and without the ignored value.
        QCOMPARE(folder.Read(DrcFile), "[00000001]\r\nCaption=e\r\nData=" + data + "\r\nUnknown=ABCD\r\nNote=\r\n" +
                                           "[00000002]\r\nCaption=f\r\nNote=\r\nData=" + data + "\r\n");
    }

    void captionBlanksAreSavedAndDroppedWhenRead() {
        AppFolder folder;
        PresetTable table(folder.AppDir());
        table.AddPreset(BlockKind::NoiseReduction, "  Тихий зал  ", "", {"", ""});
        // The file gets the two blanks on either side exactly as given. They are lost on reading,
        // while the blank between the words stays.
        QVERIFY(folder.Read(NoiseFile).contains("Caption=  \xD2\xE8\xF5\xE8\xE9 \xE7\xE0\xEB  \r\n"));
        table.LoadPresetCategory(BlockKind::NoiseReduction);
        QCOMPARE(Q(table[BlockKind::NoiseReduction].Presets[0].Caption), QStringLiteral("Тихий зал"));
    }

    void longTextsAndManySectionsAreReadWhole() {
        AppFolder folder;
        QByteArray file;
        // The width of 8 with '0' as filler gives names such as 00000007. The sections hold no
        // Caption or Note, which is allowed.
        for (int i = 1; i <= 2500; ++i)
            file += QStringLiteral("[%1]\r\nData=00\r\n").arg(i, 8, 10, QLatin1Char('0')).toUtf8();
        folder.Write(NoiseFile, file);
        PresetTable table(folder.AppDir());
        table.LoadPresetCategory(BlockKind::NoiseReduction);
        QCOMPARE(table[BlockKind::NoiseReduction].Presets.size(), std::size_t(2500));
        // 1 to 2500 are taken without a gap, so a section lost or cut off in reading would show
        // here as a lower number.
        QCOMPARE(Q(table.NextFreePresetId(BlockKind::NoiseReduction)), QStringLiteral("00002501"));

        // The phrase has 24 characters, so 200 of them make 4800, or 4799 once the last blank is
        // trimmed. Blanks at the ends would not be a fair comparison, since reading drops them
        // from a caption.
        const std::string note = QStringLiteral("Очень длинное описание. ").repeated(200).trimmed().toStdString();
        // The last section is changed, so the long line has to be written and found again behind
        // 2499 others.
        table.SetPresetText(BlockKind::NoiseReduction, PresetAt(table, BlockKind::NoiseReduction, "00002500"), "",
                            note);
        table.LoadPresetCategory(BlockKind::NoiseReduction);
        QCOMPARE(
            Q(table[BlockKind::NoiseReduction].Presets.Note(table.FindPreset(BlockKind::NoiseReduction, "00002500"))),
            Q(note));
    }

    // An emptied category keeps its file at zero bytes, and that file loads as an empty category.
    // Deleting what is not there raises no error and leaves no new file behind.
    void deletingTheOnlyPresetEmptiesTheCategory() {
        AppFolder folder;
        folder.Write(NoiseFile, SectionsFile({"00000001"}));
        PresetTable table(folder.AppDir());
        table.LoadAllPresets();
        table.DeletePreset(BlockKind::NoiseReduction, PresetAt(table, BlockKind::NoiseReduction, "00000001"));
        QCOMPARE(folder.Read(NoiseFile), QByteArray());
        QVERIFY(folder.Exists(NoiseFile));
        table.LoadPresetCategory(BlockKind::NoiseReduction);
        QVERIFY(table[BlockKind::NoiseReduction].Presets.empty());
        table.DeletePreset(BlockKind::NoiseReduction, PresetAt(table, BlockKind::NoiseReduction,
                                                               "00000001"));  // not in memory any more: nothing happens
        table.DeletePreset(BlockKind::EnhancedEchoCanceller,
                           PresetAt(table, BlockKind::EnhancedEchoCanceller, "00000001"));  // no file: none is created
        QVERIFY(!folder.Exists(QStringLiteral("Presets/EnhancedEchoCanceller.ini")));
    }

    void encodingsOfTheFilesAreKept() {
        AppFolder folder;
        // The first three bytes are the UTF-8 byte order mark. The other file has none and holds
        // the same caption in Windows-1251, where 0xA8 is the letter Ё.
        const QByteArray utf8File("\xEF\xBB\xBF[00000001]\r\nCaption=Ёлка\r\nData=00\r\n");
        folder.Write(DrcFile, utf8File);
        folder.Write(NoiseFile, "[00000001]\r\nCaption=\xA8\xEB\xEA\xE0\r\nData=00\r\n");
        PresetTable table(folder.AppDir());
        table.LoadAllPresets();
        QCOMPARE(Q(table[BlockKind::DRC].Presets[0].Caption), QStringLiteral("Ёлка"));
        QCOMPARE(Q(table[BlockKind::NoiseReduction].Presets[0].Caption), QStringLiteral("Ёлка"));
        // This note has characters that Windows-1251 lacks. It can be saved because the file is
        // UTF-8, and the mark and the other lines stay as they were.
        table.SetPresetText(BlockKind::DRC, PresetAt(table, BlockKind::DRC, "00000001"), "Ёлка", "日本 ☺");
        QCOMPARE(folder.Read(DrcFile), utf8File + "Note=日本 ☺\r\n");
    }

    // A refused text must change neither the file nor memory, so the check has to come before
    // either is touched.
    void textsTheFileCannotHoldAreRefused() {
        AppFolder folder;
        const QByteArray original = SectionsFile({"00000001"});
        folder.Write(NoiseFile, original);
        PresetTable table(folder.AppDir());
        table.LoadAllPresets();
        // A copy, taken before the attempts, so that it cannot follow a change made to the record.
        const std::string caption = table[BlockKind::NoiseReduction].Presets[0].Caption;
        // The first text has no form in the file's Windows-1251. The second would spill over into
        // a line of its own, while a key's value ends with its line.
        for (const char* refused : {"日本", "first\r\nsecond"}) {
            QVERIFY_THROWS_EXCEPTION(
                DataFileError,
                table.SetPresetText(BlockKind::NoiseReduction, PresetAt(table, BlockKind::NoiseReduction, "00000001"),
                                    refused, ""));
            QCOMPARE(folder.Read(NoiseFile), original);
            QCOMPARE(Q(table[BlockKind::NoiseReduction].Presets[0].Caption), Q(caption));
        }
        // Adding is held to the same rule as changing: no section is appended and the category
        // still counts one preset.
        QVERIFY_THROWS_EXCEPTION(DataFileError, table.AddPreset(BlockKind::NoiseReduction, "日本", "", {"", ""}));
        QCOMPARE(folder.Read(NoiseFile), original);
        QCOMPARE(table[BlockKind::NoiseReduction].Presets.size(), std::size_t(1));
    }

    void fileThatCannotBeReadLeavesItsCategory_data() {
        QTest::addColumn<bool>("pipe");
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder") << false << "по этому пути находится папка";
        QTest::newRow("pipe, which must not stall the load") << true << "это не обычный файл";
    }

    // One unreadable file must not stop the load of the others, nor empty the category it belongs
    // to. The error comes at the end and covers all the failures.
    void fileThatCannotBeReadLeavesItsCategory() {
        QFETCH(bool, pipe);
        QFETCH(QString, reason);
        AppFolder folder;
        folder.Write(DrcFile, SectionsFile({"00000001"}));
        PresetTable table(folder.AppDir());
        // Loaded while the file is still good, so the category has a preset that the failed load
        // could wrongly drop.
        table.LoadPresetCategory(BlockKind::DRC);
        folder.Write(NoiseFile, SectionsFile({"00000007"}));
        // The path has to be free before a pipe or a folder can take it.
        QVERIFY(QFile::remove(folder.Path(DrcFile)));
        if (pipe)
            TEMBREL_MAKE_NAMED_PIPE_OR_SKIP(folder.Path(DrcFile));
        else
            QVERIFY(QDir().mkpath(folder.Path(DrcFile)));
        const QString echoFile = QStringLiteral("Presets/EnhancedEchoCanceller.ini");
        // A second failure, a folder in both rows, shows that the error collects the files instead
        // of stopping at the first. That is why the last reason in the expected text is fixed and
        // the first comes from the row.
        QVERIFY(QDir().mkpath(folder.Path(echoFile)));
        try {
            table.LoadAllPresets();
            QFAIL("no error");
        } catch (const DataFileError& error) {
            // Every file that failed is named, in catalogue order.
            QCOMPARE(QString::fromUtf8(error.what()),
                     QStringLiteral("Не удалось прочитать файл \"%1\": %2.\nНе удалось прочитать файл \"%3\": по этому "
                                    "пути находится папка.")
                         .arg(folder.Path(DrcFile), reason, folder.Path(echoFile)));
        }
        QCOMPARE(Ids(table[BlockKind::DRC]), QStringList{"00000001"});             // as it was
        QCOMPARE(Ids(table[BlockKind::NoiseReduction]), QStringList{"00000007"});  // the others are loaded
    }

    // A write that cannot be done raises an error naming the file and leaves
    // the old file byte for byte, with no temporary file beside it. A
    // writable file in a folder that takes no new file is rewritten in place
    // instead (TestConcurrentWriters); a file size limit:
    // test_preset_table_posix.cpp.
    void failedWriteKeepsTheOldFile_data() {
        QTest::addColumn<bool>("deleting");
        QTest::newRow("save") << false;
        QTest::newRow("delete") << true;
    }

    void failedWriteKeepsTheOldFile() {
        QFETCH(bool, deleting);
        AppFolder folder;
        const QByteArray original = TwoHundredPresets();
        folder.Write(NoiseFile, original);
        PresetTable table(folder.AppDir());
        table.LoadAllPresets();
        const QString target = folder.Path(NoiseFile);
        const QFile::Permissions permissions = QFile::permissions(target);
        // Takes the write permission from everybody, while reading stays possible.
        QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        try {
            ChangeFirstPreset(table, deleting);
            QFAIL("no error");
        } catch (const DataFileError& error) {
            QCOMPARE(QString::fromUtf8(error.what()),
                     QStringLiteral("Не удалось записать файл \"%1\": файл защищён от записи.").arg(target));
        }
        // Given back before the checks, so that the file is an ordinary one again. Windows, for
        // one, does not delete a read-only file.
        QFile::setPermissions(target, permissions);
        QCOMPARE(folder.Read(NoiseFile), original);
        QCOMPARE(folder.Entries(QStringLiteral("Presets")), QStringList{"NoiseReduction.ini"});
        // Memory follows the file, which did not change.
        QCOMPARE(table[BlockKind::NoiseReduction].Presets.size(), std::size_t(200));
        QVERIFY(table[BlockKind::NoiseReduction].Presets[0].Caption != "changed");
    }

    void folderThatCannotBeCreated() {
        AppFolder folder;
        // Takes the very name that the table needs for its folder.
        folder.Write(QStringLiteral("Presets"), "a file, not a folder");
        PresetTable table(folder.AppDir());
        table.LoadAllPresets();  // reads as no folder: every category is empty
        try {
            table.AddPreset(BlockKind::NoiseReduction, "c", "", {"", ""});
            QFAIL("no error");
        } catch (const DataFileError& error) {
            // Names two paths: the file that was to be written and the obstacle that stands where
            // its folder should be.
            QCOMPARE(QString::fromUtf8(error.what()),
                     QStringLiteral("Не удалось записать файл \"%1\": не удалось создать папку \"%2\" (на её месте "
                                    "находится файл).")
                         .arg(folder.Path(NoiseFile), folder.Path(QStringLiteral("Presets"))));
        }
        // The obstacle is reported but not replaced.
        QCOMPARE(folder.Read(QStringLiteral("Presets")), QByteArray("a file, not a folder"));
    }

    // An installed program's system presets come after the user's own, are
    // matched and applied like them, and are never changed; a new preset in a
    // category only the system has starts the user's file.
    void systemPresetsAreMergedAndReadOnly() {
        AppFolder folder;
        folder.Write(QStringLiteral("user/NoiseReduction.ini"), SectionsFile({"00000002"}));
        const QByteArray systemNoise = SectionsFile({"00000001", "00000003"});
        folder.Write(QStringLiteral("system1/NoiseReduction.ini"), systemNoise);
        folder.Write(QStringLiteral("system2/NoiseReduction.ini"), SectionsFile({"00000009"}));  // the first wins
        folder.Write(QStringLiteral("system2/DRC.ini"), SectionsFile({"00000001"}));
        // The user's folder comes first, then the system folders in order of precedence. Here they
        // hold the category files directly, with no Presets folder between.
        PresetTable table(PresetTable::Folder{folder.NativePath(QStringLiteral("user"))},
                          {folder.NativePath(QStringLiteral("system1")), folder.NativePath(QStringLiteral("system2"))});
        table.LoadAllPresets();
        // The folders are searched for each category by itself: NoiseReduction comes from system1
        // alone, so 00000009 is missing, while DRC, which system1 lacks, comes from system2.
        QCOMPARE(Ids(table[BlockKind::NoiseReduction]), (QStringList{"00000002", "00000001", "00000003"}));
        QVERIFY(!table[BlockKind::NoiseReduction].Presets[0].System);
        QVERIFY(table[BlockKind::NoiseReduction].Presets[1].System);
        QCOMPARE(Ids(table[BlockKind::DRC]), QStringList{"00000001"});

        // Identifiers stay unique across both, and a new preset stands before the system ones.
        QCOMPARE(Q(table.AddPreset(BlockKind::NoiseReduction, "new", "", {"", ""})), QStringLiteral("00000004"));
        QCOMPARE(Ids(table[BlockKind::NoiseReduction]), (QStringList{"00000002", "00000004", "00000001", "00000003"}));
        // The user has no DRC file yet, but the system's 00000001 counts as taken, so the new file
        // starts at 00000002.
        QCOMPARE(Q(table.AddPreset(BlockKind::DRC, "mine", "", {"", ""})), QStringLiteral("00000002"));
        QVERIFY(folder.Read(QStringLiteral("user/DRC.ini")).startsWith("[00000002]\r\nCaption=mine\r\n"));

        QVERIFY_THROWS_EXCEPTION(DataFileError,
                                 table.SetPresetText(BlockKind::NoiseReduction,
                                                     PresetAt(table, BlockKind::NoiseReduction, "00000001"), "x", ""));
        QVERIFY_THROWS_EXCEPTION(
            DataFileError,
            table.DeletePreset(BlockKind::NoiseReduction, PresetAt(table, BlockKind::NoiseReduction, "00000003")));
        QCOMPARE(folder.Read(QStringLiteral("system1/NoiseReduction.ini")), systemNoise);
        // Two of the user's and two of the system's: neither refused call took a record out of
        // memory.
        QCOMPARE(table[BlockKind::NoiseReduction].Presets.size(), std::size_t(4));
        // The user's new DRC file does not hide the system one. Both are loaded, the user's first.
        table.LoadAllPresets();
        QCOMPARE(Ids(table[BlockKind::DRC]), (QStringList{"00000002", "00000001"}));
    }

    // A library copied from another machine starts at 00000001 as the
    // user's own does: a change of the system preset is refused, the user's
    // preset of the same Id is left alone, and a change of the user's one
    // reaches only the user's file.
    void systemPresetSharingAnIdWithTheUsersIsRefused() {
        AppFolder folder;
        const QByteArray user("[00000001]\r\nCaption=UserOne\r\n");
        const QByteArray system("[00000001]\r\nCaption=SysOne\r\n[00000002]\r\nCaption=SysTwo\r\n");
        folder.Write(QStringLiteral("user/DRC.ini"), user);
        folder.Write(QStringLiteral("system/DRC.ini"), system);
        PresetTable table(PresetTable::Folder{folder.NativePath(QStringLiteral("user"))},
                          {folder.NativePath(QStringLiteral("system"))});
        table.LoadAllPresets();
        // Positions, not Ids, because the Id 00000001 names both presets.
        const std::size_t userOne = 0, sysOne = 1;
        QCOMPARE(table[BlockKind::DRC].Presets.Caption(sysOne), std::string("SysOne"));
        // A name is compared with Ids and with captions, and all positions that fit are returned
        // in listing order: two for the shared Id, one for the caption.
        QCOMPARE(table.PresetsNamed(BlockKind::DRC, "00000001"), (std::vector<int>{0, 1}));
        QCOMPARE(table.PresetsNamed(BlockKind::DRC, "SysOne"), std::vector<int>{1});

        QVERIFY_THROWS_EXCEPTION(DataFileError, table.SetPresetText(BlockKind::DRC, sysOne, "changed", ""));
        QVERIFY_THROWS_EXCEPTION(DataFileError, table.DeletePreset(BlockKind::DRC, sysOne));
        QCOMPARE(folder.Read(QStringLiteral("user/DRC.ini")), user);
        QCOMPARE(folder.Read(QStringLiteral("system/DRC.ini")), system);

        // The user's section had only a Caption, so saving also writes the empty Note and Data
        // that were missing.
        table.SetPresetText(BlockKind::DRC, userOne, "Mine", "");
        QCOMPARE(folder.Read(QStringLiteral("user/DRC.ini")),
                 QByteArray("[00000001]\r\nCaption=Mine\r\nNote=\r\nData=\r\n"));
        QCOMPARE(Captions(table[BlockKind::DRC]), (QStringList{"Mine", "SysOne", "SysTwo"}));
        // Position 0 is still the user's preset, as a change of text does not move it. Once it is
        // gone, SysOne takes that position and the system file is untouched.
        table.DeletePreset(BlockKind::DRC, userOne);
        QCOMPARE(Captions(table[BlockKind::DRC]), (QStringList{"SysOne", "SysTwo"}));
        QCOMPARE(folder.Read(QStringLiteral("system/DRC.ini")), system);
    }

    void firstMatchingPresetIsFound() {
        AppFolder folder;
        const QByteArray a = QByteArray("AA").repeated(12), b = QByteArray("BB").repeated(12);
        // Sections 2 and 3 hold the same data, so the search must answer 1, the position of the
        // earlier one, and not 2.
        folder.Write(NoiseFile, "[1]\r\nData=" + b + "\r\n[2]\r\nData=" + a + "\r\n[3]\r\nData=" + a + "\r\n");
        PresetTable table(folder.AppDir());
        table.LoadAllPresets();
        const BlockHex blockA{a.toStdString(), ""}, blockC{std::string(24, 'C'), ""};
        QCOMPARE(table.FindMatchingPreset(BlockKind::NoiseReduction, blockA), 1);
        QCOMPARE(table.FindMatchingPreset(BlockKind::NoiseReduction, blockC), -1);
        table.AddPreset(BlockKind::NoiseReduction, "", "", blockC);  // found at once, without a new load
        QCOMPARE(table.FindMatchingPreset(BlockKind::NoiseReduction, blockC), 3);
        // With the first two gone, section 3 moves from position 2 to 0. The search must return
        // positions as they are now, not as they were at loading.
        table.DeletePreset(BlockKind::NoiseReduction, PresetAt(table, BlockKind::NoiseReduction, "1"));
        table.DeletePreset(BlockKind::NoiseReduction, PresetAt(table, BlockKind::NoiseReduction, "2"));
        QCOMPARE(table.FindMatchingPreset(BlockKind::NoiseReduction, blockA), 0);

        // The file is changed behind the table, which learns of it through the load. Blocks known
        // only from the old contents must be forgotten, so blockC gives -1.
        folder.Write(NoiseFile, "[9]\r\nData=" + a + "\r\n");
        table.LoadPresetCategory(BlockKind::NoiseReduction);
        QCOMPARE(table.FindMatchingPreset(BlockKind::NoiseReduction, blockA), 0);
        QCOMPARE(table.FindMatchingPreset(BlockKind::NoiseReduction, blockC), -1);
    }

    void presetsThatDifferInOneCharacterAreToldApart() {
        AppFolder folder;
        const std::string base(1032, '5');
        const std::string unknown(268, '6');
        QByteArray file;
        std::vector<BlockHex> blocks;
        // 1032 / 43 = 24 blocks, changed at positions 0, 43, 86 and so on up to 989. As 43 is odd,
        // the change falls in turn on the first and the second digit of a byte.
        for (std::size_t position = 0; position < base.size(); position += 43) {
            std::string data = base;
            data[position] = 'A';
            blocks.push_back({data, unknown});
            // The size is taken after the push, so sections count from 1 while positions count
            // from 0.
            file += QStringLiteral("[%1]\r\nData=").arg(blocks.size()).toUtf8() + data.c_str() +
                    "\r\nUnknown=" + unknown.c_str() + "\r\n";
        }
        folder.Write(QStringLiteral("Presets/AC_RX_16.ini"), file);
        PresetTable table(folder.AppDir());
        table.LoadAllPresets();
        for (std::size_t i = 0; i < blocks.size(); ++i)
            QCOMPARE(table.FindMatchingPreset(BlockKind::AC_RX_16, blocks[i]), int(i));
        // The unchanged text is one character away from every preset, and its Unknown part equals
        // theirs. A nearly equal preset must not count as a match.
        QCOMPARE(table.FindMatchingPreset(BlockKind::AC_RX_16, {base, unknown}), -1);
    }
};

// Runs the tests without creating an application object. The moc file is included because the
// Q_OBJECT class is declared in a source file, not in a header.
QTEST_APPLESS_MAIN(TestPresetTable)
#include "test_preset_table.moc"
