// The preset store: loading the category files, saving and deleting single
// presets, new identifiers, and files that cannot be read or written.
#include <QTest>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

#include "PresetFixtures.h"
#include "presets/BlockCatalogue.h"
#include "presets/DataFileError.h"
#include "presets/PresetTable.h"

using namespace tembrel;
using namespace tembrel::test;

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// A category file with one section per identifier, each with a caption.
QByteArray SectionsFile(const QStringList& ids) {
    // There is no Note key here, so a record read from this file has to manage without one, and
    // saving it adds the key.
    QByteArray file;
    for (const QString& id : ids) file += "[" + id.toUtf8() + "]\r\nCaption=c" + id.toUtf8() + "\r\nData=00\r\n";
    return file;
}

// Keeps the order of Profiles, so comparing the result checks the order of the records as well as
// their names.
QStringList Ids(const TDPPreset& category) {
    QStringList ids;
    for (const TDProfile& record : category.Profiles) ids << Q(record.Id);
    return ids;
}

// The files of categories 8 and 11. Tests pass the number to PresetTable and the path to
// AppFolder, so the two must be kept in step.
const QString DrcFile = QStringLiteral("Presets/DRC.ini");
const QString NoiseFile = QStringLiteral("Presets/NoiseReduction.ini");

}  // namespace

// Each test works in an AppFolder of its own. Many of them change a record in memory, save it and
// load the category again, so that the final checks see what reached the disk and not what was
// left in memory.
class TestPresetTable : public QObject {
    Q_OBJECT

private slots:
    void nextFreeId_data() {
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QString>("next");  // empty: the conversion error for `bad`
        QTest::addColumn<QString>("bad");
        QTest::newRow("gap") << QStringList{"00000001", "00000002", "00000004"} << "00000003" << QString();
        QTest::newRow("empty category") << QStringList{} << "00000001" << QString();
        QTest::newRow("any order") << QStringList{"00000003", "00000001", "00000002"} << "00000004" << QString();
        // Identifiers count by their numeric value, so a section named 5 takes the number of
        // 00000005. With 1 to 4 also taken, the next free one is 6.
        QTest::newRow("section named 5 blocks 5")
            << QStringList{"00000001", "00000002", "00000003", "00000004", "5"} << "00000006" << QString();
        // 2147483647 is 2^31 - 1, the highest number accepted. The search looks for the lowest
        // free number rather than the highest plus one, so it gives 1 here and does not overflow.
        QTest::newRow("largest 32-bit number") << QStringList{"2147483647"} << "00000001" << QString();
        // One unusable name is enough for an error, although 00000002 is free.
        QTest::newRow("letters") << QStringList{"00000001", "abc"} << QString() << "abc";
        QTest::newRow("beyond 32 bits") << QStringList{"2147483648"} << QString() << "2147483648";
        QTest::newRow("sign") << QStringList{"-1"} << QString() << "-1";
    }

    void nextFreeId() {
        QFETCH(QStringList, ids);
        QFETCH(QString, next);
        QFETCH(QString, bad);
        AppFolder folder;
        folder.Write(DrcFile, SectionsFile(ids));
        PresetTable table(folder.AppDir());
        table.LoadPresetCategory(8);
        // Loading accepts the names as they are, in file order and without padding or sorting;
        // even the bad ones only matter once a new identifier is asked for.
        QCOMPARE(Ids(table[8]), ids);
        if (!next.isEmpty()) {
            QCOMPARE(Q(table.NextFreePresetId(8)), next);
            return;
        }
        try {
            table.NextFreePresetId(8);
            // Reached only when nothing was thrown. QFAIL records the failure and returns, so the
            // test cannot pass by skipping the catch block.
            QFAIL("no conversion error");
        } catch (const DataFileError& error) {
            QCOMPARE(QString::fromUtf8(error.what()),
                     QStringLiteral("Не удалось создать пресет в файле \"%1\": идентификатор \"%2\" не является целым "
                                    "числом от 0 до 2147483647.")
                         .arg(folder.Path(DrcFile), bad));
        }
    }

