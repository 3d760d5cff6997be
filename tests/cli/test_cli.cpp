// tembrel-cli as a script meets it: the executable run as a child process,
// with small profiles and a small preset folder (outputs that fail, pipes
// and the installed copy's folders: test_cli_posix.cpp).
#include <QJsonArray>
#include <random>

#include "core/files/FileErrors.h"
#include "core/presets/BlockParts.h"
#include "core/presets/HexText.h"
#include "core/profile/BlockCatalogue.h"
#include "core/profile/ProfileFile.h"
#include "core/profile/RoutingCatalogue.h"
#include "CliRunner.h"

using namespace tembrel;
using namespace tembrel::test;

// Runs the command-line tool on files in a working folder and compares the exit status, the
// output, the error text and the bytes left on disk. Qt Test calls each private slot as a test; a
// slot ending in _data fills the rows for the slot of the same name, so the two names must change
// together. The class has no fields: a test builds its own Cli, writes inputs, runs a command and
// reads the files back, so tests do not depend on their order. The statuses expected are 0 for
// success, 1 for a diff that found differences and 2 for an error.
class TestCli : public QObject {
    Q_OBJECT

private slots:
    // Checks the plain dump by its line count first and then by samples: plain fields, a routing
    // cell, a block that matches a preset and one that matches none.
    void dumpNamesEveryByteAndBlock() {
        Cli cli;
        cli.Write(QStringLiteral("voice.apf"), Profile());
        const Result result = cli.Run({QStringLiteral("dump"), QStringLiteral("voice.apf")});
        QCOMPARE(result.Status, 0);
        QCOMPARE(result.Err, QString());
        const QStringList lines = result.Out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // One line for each field, routing cell and block. A line left out or printed twice
        // changes the sum, which the samples below might not notice.
        QCOMPARE(lines.size(), FieldCount + RoutingCellCount + BlockKindCount);
        QCOMPARE(lines.first(), QStringLiteral("Version1 = 1F"));  // byte 4 of the pattern
        QVERIFY(lines.contains(QStringLiteral("RXVOL1 = 07")));
        QVERIFY(lines.contains(QStringLiteral("ABL.AUXO1.GAIN = 1F")));
        QVERIFY(lines.contains(QStringLiteral("DRC: 00000002 \"Громко\"")));
        QVERIFY(lines.contains(QStringLiteral("NoiseReduction: нет совпадающего пресета")));
        // In file order, fields and routing cells together: 0x0B08, 0x0B09, ... 0x0B16.
        auto position = [&lines](const char* name) {
            // The " = " after the name keeps a name from matching a longer one that starts the
            // same way. A name that is not found gives -1, so on the right-hand side of the
            // comparisons below it makes the check fail.
            for (int i = 0; i < lines.size(); ++i)
                if (lines[i].startsWith(QLatin1String(name) + QStringLiteral(" = "))) return i;
            return -1;
        };
        QVERIFY(position("PCMDELAY") < position("ABL.AUXO1.RXSEL"));
        QVERIFY(position("ABL.AUXO1.RXSEL") < position("RX1_ADD"));
    }

    // The same profile as JSON. Byte values are numbers here and not hex text, while the data of a
    // block stays a hex string.
    void dumpAsJson() {
        Cli cli;
        cli.Write(QStringLiteral("voice.apf"), Profile());
        const Result result = cli.Run({QStringLiteral("dump"), QStringLiteral("voice.apf"), QStringLiteral("--json")});
        QCOMPARE(result.Status, 0);
        const QJsonObject dump = JsonOf(result.Out);
        // The name is reported as it was given on the command line, not as a full path.
        QCOMPARE(dump.value(QStringLiteral("file")).toString(), QStringLiteral("voice.apf"));
        const QJsonObject fields = dump.value(QStringLiteral("fields")).toObject();
        QCOMPARE(fields.size(), FieldCount);
        QCOMPARE(fields.value(QStringLiteral("RXVOL1")).toInt(), 7);
        const QJsonObject routing = dump.value(QStringLiteral("routing")).toObject();
        QCOMPARE(routing.size(), RoutingCellCount);
        // The plain dump prints 1F for this cell; JSON carries the number 31.
        QCOMPARE(routing.value(QStringLiteral("ABL.AUXO1.GAIN")).toInt(), 0x1F);
        const QJsonObject blocks = dump.value(QStringLiteral("blocks")).toObject();
        QCOMPARE(blocks.size(), BlockKindCount);
        const QJsonObject drc = blocks.value(QStringLiteral("DRC")).toObject();
        QCOMPARE(drc.value(QStringLiteral("preset")).toObject().value(QStringLiteral("id")).toString(),
                 QStringLiteral("00000002"));
        QCOMPARE(drc.value(QStringLiteral("preset")).toObject().value(QStringLiteral("caption")).toString(),
                 QStringLiteral("Громко"));
        // Two digits for each byte: 48 bytes of 0x22 make a string of 96 digits.
        QCOMPARE(drc.value(QStringLiteral("main")).toString(), QStringLiteral("22").repeated(48));
        // A block without an additional part has no "add" key at all, rather than an empty string.
        // AC_TX_8 below is a block that has one.
        QVERIFY(!drc.contains(QStringLiteral("add")));
        const QJsonObject acTx8 = blocks.value(QStringLiteral("AC_TX_8")).toObject();
        // QJsonValue::isNull() is false for a key that is absent, so this asks for an explicit
        // null: the key "preset" must be there even when no preset matches.
        QVERIFY(acTx8.value(QStringLiteral("preset")).isNull());
        // 140 hex digits are the 70 bytes of the additional part.
        QCOMPARE(acTx8.value(QStringLiteral("add")).toString().size(), 140);
    }

    // A short file reads as the editor reads it, the rest zero, and is remarked on.
    void dumpOfAShortFile() {
        // The 100 bytes reach Version1 at byte 4, which therefore reads 05, but not RXVOL1 at
        // 0x0AF8 (2808), which reads 00. The remark goes to the error stream and the status stays
        // 0, so a script still gets a usable dump.
        Cli cli;
        cli.Write(QStringLiteral("short.apf"), QByteArray(100, '\x05'));
        const Result result = cli.Run({QStringLiteral("dump"), QStringLiteral("short.apf")});
        QCOMPARE(result.Status, 0);
        QCOMPARE(result.Err, QStringLiteral("Файл \"short.apf\" короче 4828 байт (100 байт): недостающие байты "
                                            "считаются нулевыми.\n"));
        QVERIFY(result.Out.startsWith(QStringLiteral("Version1 = 05\n")));
        QVERIFY(result.Out.contains(QStringLiteral("RXVOL1 = 00\n")));
    }