    void identifierThatIsNoNumberHarmsNothingElse() {
        AppFolder folder;
        folder.Write(DrcFile, SectionsFile({"00000001", "abc", "5"}));
        PresetTable table(folder.AppDir());
        table.LoadAllPresets();
        // Only the making of a new identifier needs numbers. Finding, saving and deleting below
        // compare names as text, so they go on working beside the section abc.
        QVERIFY_THROWS_EXCEPTION(DataFileError, table.NextFreePresetId(8));
        QVERIFY(!table.FindPreset(8, "00000005"));  // the section 5 is found only by its own name
        QVERIFY(table.FindPreset(8, "5"));
        table.FindPreset(8, "abc")->Caption = "renamed";
        table.SavePreset(8, "abc");
        table.DeletePreset(8, "00000001");
        table.LoadPresetCategory(8);
        // After the reload this shows both writes at once: 00000001 is gone, and abc has kept its
        // place before 5 with its new caption.
        QCOMPARE(Ids(table[8]), (QStringList{"abc", "5"}));
        QCOMPARE(Q(table[8].Profiles[0].Caption), QStringLiteral("renamed"));
    }

    void freedIdentifierIsReusedAndListedLast() {
        AppFolder folder;
        folder.Write(NoiseFile, SectionsFile({"00000001", "00000002", "00000003"}));
        PresetTable table(folder.AppDir());
        table.LoadAllPresets();
        table.DeletePreset(11, "00000002");
        table.LoadPresetCategory(11);
        const std::string id = table.NextFreePresetId(11);
        QCOMPARE(Q(id), QStringLiteral("00000002"));
        // The members are given in the order identifier, caption, note, data, unknown. The record
        // has to be in Profiles before SavePreset is called, which is told only its identifier.
        table[11].Profiles.push_back({id, "new", "", "0A", ""});
        table.SavePreset(11, id);
        table.LoadPresetCategory(11);
        // The new section is appended to the file, not put into the gap its number came from,
        // hence 1, 3, 2 after loading.
        QCOMPARE(Ids(table[11]), (QStringList{"00000001", "00000003", "00000002"}));
    }

    void savedSectionHoldsTheKeysOfItsKind_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("expected");
        // The literal is UTF-8 in this source, while a newly made file is written in Windows-1251.
        // The two replacements swap each Cyrillic text for its single-byte form, so that the
        // comparison is of the exact bytes on disk.
        QTest::newRow("NoiseReduction, no Unknown")
            << 11 << NoiseFile
            << QByteArray("[00000001]\r\nCaption=Шумоподавление\r\nNote=тихо\r\nData=000102030405060708090A0B\r\n")
                   .replace("Шумоподавление", "\xD8\xF3\xEC\xEE\xEF\xEE\xE4\xE0\xE2\xEB\xE5\xED\xE8\xE5")
                   .replace("тихо", "\xF2\xE8\xF5\xEE");
        // An empty note still gets its key. The Unknown line is the difference between the kinds:
        // both rows save a record holding FF, but only category 0 writes it.
        QTest::newRow("AC_TX_8 with Unknown")
            << 0 << QStringLiteral("Presets/AC_TX_8.ini")
            << QByteArray("[00000001]\r\nCaption=Tx\r\nNote=\r\nData=000102030405060708090A0B\r\nUnknown=FF\r\n");
    }

    void savedSectionHoldsTheKeysOfItsKind() {
        QFETCH(int, kind);
        QFETCH(QString, file);
        AppFolder folder;
        PresetTable table(folder.AppDir() + "missing/program/");  // the folders are made as needed
        table.LoadAllPresets();
        // Loading from folders that do not exist gives empty categories and creates nothing; only
        // the save below makes the folders.
        QVERIFY(!folder.Exists(QStringLiteral("missing")));
        const bool cyrillic = kind == 11;
        // In an empty category the next free identifier is 00000001, which the save below relies
        // on by naming it literally.
        table[kind].Profiles.push_back({table.NextFreePresetId(kind), cyrillic ? "Шумоподавление" : "Tx",
                                        cyrillic ? "тихо" : "", "000102030405060708090A0B", "FF"});
        table.SavePreset(kind, "00000001");
        QFETCH(QByteArray, expected);
        QCOMPARE(folder.Read("missing/program/" + file), expected);
        table.LoadPresetCategory(kind);
        QCOMPARE(table[kind].Profiles.size(), std::size_t(1));
        QCOMPARE(Q(table[kind].Profiles[0].Caption), QString::fromUtf8(cyrillic ? "Шумоподавление" : "Tx"));
    }

    void drcIgnoresAnUnknownKey() {
        AppFolder folder;
        // 48 bytes as 96 hexadecimal digits, the main part of a category 8 block.
        const QByteArray data = QByteArray("7F").repeated(48);
        const QByteArray original = "[00000001]\r\nCaption=d\r\nData=" + data + "\r\nUnknown=ABCD\r\n";
        folder.Write(DrcFile, original);
        PresetTable table(folder.AppDir());
        table.LoadAllPresets();
        QVERIFY(table[8].Profiles[0].Unknown.empty());
        ProfileImage image{};
        // Builds an image whose block 8 holds the same bytes, then encodes it again. The match at
        // index 0 shows that the Unknown=ABCD of the file plays no part in the comparison for this
        // category.
        ApplyBlockHex(image, 8, {data.toStdString(), ""});
        QCOMPARE(table.FindMatchingPreset(8, EncodeBlock(image, 8)), 0);

        table[8].Profiles[0].Caption = "e";
        table[8].Profiles.push_back({"00000002", "f", "", data.toStdString(), "IGNORED"});
        table.SavePreset(8, "00000001");
        table.SavePreset(8, "00000002");
        // An existing section is edited in place: the caption changes where it stands, the foreign
        // Unknown key survives, and the missing Note goes to the end of the section. The new
        // section is written in the order Caption, Note, Data, and its IGNORED text never reaches
        // the file.
        QCOMPARE(folder.Read(DrcFile), "[00000001]\r\nCaption=e\r\nData=" + data + "\r\nUnknown=ABCD\r\nNote=\r\n" +
                                           "[00000002]\r\nCaption=f\r\nNote=\r\nData=" + data + "\r\n");
    }

    void captionBlanksAreSavedAndDroppedWhenRead() {
        AppFolder folder;
        PresetTable table(folder.AppDir());
        table[11].Profiles.push_back({"00000001", "  Тихий зал  ", "", "", ""});
        table.SavePreset(11, "00000001");
        // The two blanks on either side are written as they are; it is reading that trims them, so
        // the caption comes back shorter than it was saved.
        QVERIFY(folder.Read(NoiseFile).contains("Caption=  \xD2\xE8\xF5\xE8\xE9 \xE7\xE0\xEB  \r\n"));
        table.LoadPresetCategory(11);
        QCOMPARE(Q(table[11].Profiles[0].Caption), QStringLiteral("Тихий зал"));
    }

    void longTextsAndManySectionsAreReadWhole() {
        AppFolder folder;
        QByteArray file;
        // The arguments of arg() pad the number with zeros to eight digits, 1 becoming 00000001.
        // Each section takes 21 bytes, so the file has 52500.
        for (int i = 1; i <= 2500; ++i) file += QStringLiteral("[%1]\r\nData=00\r\n").arg(i, 8, 10, QLatin1Char('0')).toUtf8();
        folder.Write(NoiseFile, file);
        PresetTable table(folder.AppDir());
        table.LoadPresetCategory(11);
        QCOMPARE(table[11].Profiles.size(), std::size_t(2500));
        QCOMPARE(Q(table.NextFreePresetId(11)), QStringLiteral("00002501"));

        // 24 characters repeated 200 times, less the final blank, make 4799. The blank has to go
        // because reading drops it, and the comparison below would then fail.
        const std::string note = QStringLiteral("Очень длинное описание. ").repeated(200).trimmed().toStdString();
        table.FindPreset(11, "00002500")->Note = note;
        table.SavePreset(11, "00002500");
        table.LoadPresetCategory(11);
        QCOMPARE(Q(table.FindPreset(11, "00002500")->Note), Q(note));
    }

    void deletingTheOnlyPresetEmptiesTheCategory() {
        AppFolder folder;
        folder.Write(NoiseFile, SectionsFile({"00000001"}));
        PresetTable table(folder.AppDir());
        table.LoadAllPresets();
        table.DeletePreset(11, "00000001");
        // Deleting the last section leaves a file of zero length, not a missing one, and that file
        // must load as an empty category.
        QCOMPARE(folder.Read(NoiseFile), QByteArray());
        QVERIFY(folder.Exists(NoiseFile));
        table.LoadPresetCategory(11);
        QVERIFY(table[11].Profiles.empty());
        table.DeletePreset(11, "00000001");  // not in memory any more: nothing happens
        table.DeletePreset(12, "00000001");  // no file: none is created
        QVERIFY(!folder.Exists(QStringLiteral("Presets/EnhancedEchoCanceller.ini")));
    }

    void encodingsOfTheFilesAreKept() {
        AppFolder folder;
        // The three bytes in front are the UTF-8 byte order mark. The other file has none and is
        // read as Windows-1251, where A8 EB EA E0 spells the same caption.
        const QByteArray utf8File("\xEF\xBB\xBF[00000001]\r\nCaption=Ёлка\r\nData=00\r\n");
        folder.Write(DrcFile, utf8File);
        folder.Write(NoiseFile, "[00000001]\r\nCaption=\xA8\xEB\xEA\xE0\r\nData=00\r\n");
        PresetTable table(folder.AppDir());
        table.LoadAllPresets();
        QCOMPARE(Q(table[8].Profiles[0].Caption), QStringLiteral("Ёлка"));
        QCOMPARE(Q(table[11].Profiles[0].Caption), QStringLiteral("Ёлка"));
        // These characters do not exist in Windows-1251, so they can be saved only because this
        // file stays UTF-8. Its mark and its old lines must come back unchanged.
        table[8].Profiles[0].Note = "日本 ☺";
        table.SavePreset(8, "00000001");
        QCOMPARE(folder.Read(DrcFile), utf8File + "Note=日本 ☺\r\n");
    }

    void textsTheFileCannotHoldAreRefused() {
        AppFolder folder;
        const QByteArray original = SectionsFile({"00000001"});
        folder.Write(NoiseFile, original);
        PresetTable table(folder.AppDir());
        table.LoadAllPresets();
        // The first caption has no form in Windows-1251, the encoding of a file without a mark.
        // The second would break its line in two, and the rest would be read as a line of its own.
        for (const char* caption : {"日本", "first\r\nsecond"}) {
            table[11].Profiles[0].Caption = caption;
            QVERIFY_THROWS_EXCEPTION(DataFileError, table.SavePreset(11, "00000001"));
            // Checked after each refusal: the error has to come before anything is written.
            QCOMPARE(folder.Read(NoiseFile), original);
        }
    }

    void fileThatCannotBeReadLeavesItsCategory_data() {
        QTest::addColumn<bool>("pipe");
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder") << false << "по этому пути находится папка";
        QTest::newRow("pipe, which must not stall the load") << true << "это не обычный файл";
    }

    void fileThatCannotBeReadLeavesItsCategory() {
        QFETCH(bool, pipe);
        QFETCH(QString, reason);
        AppFolder folder;
        folder.Write(NoiseFile, SectionsFile({"00000007"}));
        const QByteArray path = QFile::encodeName(folder.Path(DrcFile));
        // mkfifo makes no parent folders, so the Presets folder must already exist from the write
        // above. Opening a pipe for reading normally waits for a writer, and none ever comes here.
        QVERIFY(pipe ? mkfifo(path.constData(), 0644) == 0 : QDir().mkpath(folder.Path(DrcFile)));
        PresetTable table(folder.AppDir());
        // A record that is only in memory. If a failed load cleared the category before reading
        // the file, this one would be lost.
        table[8].Profiles.push_back({"00000001", "", "", "", ""});
        try {
            table.LoadAllPresets();
            QFAIL("no error");
        } catch (const DataFileError& error) {
            QCOMPARE(QString::fromUtf8(error.what()),
                     QStringLiteral("Не удалось прочитать файл \"%1\": %2.").arg(folder.Path(DrcFile), reason));
        }
        QCOMPARE(Ids(table[8]), QStringList{"00000001"});   // as it was
        // Category 11 comes after the unreadable 8, so the error must be held back until the
        // remaining categories have been loaded.
        QCOMPARE(Ids(table[11]), QStringList{"00000007"});  // the others are loaded
    }

    // A write that cannot be done raises an error naming the file and leaves
    // the old file byte for byte, with no temporary file beside it.
    void failedWriteKeepsTheOldFile_data() {
        QTest::addColumn<QString>("obstacle");
        QTest::addColumn<bool>("deleting");
        QTest::addColumn<QString>("reason");
        // Three obstacles for each of the two operations, six rows in all, since saving and
        // deleting both rewrite the whole file.
        for (bool deleting : {false, true}) {
            const char* operation = deleting ? "delete, " : "save, ";
            QTest::addRow("%sread-only file", operation) << "read-only file" << deleting << "файл защищён от записи";
            QTest::addRow("%sread-only folder", operation) << "read-only folder" << deleting << "нет доступа";
            QTest::addRow("%sfile size limit", operation)
                << "file size limit" << deleting << "файл превысил допустимый размер";
        }
    }

    void failedWriteKeepsTheOldFile() {
        QFETCH(QString, obstacle);
        QFETCH(bool, deleting);
        const bool permissions = obstacle.startsWith(QStringLiteral("read-only"));
        // Only the folder case is skipped for root. The read-only file must be refused for root
        // too, so that refusal cannot depend on the system denying access.
        if (obstacle == QLatin1String("read-only folder") && RunningAsRoot()) QSKIP("permissions do not stop root");
        AppFolder folder;
        QByteArray original;
        // Each section takes 40 bytes, 8000 in all. Even with one section deleted, 7960 bytes
        // remain, far above the limit of 1000 set below.
        for (int i = 1; i <= 200; ++i) original += SectionsFile({QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0'))});
        folder.Write(NoiseFile, original);
        PresetTable table(folder.AppDir());
        table.LoadAllPresets();
        table.FindPreset(11, "00000001")->Caption = "changed";
        QFETCH(QString, reason);
        const QString expected =
            QStringLiteral("Не удалось записать файл \"%1\": %2.").arg(folder.Path(NoiseFile), reason);
        auto write = [&] { deleting ? table.DeletePreset(11, "00000001") : table.SavePreset(11, "00000001"); };

        if (permissions) {
            const QString target = obstacle == QLatin1String("read-only file") ? folder.Path(NoiseFile)
                                                                              : folder.Path(QStringLiteral("Presets"));
            // Mode 0555 takes away the write permission. On the folder it still allows reading the
            // files but not creating or renaming entries, so no new file can be put beside the old
            // one.
            QVERIFY(chmod(QFile::encodeName(target).constData(), 0555) == 0);
            try {
                write();
                QFAIL("no error");
            } catch (const DataFileError& error) {
                QCOMPARE(QString::fromUtf8(error.what()), expected);
            }
            // Gives the owner write access again, without which entries could not be removed from
            // the folder later.
            chmod(QFile::encodeName(target).constData(), 0755);
        } else {
            // Only the child process lives with the limit; SIGXFSZ would end it.
            const int result = InChildProcess([&] {
                // With the signal ignored, a write beyond the limit fails with an error code
                // instead, which the store can report as a DataFileError.
                std::signal(SIGXFSZ, SIG_IGN);
                const rlimit limit{1000, 1000};
                setrlimit(RLIMIT_FSIZE, &limit);
                try {
                    write();
                    // The child reports through its exit code, as a failed check there would not
                    // reach the parent's test results: 0 for the expected message, 1 for no error,
                    // 2 for another message.
                    return 1;
                } catch (const DataFileError& error) {
                    return QString::fromUtf8(error.what()) == expected ? 0 : 2;
                }
            });
            QCOMPARE(result, 0);
        }
        QCOMPARE(folder.Read(NoiseFile), original);
        // A temporary file left behind by the failed write would show up as a second entry.
        QCOMPARE(folder.Entries(QStringLiteral("Presets")), QStringList{"NoiseReduction.ini"});
    }

    void folderThatCannotBeCreated() {
        AppFolder folder;
        // A regular file takes the name the folder needs, so the folder can be neither opened nor
        // created.
        folder.Write(QStringLiteral("Presets"), "a file, not a folder");
        PresetTable table(folder.AppDir());
        table.LoadAllPresets();  // reads as no folder: every category is empty
        table[11].Profiles.push_back({"00000001", "c", "", "", ""});
        try {
            table.SavePreset(11, "00000001");
            QFAIL("no error");
        } catch (const DataFileError& error) {
            // The message names both the file that was to be written and the folder that stood in
            // the way.
            QCOMPARE(QString::fromUtf8(error.what()),
                     QStringLiteral("Не удалось записать файл \"%1\": не удалось создать папку \"%2\" (на её месте "
                                    "находится файл).")
                         .arg(folder.Path(NoiseFile), folder.Path(QStringLiteral("Presets"))));
        }
        QCOMPARE(folder.Read(QStringLiteral("Presets")), QByteArray("a file, not a folder"));
    }

    void replacedFileKeepsItsPermissions() {
        AppFolder folder;
        folder.Write(NoiseFile, SectionsFile({"00000001"}));
        const QByteArray path = QFile::encodeName(folder.Path(NoiseFile));
        // 0640 differs from the 0644 that a new file gets under the common umask of 022, so the
        // check notices a replacement that does not copy the old mode.
        QVERIFY(chmod(path.constData(), 0640) == 0);
        PresetTable table(folder.AppDir());
        table.LoadAllPresets();
        table.SavePreset(11, "00000001");
        struct stat info {};
        QVERIFY(stat(path.constData(), &info) == 0);
        QCOMPARE(int(info.st_mode & 0777), 0640);
    }

    void firstMatchingPresetIsFound() {
        AppFolder folder;
        const QByteArray a = QByteArray("AA").repeated(12), b = QByteArray("BB").repeated(12);
        // The blocks are B, A, A. Looking for A must give index 1, the first of the two equal
        // ones.
        folder.Write(NoiseFile, "[1]\r\nData=" + b + "\r\n[2]\r\nData=" + a + "\r\n[3]\r\nData=" + a + "\r\n");
        PresetTable table(folder.AppDir());
        table.LoadAllPresets();
        const BlockHex blockA{a.toStdString(), ""}, blockC{std::string(24, 'C'), ""};
        QCOMPARE(table.FindMatchingPreset(11, blockA), 1);
        QCOMPARE(table.FindMatchingPreset(11, blockC), -1);
        table[11].Profiles.push_back({"4", "", "", blockC.MainHex, ""});  // added in memory, not saved
        // The same search failed just before, so a remembered miss must not hide a record added
        // since.
        QCOMPARE(table.FindMatchingPreset(11, blockC), 3);
        // Removes B and the first A. The remaining A moves from index 2 to 0, so positions kept
        // from earlier searches would be wrong now.
        table[11].Profiles.erase(table[11].Profiles.begin(), table[11].Profiles.begin() + 2);
        QCOMPARE(table.FindMatchingPreset(11, blockA), 0);

        folder.Write(NoiseFile, "[9]\r\nData=" + a + "\r\n");
        table.LoadPresetCategory(11);
        QCOMPARE(table.FindMatchingPreset(11, blockA), 0);
        // Loading replaces the records in memory, and the unsaved one with block C goes with them.
        QCOMPARE(table.FindMatchingPreset(11, blockC), -1);
    }

    void presetsThatDifferInOneCharacterAreToldApart() {
        AppFolder folder;
        const std::string base(1032, '5');
        const std::string unknown(268, '6');
        QByteArray file;
        std::vector<BlockHex> blocks;
        // 1032 / 43 gives 24 blocks, changed at positions 0, 43, 86 and so on to 989. As 43 is
        // odd, the change falls in turn on the first and the second digit of a byte.
        for (std::size_t position = 0; position < base.size(); position += 43) {
            std::string data = base;
            data[position] = 'A';
            blocks.push_back({data, unknown});
            file += QStringLiteral("[%1]\r\nData=").arg(blocks.size()).toUtf8() + data.c_str() +
                    "\r\nUnknown=" + unknown.c_str() + "\r\n";
        }
        folder.Write(QStringLiteral("Presets/AC_RX_16.ini"), file);
        PresetTable table(folder.AppDir());
        table.LoadAllPresets();
        for (std::size_t i = 0; i < blocks.size(); ++i) QCOMPARE(table.FindMatchingPreset(3, blocks[i]), int(i));
        // The unchanged text differs from every stored block in a single character, so a match by
        // length or by a part of the text would show here.
        QCOMPARE(table.FindMatchingPreset(3, {base, unknown}), -1);
    }
};

QTEST_APPLESS_MAIN(TestPresetTable)
#include "test_preset_table.moc"