    // Covers the forms a value may take, one digit (5), lower case (a0) and upper case (FF), on a
    // file longer than an image.
    void setChangesOnlyTheNamedBytes() {
        Cli cli;
        QByteArray longer = Pattern(5000);  // the tail past the image stays
        cli.Write(QStringLiteral("voice.apf"), longer);
        const Result result = cli.Run({QStringLiteral("set"), QStringLiteral("voice.apf"), QStringLiteral("RXVOL1=5"),
                                       QStringLiteral("MUX.MUX2.INSEL=a0"), QStringLiteral("Version2=FF")},
                                      false);
        // The remark on the length is not an error: the bytes are set and the status is 0.
        QCOMPARE(result.Status, 0);
        QCOMPARE(result.Err, QStringLiteral("Файл \"voice.apf\" длиннее 4828 байт (5000 байт): лишние байты не "
                                            "учитываются.\n"));
        // RXVOL1 lies at 0x0AF8, MUX.MUX2.INSEL at 0x0B1A and Version2 at 0x0005. The same three
        // edits are made here by hand.
        longer[0x0AF8] = 0x05;
        longer[0x0B1A] = char(0xA0);
        longer[0x0005] = char(0xFF);
        // The comparison takes in all 5000 bytes, so a stray write, or a file cut to the 4828
        // bytes of the image, would show.
        QCOMPARE(cli.Read(QStringLiteral("voice.apf")), longer);
    }

    // Every assignment is checked before anything is written.
    void setRefusesBadAssignments_data() {
        // Each row is one bad assignment with its message; the test body adds the program's name
        // in front and the line feed after it.
        QTest::addColumn<QString>("assignment");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown name") << "RXVOL=07"
                                      << "Неизвестное имя \"RXVOL\". Похожие имена: RXVOL2, RXVOL1.";
        // Names are matched with regard to case, yet the suggestions still find RXVOL1 and put it
        // first, as it differs from the argument in case alone.
        QTest::newRow("case matters") << "rxvol1=07"
                                      << "Неизвестное имя \"rxvol1\". Похожие имена: RXVOL1, RXVOL2.";
        QTest::newRow("no digit") << "RXVOL1=G"
                                  << "Неверное значение \"G\" для RXVOL1: нужны одна или две "
                                     "шестнадцатеричные цифры.";
        // One byte takes at most two digits, so 100 is refused rather than cut down to a byte.
        QTest::newRow("three digits") << "RXVOL1=100"
                                      << "Неверное значение \"100\" для RXVOL1: нужны одна или "
                                         "две шестнадцатеричные цифры.";
        // An empty value is an error too; it does not stand for zero.
        QTest::newRow("empty value") << "RXVOL1="
                                     << "Неверное значение \"\" для RXVOL1: нужны одна или две "
                                        "шестнадцатеричные цифры.";
        // The test body passes RXVOL2=01 ahead of every row's assignment, so this row is the
        // second one for that name. Changing the name used there would break this row.
        QTest::newRow("one name twice") << "RXVOL2=02"
                                        << "Значение RXVOL2 задано дважды.";
        QTest::newRow("no equals sign") << "RXVOL1"
                                        << "Неверное присваивание \"RXVOL1\": нужна запись ИМЯ=ЗНАЧЕНИЕ.";
    }
    // The valid RXVOL2=01 stands before the bad assignment on purpose: a set that wrote as it went
    // along would leave 01 in the file, and the last comparison would fail.
    void setRefusesBadAssignments() {
        QFETCH(QString, assignment);
        QFETCH(QString, message);
        Cli cli;
        cli.Write(QStringLiteral("voice.apf"), Pattern());
        const Result result = cli.Run(
            {QStringLiteral("set"), QStringLiteral("voice.apf"), QStringLiteral("RXVOL2=01"), assignment}, false);
        QCOMPARE(result.Status, 2);
        QCOMPARE(result.Err, QStringLiteral("tembrel-cli: ") + message + QLatin1Char('\n'));
        // Nothing may reach the standard output on an error, as a script could take it for a
        // result.
        QCOMPARE(result.Out, QString());
        QCOMPARE(cli.Read(QStringLiteral("voice.apf")), Pattern());
    }

    // An editor holding the file keeps set and apply out; a missing file is
    // named with the reason and never created.
    void fileErrors() {
        Cli cli;
        cli.Write(QStringLiteral("held.apf"), Pattern());
        // Opens the file in this process while the tool runs as another one, which is what makes
        // the two compete for it. The object has to stay in scope until the last check that needs
        // the file held.
        ProfileFile editor;
        QCOMPARE(editor.Open(AppFolder::Native(cli.Path(QStringLiteral("held.apf"))), ProfileOpenMode::OpenOrCreate),
                 std::error_code());
        Result result =
            cli.Run({QStringLiteral("set"), QStringLiteral("held.apf"), QStringLiteral("RXVOL1=01")}, false);
        QCOMPARE(result.Status, 2);
        QCOMPARE(result.Err, QStringLiteral("tembrel-cli: Не удалось изменить файл \"held.apf\": файл открыт другой "
                                            "программой.\n"));
        result = cli.Run(
            {QStringLiteral("apply"), QStringLiteral("held.apf"), QStringLiteral("DRC"), QStringLiteral("00000001")});
        QCOMPARE(result.Status, 2);
        // Neither of the two refused commands may have changed a byte. This one comparison covers
        // both set and apply.
        QCOMPARE(cli.Read(QStringLiteral("held.apf")), Pattern());
        // Reading needs no lock.
        QCOMPARE(cli.Run({QStringLiteral("dump"), QStringLiteral("held.apf")}).Status, 0);

        // The same missing name goes to a command that reads and to one that writes.
        for (const char* command : {"dump", "set"}) {
            QStringList arguments{QString::fromLatin1(command), QStringLiteral("missing.apf")};
            // set needs an assignment; without it the command would stop at its missing operand
            // and not reach the file.
            if (QByteArray(command) == "set") arguments << QStringLiteral("RXVOL1=01");
            result = cli.Run(arguments, false);
            QCOMPARE(result.Status, 2);
            // Only the common end of the message is looked for, since the beginning differs: dump
            // says the file could not be read, set that it could not be changed.
            QVERIFY2(result.Err.contains(QStringLiteral("файл \"missing.apf\": файл или папка не найдены.")),
                     qPrintable(result.Err));
            QVERIFY(!QFile::exists(cli.Path(QStringLiteral("missing.apf"))));
        }
    }

    // Both rows name one preset. The caption can stand for the identifier because a single DRC
    // preset has it; the caption shared by 00000001 and 00000003 is refused in applyErrors.
    void applyWritesThePresetIntoTheBlock_data() {
        QTest::addColumn<QString>("preset");
        QTest::newRow("by identifier") << "00000002";
        QTest::newRow("by caption") << "Громко";
    }
    void applyWritesThePresetIntoTheBlock() {
        QFETCH(QString, preset);
        Cli cli;
        cli.Write(QStringLiteral("voice.apf"), Pattern());
        const Result result =
            cli.Run({QStringLiteral("apply"), QStringLiteral("voice.apf"), QStringLiteral("DRC"), preset});
        QCOMPARE(result.Status, 0);
        QByteArray expected = Pattern();
        // Preset 00000002 holds 0x22 in each byte of its main part. Only that range of the pattern
        // is replaced, so the comparison also shows that the bytes around the block are left
        // alone.
        for (std::size_t i = 0; i < Drc.MainSize; ++i) expected[int(Drc.MainOffset + i)] = 0x22;
        QCOMPARE(cli.Read(QStringLiteral("voice.apf")), expected);
    }

    // The arguments are the category and the preset; the test body puts the command and the
    // profile before them.
    void applyErrors_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        // Two presets share this caption. Picking either would be a guess, so the tool lists both
        // identifiers and writes nothing.
        QTest::newRow("ambiguous caption")
            << QStringList{"DRC", "Тихо"}
            << "Наименование \"Тихо\" носят несколько пресетов категории DRC: 00000001, 00000003. Укажите "
               "идентификатор.";
        QTest::newRow("no such preset") << QStringList{"DRC", "00000009"}
                                        << "В категории DRC нет пресета \"00000009\".";
        // Categories are matched with regard to case, like field names. The suggestions include
        // longer names that contain the one meant.
        QTest::newRow("unknown category") << QStringList{"drc", "00000001"}
                                          << "Неизвестная категория \"drc\". Похожие имена: DRC, DRC_VoiceCall_TX, "
                                             "DRC_VoiceCall_RX.";
    }
    // Each of these errors has to be found before the profile is written, so the file must still
    // equal the pattern.
    void applyErrors() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        Cli cli;
        cli.Write(QStringLiteral("voice.apf"), Pattern());
        const Result result = cli.Run(QStringList{"apply", "voice.apf"} + arguments);
        QCOMPARE(result.Status, 2);
        QCOMPARE(result.Err, QStringLiteral("tembrel-cli: ") + message + QLatin1Char('\n'));
        QCOMPARE(cli.Read(QStringLiteral("voice.apf")), Pattern());
    }

    // An installed copy whose system library and the user's own both have
    // 00000001, as a library copied from another machine does: the Id is
    // ambiguous and the message tells the two apart; a caption chooses.
    // export then import into a zeroed file gives the same bytes, through a
    // file and through the standard input; the matching preset is a comment.
    void exportedTextImportsToTheSameBytes() {
        Cli cli;
        // The fixed seed gives the same "random" images on each run, so a failure can be repeated.
        std::mt19937 random(27);
        // The zeroed and the 0xFF images are the two extremes. The target of the import is zeroed,
        // so with the 0xFF image any byte the text fails to carry stays 0 and is seen.
        QList<QByteArray> images{Profile(), QByteArray(4828, '\0'), QByteArray(4828, '\xFF')};
        for (int i = 0; i < 3; ++i) {
            QByteArray image(4828, '\0');
            // The cast keeps the low eight bits of each 32-bit number.
            for (char& c : image) c = static_cast<char>(random());
            images << image;
        }
        for (const QByteArray& image : images) {
            cli.Write(QStringLiteral("a.apf"), image);
            const Result exported = cli.Run({QStringLiteral("export"), QStringLiteral("a.apf")});
            QCOMPARE(exported.Status, 0);
            QVERIFY(exported.Out.startsWith(QStringLiteral("tembrel profile text 1\n")));
            // The text has Russian comments in it, so it is turned back into UTF-8 before it is
            // stored as a file.
            cli.Write(QStringLiteral("a.txt"), exported.Out.toUtf8());
            cli.Write(QStringLiteral("b.apf"), QByteArray(4828, '\0'));
            QCOMPARE(cli.Run({"import", "b.apf", "a.txt"}, false).Status, 0);
            QCOMPARE(cli.Read(QStringLiteral("b.apf")), image);
            // The target is zeroed again, otherwise the import from standard input would find the
            // bytes of the import before it and pass without writing anything.
            cli.Write(QStringLiteral("b.apf"), QByteArray(4828, '\0'));
            QCOMPARE(cli.RunWithInput(exported.Out.toUtf8(), {"import", "b.apf", "-"}).Status, 0);
            QCOMPARE(cli.Read(QStringLiteral("b.apf")), image);
        }
        // Depends on the loop above: a.apf still holds the last random image, whose DRC block
        // matches no preset.
        QVERIFY(cli.Run({QStringLiteral("export"), QStringLiteral("a.apf")})
                    .Out.contains(QStringLiteral("DRC.main =  # нет совпадающего пресета\n")));
        // Now the block equals preset 00000002, and the comment names it by identifier and
        // caption.
        cli.Write(QStringLiteral("a.apf"), Profile());
        QVERIFY(cli.Run({QStringLiteral("export"), QStringLiteral("a.apf")})
                    .Out.contains(QStringLiteral("DRC.main =  # 00000002 \"Громко\"\n")));
    }

    // A short text is a patch: only the bytes it names change.
    void importedPatchChangesOnlyItsBytes() {
        // Also shows that a line starting with # is skipped and that lower-case digits are taken.
        Cli cli;
        cli.Write(QStringLiteral("voice.apf"), Pattern());
        cli.Write(QStringLiteral("patch.txt"), "tembrel profile text 1\n# louder\nRXVOL1 = 0A\nABL.AUXO1.GAIN = 1f\n");
        QCOMPARE(cli.Run({"import", "voice.apf", "patch.txt"}, false).Status, 0);
        QByteArray expected = Pattern();
        // RXVOL1 becomes 0x0A and ABL.AUXO1.GAIN, at 0x0B20, becomes 0x1F. All other bytes must
        // still be those of the pattern.
        expected[0x0AF8] = 0x0A;
        expected[0x0B20] = 0x1F;
        QCOMPARE(cli.Read(QStringLiteral("voice.apf")), expected);
    }

    // A wrong text, or a file an editor holds, changes nothing; the error
    // names the line and what is wrong.
    void importErrors_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("message");
        const QByteArray head = "tembrel profile text 1\n";
        QTest::newRow("unknown name") << head + "RXVOL1 = 01\nRXVOL9 = 05\n"
                                      << "Файл \"patch.txt\", строка 3: неизвестное имя \"RXVOL9\".";
        // A text wants the exact number of digits, 2 for one byte, where the set command takes one
        // or two.
        QTest::newRow("value of the wrong length")
            << head + "RXVOL1 = 0101\n"
            << "Файл \"patch.txt\", строка 2: значению RXVOL1 нужно цифр: 2, дано: 4.";
        QTest::newRow("a name twice") << head + "RXVOL1 = 01\nRXVOL1 = 02\n"
                                      << "Файл \"patch.txt\", строка 3: имя RXVOL1 указано дважды.";
        // Qt Test stores a bare literal as a QString, which would not fit the QByteArray column,
        // hence the explicit type. The other rows get it from head.
        QTest::newRow("no format line")
            << QByteArray("RXVOL1 = 01\n")
            << "Файл \"patch.txt\", строка 1: первой строкой должна быть строка формата \"tembrel profile text 1\".";
        // A length of 4830 is 2 bytes more than the image of 4828, so the tail must have 2 bytes;
        // 01 is only one. The error is reported on the line of the tail, not on that of the
        // length.
        QTest::newRow("tail the length disagrees with")
            << head + "length = 4830\ntail = 01\n"
            << "Файл \"patch.txt\", строка 3: по length = 4830 значению tail нужно байт: 2, дано: 1.";
        // The name is quoted in the error with its escape and bell characters spelt out as \x1B
        // and \x07, so that printing the message does not act on a terminal.
        QTest::newRow("control characters in a name")
            << head + "\x1B[2J\x1B]0;title\x07 = 01\n"
            << "Файл \"patch.txt\", строка 2: неизвестное имя \"\\x1B[2J\\x1B]0;title\\x07\".";
    }
    // One text file name serves all rows, as the expected messages contain "patch.txt".
    void importErrors() {
        QFETCH(QByteArray, text);
        QFETCH(QString, message);
        Cli cli;
        cli.Write(QStringLiteral("voice.apf"), Pattern());
        cli.Write(QStringLiteral("patch.txt"), text);
        const Result result = cli.Run({"import", "voice.apf", "patch.txt"}, false);
        QCOMPARE(result.Status, 2);
        QCOMPARE(result.Err, QStringLiteral("tembrel-cli: ") + message + QLatin1Char('\n'));
        QCOMPARE(cli.Read(QStringLiteral("voice.apf")), Pattern());
    }
    // A text that an editor began with a UTF-8 byte order mark imports as any other.
    void importAcceptsAByteOrderMark() {
        Cli cli;
        cli.Write(QStringLiteral("voice.apf"), Pattern());
        // The three bytes EF BB BF are the mark. The lines also end in CR LF, so a carriage return
        // must not be counted as part of a value or of the format line.
        cli.Write(QStringLiteral("patch.txt"), "\xEF\xBB\xBFtembrel profile text 1\r\nRXVOL1 = 0A\r\n");
        const Result result = cli.Run({"import", "voice.apf", "patch.txt"}, false);
        // The error text is compared before the status: a failed QCOMPARE ends the test, and this
        // one prints the reason for the refusal.
        QCOMPARE(result.Err, QString());
        QCOMPARE(result.Status, 0);
        QByteArray expected = Pattern();
        expected[0x0AF8] = 0x0A;
        QCOMPARE(cli.Read(QStringLiteral("voice.apf")), expected);
    }

    // The text is a valid one, so the held file is the only thing that can stop the import.
    void importRefusesAFileTheEditorHolds() {
        Cli cli;
        cli.Write(QStringLiteral("held.apf"), Pattern());
        cli.Write(QStringLiteral("patch.txt"), "tembrel profile text 1\nRXVOL1 = 01\n");
        // Must outlive the run of the tool and the last comparison, as in fileErrors.
        ProfileFile editor;
        QCOMPARE(editor.Open(AppFolder::Native(cli.Path(QStringLiteral("held.apf"))), ProfileOpenMode::OpenOrCreate),
                 std::error_code());
        const Result result = cli.Run({"import", "held.apf", "patch.txt"}, false);
        QCOMPARE(result.Status, 2);
        QCOMPARE(result.Err, QStringLiteral("tembrel-cli: Не удалось изменить файл \"held.apf\": файл открыт другой "
                                            "программой.\n"));
        QCOMPARE(cli.Read(QStringLiteral("held.apf")), Pattern());
    }

    // Walks through the three results of diff: equal files, files that differ and a file that
    // cannot be read.
    void diffListsEveryDifference() {
        Cli cli;
        cli.Write(QStringLiteral("a.apf"), Profile());
        cli.Write(QStringLiteral("same.apf"), Profile());
        QByteArray other = Profile();
        // Each change below is there for one line of the expected output, so the two have to be
        // edited together.
        other[0x0AF8] = 0x03;                                              // RXVOL1
        other[0x0B15] = 0x44;                                              // MUX.MUX1.ADD
        // One byte goes from 0x22 to 0x11. That is enough to lose the match with preset 00000002,
        // and it gives a count of 1.
        other[int(Drc.MainOffset)] = 0x11;                                 // DRC: matches no preset any more
        // Inverting a byte makes it differ whatever its value was. Two neighbours in the
        // additional part are changed and the main part is not, so the count of 2 has to come from
        // the additional part.
        other[int(AcTx8.AddOffset)] = char(~other[int(AcTx8.AddOffset)]);  // AC_TX_8: its additional part
        other[int(AcTx8.AddOffset + 1)] = char(~other[int(AcTx8.AddOffset + 1)]);
        cli.Write(QStringLiteral("b.apf"), other);

        Result result = cli.Run({QStringLiteral("diff"), QStringLiteral("a.apf"), QStringLiteral("same.apf")});
        // Equal profiles give status 0 and no output at all, so a script can test either.
        QCOMPARE(result.Status, 0);
        QCOMPARE(result.Out, QString());

        result = cli.Run({QStringLiteral("diff"), QStringLiteral("a.apf"), QStringLiteral("b.apf")});
        // A difference is status 1, apart from the 2 of an error.
        QCOMPARE(result.Status, 1);
        // Fields come first, then routing cells, then blocks. A block is listed even when neither
        // side matches a preset, with the number of differing bytes. The old value of MUX.MUX1.ADD
        // is taken from the profile itself; quint8 keeps a byte above 0x7F from turning into a
        // negative number.
        QCOMPARE(result.Out,
                 QStringLiteral("RXVOL1: 07 -> 03\n"
                                "MUX.MUX1.ADD: %1 -> 44\n"
                                "AC_TX_8: нет совпадающего пресета -> нет совпадающего пресета, "
                                "различаются байт: 2\n"
                                "DRC: 00000002 \"Громко\" -> нет совпадающего пресета, различаются байт: 1\n")
                     .arg(QString::number(quint8(Profile()[0x0B15]), 16).toUpper()));

        result = cli.Run(
            {QStringLiteral("diff"), QStringLiteral("a.apf"), QStringLiteral("b.apf"), QStringLiteral("--json")});
        QCOMPARE(result.Status, 1);
        // The same differences sorted into three arrays: one field, one routing cell and two
        // blocks.
        const QJsonObject diff = JsonOf(result.Out);
        const QJsonArray fields = diff.value(QStringLiteral("fields")).toArray();
        QCOMPARE(fields.size(), 1);
        QCOMPARE(fields[0].toObject().value(QStringLiteral("name")).toString(), QStringLiteral("RXVOL1"));
        QCOMPARE(fields[0].toObject().value(QStringLiteral("b")).toInt(), 3);
        QCOMPARE(diff.value(QStringLiteral("routing")).toArray().size(), 1);
        const QJsonArray blocks = diff.value(QStringLiteral("blocks")).toArray();
        QCOMPARE(blocks.size(), 2);
        // Index 1, because AC_TX_8 comes before DRC, as in the plain output.
        const QJsonObject drc = blocks[1].toObject();
        QCOMPARE(drc.value(QStringLiteral("name")).toString(), QStringLiteral("DRC"));
        QCOMPARE(drc.value(QStringLiteral("a")).toObject().value(QStringLiteral("id")).toString(),
                 QStringLiteral("00000002"));
        // An explicit null stands for "no matching preset" on that side; a missing key would not
        // pass isNull().
        QVERIFY(drc.value(QStringLiteral("b")).isNull());
        QCOMPARE(drc.value(QStringLiteral("bytes")).toInt(), 1);

        // A file that cannot be read must not look like a difference, so the status is 2 and not
        // 1.
        result = cli.Run({QStringLiteral("diff"), QStringLiteral("a.apf"), QStringLiteral("missing.apf")});
        QCOMPARE(result.Status, 2);
    }

    // Without a category the command lists the categories with their counts; with one it lists
    // that category's presets. Both forms are checked as text and as JSON.
    void presetsListsCategoriesAndPresets() {
        Cli cli;
        Result result = cli.Run({QStringLiteral("presets")});
        QCOMPARE(result.Status, 0);
        // The line feeds on both sides tie the match to a whole line, so a longer category name
        // ending in DRC or a count such as 30 would not pass.
        QVERIFY(result.Out.contains(QStringLiteral("\nDRC: 3\n")));
        QVERIFY(result.Out.startsWith(QStringLiteral("AC_TX_8: 0\n")));
        result = cli.Run({QStringLiteral("presets"), QStringLiteral("DRC")});
        // A record is identifier, caption and note with tabs between them. An empty note still
        // leaves its tab, so each line splits into three fields.
        QCOMPARE(result.Out, QStringLiteral("00000001\tТихо\tпервая строка\n00000002\tГромко\t\n00000003\tТихо\t\n"));
        result = cli.Run({QStringLiteral("presets"), QStringLiteral("--json")});
        const QJsonArray categories = JsonOf(result.Out).value(QStringLiteral("categories")).toArray();
        QCOMPARE(categories.size(), BlockKindCount);
        // The order of categories is part of what is checked: AC_TX_8 is first and DRC is at index
        // 8.
        QCOMPARE(categories[8].toObject().value(QStringLiteral("name")).toString(), QStringLiteral("DRC"));
        QCOMPARE(categories[8].toObject().value(QStringLiteral("count")).toInt(), 3);
        result = cli.Run({QStringLiteral("presets"), QStringLiteral("DRC"), QStringLiteral("--json")});
        const QJsonArray presets = JsonOf(result.Out).value(QStringLiteral("presets")).toArray();
        QCOMPARE(presets.size(), 3);
        QCOMPARE(presets[0].toObject().value(QStringLiteral("note")).toString(), QStringLiteral("первая строка"));
    }

    // Follows a new preset from the profile's block to the library file and back to a dump that
    // recognises it. The two options are given in both forms, with the value as the next argument
    // and after an equals sign.
    void presetAddStoresTheBlock() {
        Cli cli;
        QByteArray profile = Pattern();
        cli.Write(QStringLiteral("voice.apf"), profile);
        const Result result =
            cli.Run({QStringLiteral("preset-add"), QStringLiteral("voice.apf"), QStringLiteral("DRC"),
                     QStringLiteral("--caption"), QStringLiteral("Салон"), QStringLiteral("--note=с")});
        QCOMPARE(result.Status, 0);
        // The library already has 00000001 to 00000003, so the new preset is 00000004. The
        // identifier alone is printed, ready for a script to pass on to apply.
        QCOMPARE(result.Out, QStringLiteral("00000004\n"));
        // EncodeBlock works on an image, so the bytes are copied into one first. std::copy checks
        // no bounds: the pattern must not be longer than the image.
        ProfileImage image{};
        std::copy(profile.begin(), profile.end(), image.begin());
        // The library file is in Windows-1251, one byte for each Cyrillic letter: the five letters
        // of the caption are D1 E0 EB EE ED, and the note is F1. Lines end in CR LF.
        const QByteArray section = "[00000004]\r\nCaption=\xD1\xE0\xEB\xEE\xED\r\nNote=\xF1\r\nData=" +
                                   QByteArray::fromStdString(EncodeBlock(image, BlockKind::DRC).MainHex) + "\r\n";
        // The new section has to be the end of the file, after the presets that were there.
        QVERIFY(cli.Read(QStringLiteral("Presets/DRC.ini")).endsWith(section));
        // The block now matches the stored preset.
        QVERIFY(cli.Run({QStringLiteral("dump"), QStringLiteral("voice.apf")})
                    .Out.contains(QStringLiteral("DRC: 00000004 \"Салон\"")));
        // Blank as the editor sees it: nothing above the space.
        for (const QString& blank : {QStringLiteral("  "), QStringLiteral("\t\x01\x1F")})
            QCOMPARE(cli.Run({QStringLiteral("preset-add"), QStringLiteral("voice.apf"), QStringLiteral("DRC"),
                              QStringLiteral("--caption"), blank})
                         .Err,
                     QStringLiteral("tembrel-cli: Не заполнено наименование пресета.\n"));
    }

    // The preset is saved before the output fails: the message says so and
    // names it, so that a retry does not add it twice.
    // A preset folder named by hand must be a folder that is there: nothing
    // is read as an empty library, and nothing is created.
    void presetsFolderMustExist_data() {
        // Three ways for the folder to be wrong. "voice.apf" exists, as the test body writes it,
        // so that row tests for a file in the folder's place; nothing creates "missing".
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << ""
                               << "Параметру --presets нужно имя папки.";
        QTest::newRow("a file") << "voice.apf"
                                << "\"voice.apf\" не является папкой.";
        QTest::newRow("missing") << "missing"
                                 << "Папка пресетов \"missing\" не найдена.";
    }
    void presetsFolderMustExist() {
        QFETCH(QString, folder);
        QFETCH(QString, message);
        Cli cli;
        cli.Write(QStringLiteral("voice.apf"), Pattern());
        // Apart from the folder these commands are complete and valid, so the folder is the only
        // thing left to refuse. apply and preset-add are among them because they would otherwise
        // write.
        const QList<QStringList> commands{{"dump", "voice.apf"},
                                          {"presets"},
                                          {"apply", "voice.apf", "DRC", "00000001"},
                                          {"diff", "voice.apf", "voice.apf"},
                                          {"preset-add", "voice.apf", "DRC", "--caption", "x"}};
        for (const QStringList& command : commands) {
            // The message is the same whatever the command, so one expected text serves the whole
            // list.
            const Result result = cli.Run(command + QStringList{"--presets", folder}, false);
            QCOMPARE(result.Status, 2);
            QCOMPARE(result.Err, QStringLiteral("tembrel-cli: ") + message + QLatin1Char('\n'));
        }
        QCOMPARE(cli.Read(QStringLiteral("voice.apf")), Pattern());
        QVERIFY(!QFileInfo::exists(cli.Path(QStringLiteral("missing"))));
        // With an empty folder name a library path could come down to a bare "DRC.ini" in the
        // working folder; none may appear there.
        QVERIFY(!QFileInfo::exists(cli.Path(QStringLiteral("DRC.ini"))));
    }

    // A category file that cannot be read is named with the reason.
    void unreadablePresetLibrary() {
        Cli cli;
        cli.Write(QStringLiteral("voice.apf"), Pattern());
        // Making a folder where the category file belongs gives a file that cannot be read without
        // touching permissions.
        QVERIFY(QDir().mkpath(cli.Path(QStringLiteral("Presets/NoiseReduction.ini"))));
        const Result result = cli.Run({QStringLiteral("dump"), QStringLiteral("voice.apf")});
        QCOMPARE(result.Status, 2);
        // The path in the message is the full one, so the user can find the file.
        QCOMPARE(result.Err, QStringLiteral("tembrel-cli: Не удалось прочитать файл \"%1\": по этому пути находится "
                                            "папка.\n")
                                 .arg(cli.Path(QStringLiteral("Presets/NoiseReduction.ini"))));
        // One unreadable category stops the dump before its first line. A partial dump could pass
        // for a complete one in a script.
        QCOMPARE(result.Out, QString());
    }

    // Both streams are given in full for every row, so a message that moves to the other stream,
    // or an extra line, is an error as well.
    void usage_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        // The version macro has to expand to a string literal, since it is joined to its
        // neighbours at compile time.
        QTest::newRow("version") << QStringList{"--version"} << 0 << "tembrel-cli " TEMBREL_TEST_VERSION "\n"
                                 << "";
        QTest::newRow("no command") << QStringList{} << 2 << ""
                                    << "tembrel-cli: Не указана команда. Список команд: tembrel-cli --help.\n";
        QTest::newRow("unknown command") << QStringList{"show"} << 2 << ""
                                         << "tembrel-cli: Неизвестная команда \"show\". Список команд: tembrel-cli "
                                            "--help.\n";
        // No test file a.apf is written and X is no field name, yet the option is what is
        // reported: the command line is judged before any file is opened.
        QTest::newRow("option the command lacks") << QStringList{"set", "a.apf", "X=1", "--json"} << 2 << ""
                                                  << "tembrel-cli: Команда set не знает параметра \"--json\".\n";
        QTest::newRow("missing operand") << QStringList{"diff", "a.apf"} << 2 << ""
                                         << "tembrel-cli: Команде diff нужны: два файла профилей.\n";
        // --presets is the last argument here, so there is nothing left for it to take as its
        // value.
        QTest::newRow("option without value") << QStringList{"dump", "a.apf", "--presets"} << 2 << ""
                                              << "tembrel-cli: Параметру --presets нужно значение.\n";
        // Anything that starts with a minus, "-" aside, is an option: one the
        // program does not know is named, before the command or after it.
        QTest::newRow("unknown short option") << QStringList{"dump", "a.apf", "-x"} << 2 << ""
                                              << "tembrel-cli: Неизвестный параметр \"-x\". Параметры команды: "
                                                 "tembrel-cli help dump.\n";
        // The error names the option without its value, "--force" and not "--force=yes", and
        // points to the help of the command although the option stands before it.
        QTest::newRow("unknown option before the command")
            << QStringList{"--force=yes", "set", "a.apf", "X=1"} << 2 << ""
            << "tembrel-cli: Неизвестный параметр \"--force\". Параметры команды: tembrel-cli help set.\n";
        // With no command to point to, the hint falls back to the general list.
        QTest::newRow("unknown option, no command") << QStringList{"-x"} << 2 << ""
                                                    << "tembrel-cli: Неизвестный параметр \"-x\". Список команд: "
                                                       "tembrel-cli --help.\n";
        QTest::newRow("option before a command that lacks it")
            << QStringList{"--json", "set", "a.apf", "X=1"} << 2 << ""
            << "tembrel-cli: Команда set не знает параметра \"--json\".\n";
        // DIR is taken as the value of --presets. Were it read as a command, the message would be
        // about an unknown command.
        QTest::newRow("options but no command") << QStringList{"--presets", "DIR"} << 2 << ""
                                                << "tembrel-cli: Не указана команда. Список команд: tembrel-cli "
                                                   "--help.\n";
        // The name gets as far as opening the file, which shows that it was not treated as an
        // option.
        QTest::newRow("after --, a minus starts an operand")
            << QStringList{"set", "--", "-x.apf", "RXVOL1=01"} << 2 << ""
            << "tembrel-cli: Не удалось изменить файл \"-x.apf\": файл или папка не найдены.\n";
        QTest::newRow("help of an unknown command") << QStringList{"help", "show"} << 2 << ""
                                                    << "tembrel-cli: Неизвестная команда \"show\". Список команд: "
                                                       "tembrel-cli --help.\n";
        QTest::newRow("--help of an unknown command") << QStringList{"--help", "show"} << 2 << ""
                                                      << "tembrel-cli: Неизвестная команда \"show\". Список "
                                                         "команд: tembrel-cli --help.\n";
    }
    // Each row starts with a new Cli and writes no files, so messages about a file can only be
    // about one that is missing.
    void usage() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        const Result result = Cli().Run(arguments, false);
        QCOMPARE(result.Status, status);
        QCOMPARE(result.Out, out);
        QCOMPARE(result.Err, err);
    }

    // "help" alone is --help; every line of every help fits in 80 columns,
    // counted in characters, as the texts are Russian.
    void helpListsTheCommands() {
        const Result result = Cli().Run({QStringLiteral("--help")}, false);
        QCOMPARE(result.Status, 0);
        for (const char* command : {"dump", "set", "apply", "diff", "presets", "preset-add", "export", "import"}) {
            // The space after the name makes it a whole word, so a command cannot be found by the
            // start of a longer name.
            QVERIFY(result.Out.contains(QStringLiteral("tembrel-cli ") + QLatin1String(command) + QLatin1Char(' ')));
            const Result own = Cli().Run({QStringLiteral("help"), QLatin1String(command)}, false);
            QCOMPARE(own.Status, 0);
            // QString counts UTF-16 units, one for each Cyrillic letter, where the UTF-8 output
            // has two bytes.
            for (const QString& line : own.Out.split(QLatin1Char('\n')))
                QVERIFY2(line.size() <= 80, qPrintable(line));
        }
        for (const QString& line : result.Out.split(QLatin1Char('\n'))) QVERIFY2(line.size() <= 80, qPrintable(line));
        QCOMPARE(Cli().Run({QStringLiteral("help")}, false).Out, result.Out);
    }

    // "-" is standard input for the commands that only read a profile; a
    // command that changes the profile refuses it.
    void profilesFromStandardInputAndPipes() {
        // Compares a dump from standard input with one from a file, then goes through the uses of
        // "-" that are refused.
        Cli cli;
        cli.Write(QStringLiteral("voice.apf"), Profile());
        cli.Write(QStringLiteral("other.apf"), Pattern());
        const Result fromFile = cli.Run({"dump", "voice.apf"});
        const Result fromInput = cli.RunWithInput(Profile(), {"dump", "-", "--presets", cli.Presets()});
        QCOMPARE(fromInput.Status, 0);
        // The plain dump does not name its source, so the two outputs can be equal to the last
        // character.
        QCOMPARE(fromInput.Out, fromFile.Out);
        // Standard input can be read to its end only once, so it cannot serve both sides of a
        // diff.
        QCOMPARE(cli.RunWithInput(Profile(), {"diff", "-", "-"}).Err,
                 QStringLiteral("tembrel-cli: Стандартный ввод можно указать только для одного из двух профилей.\n"));
        // In the last row "-" is the profile to be changed. As the second operand of import it is
        // the text to read, and that is allowed.
        for (const QStringList& command : QList<QStringList>{{"set", "-", "RXVOL1=01"},
                                                             {"apply", "-", "DRC", "00000001"},
                                                             {"preset-add", "-", "DRC", "--caption", "x"},
                                                             {"import", "-", "voice.apf"}}) {
            const Result refused = cli.RunWithInput(Profile(), command);
            QCOMPARE(refused.Status, 2);
            QCOMPARE(refused.Err, "tembrel-cli: Команда " + command.first() +
                                      " меняет файл профиля: стандартный ввод ей не подходит.\n");
        }
    }

    // Every input of a profile or a text stops at one limit with one
    // message; a file past it is refused unread.
    void inputsStopAtOneLimit_data() {
        // Rows for standard input carry the data themselves; rows for files have an empty input
        // and use huge.apf, which the test body makes.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("inputName");
        // One byte above 16 MiB, 16777217 in all: the smallest input that has to be refused.
        const QByteArray tooLong(16 * 1024 * 1024 + 1, 'y');
        QTest::newRow("dump -") << QStringList{"dump", "-", "--presets", "Presets"} << tooLong << "стандартный ввод";
        QTest::newRow("diff -") << QStringList{"diff", "voice.apf", "-", "--presets", "Presets"} << tooLong
                                << "стандартный ввод";
        QTest::newRow("import -") << QStringList{"import", "voice.apf", "-"} << tooLong << "стандартный ввод";
        QTest::newRow("export") << QStringList{"export", "huge.apf", "--presets", "Presets"} << QByteArray()
                                << "файл \"huge.apf\"";
        QTest::newRow("import of a file") << QStringList{"import", "voice.apf", "huge.apf"} << QByteArray()
                                          << "файл \"huge.apf\"";
    }
    void inputsStopAtOneLimit() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        QFETCH(QString, inputName);
        Cli cli;
        cli.Write(QStringLiteral("voice.apf"), Pattern());
        {
            // The inner block closes the file before the tool opens it. resize() sets the length
            // to 17 MiB without the test having to supply the bytes; the cast comes before the
            // shift so that the product is 64 bits wide.
            QFile huge(cli.Path(QStringLiteral("huge.apf")));
            QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(qint64(17) << 20));
        }
        const Result result = cli.RunWithInput(input, arguments);
        QCOMPARE(result.Err, "tembrel-cli: Не удалось прочитать " + inputName +
                                 ": больше 16 МиБ — столько не занимают ни профиль, ни его текст.\n");
        QCOMPARE(result.Status, 2);
        QCOMPARE(result.Out, QString());
        // The import rows name voice.apf as their target: a text that is refused must leave it as
        // it was.
        QCOMPARE(cli.Read(QStringLiteral("voice.apf")), Pattern());
    }

    // Each command that reads a profile says, in dump's words, when the file
    // is shorter or longer than an image: those that change it too.
    void shortAndLongProfilesAreRemarkedOn_data() {
        // Five commands in two sizes give ten rows. The file of 100 bytes is 4728 short of an
        // image, the one of 5000 has 172 to spare.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("remark");
        const QString shorter = QStringLiteral("короче 4828 байт (100 байт): недостающие байты считаются нулевыми");
        const QString longer = QStringLiteral("длиннее 4828 байт (5000 байт): лишние байты не учитываются");
        const QList<QStringList> commands{{"dump", "p.apf", "--presets", "Presets"},
                                          {"set", "p.apf", "RXVOL1=01"},
                                          {"apply", "p.apf", "DRC", "00000001", "--presets", "Presets"},
                                          {"import", "p.apf", "patch.txt"},
                                          {"preset-add", "p.apf", "DRC", "--caption", "x", "--presets", "Presets"}};
        // The row's name is built from the command, so a failure tells which command and which
        // size it was.
        for (const QStringList& command : commands) {
            QTest::newRow(qPrintable(command.first() + QStringLiteral(", short"))) << command << 100 << shorter;
            QTest::newRow(qPrintable(command.first() + QStringLiteral(", long"))) << command << 5000 << longer;
        }
    }
    void shortAndLongProfilesAreRemarkedOn() {
        QFETCH(QStringList, arguments);
        QFETCH(int, size);
        QFETCH(QString, remark);
        Cli cli;
        cli.Write(QStringLiteral("p.apf"), Pattern(size));
        // Only import reads the text, but it is written for all rows to keep the body the same.
        cli.Write(QStringLiteral("patch.txt"), "tembrel profile text 1\nRXVOL1 = 01\n");
        const Result result = cli.Run(arguments, false);
        // The whole error stream is compared, so the remark must appear exactly once and alone.
        // Status 0 below shows that the command still did its work.
        QCOMPARE(result.Err, "Файл \"p.apf\" " + remark + ".\n");
        QCOMPARE(result.Status, 0);
    }

    // Names of files, presets and values in an error are written with their
    // control characters escaped: no argument and no text sends a terminal
    // an escape sequence.
    void errorMessagesEscapeControlCharacters_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
#ifdef _WIN32
        const QString noSuchFile = "недопустимое имя файла";  // Windows takes no control character in a name
#else
        // Here a file name may contain these characters, so the file is simply not found.
        const QString noSuchFile = "файл или папка не найдены";
#endif
        // The name has an escape character and a line feed; unescaped, the second would also split
        // the message into two lines.
        QTest::newRow("a missing file") << QStringList{"dump", "a\x1B[31m\n.apf", "--presets", "Presets"}
                                        << "Не удалось прочитать файл \"a\\x1B[31m\\x0A.apf\": " + noSuchFile + ".";
        QTest::newRow("a preset") << QStringList{"apply", "voice.apf", "DRC", "\x1B]0;title\x07", "--presets", "Presets"}
                                  << "В категории DRC нет пресета \"\\x1B]0;title\\x07\".";
        QTest::newRow("a name in a text") << QStringList{"import", "voice.apf", "patch.txt"}
                                          << "Файл \"patch.txt\", строка 2: неизвестное имя \"\\x1B[2J\".";
    }
    void errorMessagesEscapeControlCharacters() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        Cli cli;
        cli.Write(QStringLiteral("voice.apf"), Pattern());
        cli.Write(QStringLiteral("patch.txt"), "tembrel profile text 1\n\x1B[2J = 01\n");
        const Result result = cli.Run(arguments, false);
        QCOMPARE(result.Status, 2);
        QCOMPARE(result.Err, "tembrel-cli: " + message + "\n");
    }

    // A caption with a tab, a backslash, a quote and a control character
    // keeps its record on one line, its fields apart.
    void captionsAreEscapedInPlainText() {
        Cli cli;
        // Replaces the stock DRC library with a single preset. Its data is all zeros, two digits
        // for each byte of the main part, to match the zeroed profile further down.
        cli.Write(QStringLiteral("Presets/DRC.ini"), "[00000001]\r\nCaption=a\tb\\c\"d\x01\r\nNote=n\r\nData=" +
                                                         QByteArray(2 * int(Drc.MainSize), '0') + "\r\n");
        const Result listed = cli.Run({"presets", "DRC"});
        QCOMPARE(listed.Status, 0);
        // The two real tabs separate the fields; the one inside the caption is written as a
        // backslash and a t, so splitting on tabs still gives three fields.
        QCOMPARE(listed.Out, QStringLiteral("00000001\ta\\tb\\\\c\\\"d\\x01\tn\n"));
        // A zeroed profile has a zeroed DRC block, which matches the preset above and brings its
        // caption into the dump.
        cli.Write(QStringLiteral("voice.apf"), QByteArray(4828, '\0'));
        // The dump puts the caption in quotes, so the quote inside it has to be escaped for its
        // end to be found.
        QVERIFY(
            cli.Run({"dump", "voice.apf"}).Out.contains(QStringLiteral("DRC: 00000001 \"a\\tb\\\\c\\\"d\\x01\"\n")));
    }

    // COMMAND --help and -h print that command's usage alone, wherever they
    // stand among its arguments, and read no file.
    void eachCommandHasItsHelp_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("usage");
        QTest::newRow("dump --help") << QStringList{"dump", "--help"}
                                     << "tembrel-cli dump PROFILE [--json] [--presets DIR]";
        // missing.apf does not exist: help is printed before any operand is looked at.
        QTest::newRow("dump -h after a file")
            << QStringList{"dump", "missing.apf", "-h"} << "tembrel-cli dump PROFILE [--json] [--presets DIR]";
        QTest::newRow("set -h") << QStringList{"set", "-h"} << "tembrel-cli set PROFILE NAME=HH [NAME=HH ...]";
        QTest::newRow("help dump") << QStringList{"help", "dump"}
                                   << "tembrel-cli dump PROFILE [--json] [--presets DIR]";
        QTest::newRow("--help dump") << QStringList{"--help", "dump"}
                                     << "tembrel-cli dump PROFILE [--json] [--presets DIR]";
        // Asking for help also wins over an unknown option, which would otherwise be an error.
        QTest::newRow("-h before a command with an unknown option")
            << QStringList{"-h", "-x", "export"} << "tembrel-cli export PROFILE [--presets DIR]";
    }
    void eachCommandHasItsHelp() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, usage);
        const Result result = Cli().Run(arguments, false);
        QCOMPARE(result.Status, 0);
        QCOMPARE(result.Err, QString());
        // The usage line is matched up to its line feed, so an option added to a command has to be
        // added to these rows.
        QVERIFY(result.Out.startsWith(QStringLiteral("Использование:\n  ") + usage + QLatin1Char('\n')));
        // The program's name followed by a space may occur once only: a second one would mean that
        // the usage of another command was printed too.
        QCOMPARE(result.Out.count(QStringLiteral("tembrel-cli ")), 1);
    }

    // Options before the command mean what they mean after it.
    void optionsMayStandBeforeTheCommand_data() {
        // Each row has one command line in two orders. The test compares the two runs with each
        // other, so no output is spelt out here.
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("dump") << QStringList{"--presets", "Presets", "dump", "voice.apf"}
                              << QStringList{"dump", "voice.apf", "--presets", "Presets"};
        // Also mixes the two ways of giving a value, --presets=Presets and --presets Presets.
        QTest::newRow("diff --json") << QStringList{"--json", "--presets=Presets", "diff", "voice.apf", "other.apf"}
                                     << QStringList{"diff", "voice.apf", "other.apf", "--json", "--presets", "Presets"};
        // The options stand on both sides of the command, and the category comes after all of
        // them.
        QTest::newRow("presets, around the command")
            << QStringList{"--json", "presets", "--presets", "Presets", "DRC"}
            << QStringList{"presets", "DRC", "--json", "--presets", "Presets"};
    }
    void optionsMayStandBeforeTheCommand() {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        Cli cli;
        cli.Write(QStringLiteral("voice.apf"), Profile());
        cli.Write(QStringLiteral("other.apf"), Pattern());
        const Result expected = cli.Run(after, false);
        // Without this check two runs that both failed with no output would count as equal.
        QVERIFY(!expected.Out.isEmpty());
        const Result result = cli.Run(before, false);
        // Compared with the other run and not with 0, because diff ends with 1 when the profiles
        // differ.
        QCOMPARE(result.Status, expected.Status);
        QCOMPARE(result.Err, QString());
        QCOMPARE(result.Out, expected.Out);
    }

};

// This main creates no application object, so a test here cannot rely on QCoreApplication. The
// .moc file is included because a class with Q_OBJECT is defined in a source file and not in a
// header.
QTEST_APPLESS_MAIN(TestCli)
#include "test_cli.moc"
