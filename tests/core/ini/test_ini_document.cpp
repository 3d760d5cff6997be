// The ini files: reading rules, edits that keep every other line byte for
// byte, and the two text encodings.
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "core/files/DataFileError.h"
#include "core/ini/IniDocument.h"
#include "core/ini/TextEncoding.h"
#include "core/presets/PresetFileReader.h"

using namespace tembrel;

Q_DECLARE_METATYPE(std::string)

namespace {

// Copies by explicit length, so a zero byte inside the data does not cut the text short.
std::string Std(const QByteArray& bytes) { return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())); }

// The bytes are copied, so the result stays valid after the temporary string that Serialize
// returns is gone. The length is passed for the same reason as in Std.
QByteArray Q(const std::string& bytes) { return QByteArray(bytes.data(), static_cast<int>(bytes.size())); }

// "Привет" in Windows-1251 and in UTF-8.
const QByteArray Privet1251("\xCF\xF0\xE8\xE2\xE5\xF2");
// Holds UTF-8 only while the compiler reads and stores narrow literals as UTF-8. The six letters
// then take twelve bytes here, against six bytes in Privet1251.
const char* const PrivetUtf8 = "Привет";

}  // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the rows for
// its namesake and runs before it. File contents go in as raw bytes through Parse. They come out
// either through Value, as UTF-8 whatever the encoding of the file, or through Serialize, as the
// bytes to be stored. Comparing bytes rather than decoded text is what makes a changed line end or
// blank visible.
class TestIniDocument : public QObject {
    Q_OBJECT

private slots:
    // When present is false the value column is not compared, so those rows leave it empty.
    void readsValues_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QByteArray>("value");
        // Both sections hold the same key with different values, so the value returned tells which
        // section was searched.
        const QByteArray twoSections("[One]\r\nKey=1\r\n[Two]\r\nKey=2\r\n");
        QTest::newRow("plain") << twoSections << QByteArray("Two") << QByteArray("Key") << true << QByteArray("2");
        QTest::newRow("names in other case") << twoSections << QByteArray("tWO") << QByteArray("KEY") << true
                                             << QByteArray("2");
        // The codes of @ (0x40) and ` (0x60) differ by 0x20, exactly as those of A and a do. A
        // comparison that merely sets that bit would wrongly find this section.
        QTest::newRow("only letters fold: @ is not `") << QByteArray("[S@]\r\nK=1\r\n") << QByteArray("s`")
                                                     << QByteArray("K") << false << QByteArray();
        QTest::newRow("missing key") << twoSections << QByteArray("One") << QByteArray("Other") << false
                                     << QByteArray();
        QTest::newRow("missing section") << twoSections << QByteArray("Three") << QByteArray("Key") << false
                                         << QByteArray();
        // Spaces and tabs go from around the brackets, inside them, around the key and around the
        // value. The blank between a and b is part of the value and stays.
        QTest::newRow("blanks around names and value")
            << QByteArray("  [ Sec ]  \r\n\t Key \t=  a b  \r\n") << QByteArray("Sec") << QByteArray("Key") << true
            << QByteArray("a b");
        // Blanks are trimmed outside the quotes before the quotes are removed, so quoting is how a
        // value keeps blanks at its ends.
        QTest::newRow("double quotes") << QByteArray("[S]\r\nK=\"  a  \"\r\n") << QByteArray("S") << QByteArray("K")
                                       << true << QByteArray("  a  ");
        QTest::newRow("single quotes") << QByteArray("[S]\r\nK='a'\r\n") << QByteArray("S") << QByteArray("K") << true
                                       << QByteArray("a");
        // Removing quotes until none are left would give a instead of "a".
        QTest::newRow("one pair of quotes only") << QByteArray("[S]\r\nK=\"\"a\"\"\r\n") << QByteArray("S")
                                                 << QByteArray("K") << true << QByteArray("\"a\"");
        QTest::newRow("quotes that do not match") << QByteArray("[S]\r\nK=\"a'\r\n") << QByteArray("S")
                                                  << QByteArray("K") << true << QByteArray("\"a'");
        // A line splits at its first equals sign: Data=a=b gives the key Data and the value a=b.
        QTest::newRow("equals sign in the value") << QByteArray("[S]\r\nData=a=b\r\n") << QByteArray("S")
                                                  << QByteArray("Data") << true << QByteArray("a=b");
        // K and k are the same key once case is folded, and the earlier line wins.
        QTest::newRow("first of two keys") << QByteArray("[S]\r\nK=1\r\nk=2\r\n") << QByteArray("S") << QByteArray("K")
                                           << true << QByteArray("1");
        // The search ends with the first section of that name. B exists only under the second
        // header, which differs in case alone, so it is not found.
        QTest::newRow("first of two sections") << QByteArray("[S]\r\nA=1\r\n[s]\r\nA=2\r\nB=3\r\n") << QByteArray("S")
                                               << QByteArray("B") << false << QByteArray();
        QTest::newRow("key before any section") << QByteArray("K=1\r\n[S]\r\n") << QByteArray("S") << QByteArray("K")
                                                << false << QByteArray();
        QTest::newRow("line without equals sign is no key")
            << QByteArray("[S]\r\nK\r\n") << QByteArray("S") << QByteArray("K") << false << QByteArray();
        // A lone CR must end a line. Otherwise the whole file would be one line and [T] would
        // never be seen as a header.
        QTest::newRow("bare CR line ends") << QByteArray("[S]\rA=1\r[T]\rB=2\r") << QByteArray("T")
                                           << QByteArray("B") << true << QByteArray("2");
        // Four lines with three kinds of ending, the last line having none. CRLF has to count as
        // one ending, not as two.
        QTest::newRow("CR, LF and CRLF in one file") << QByteArray("[S]\rA=1\n[T]\r\nB=2") << QByteArray("T")
                                                     << QByteArray("B") << true << QByteArray("2");
        // The key asked for includes the semicolon, so the row fails if the comment line is split
        // at its equals sign like any other.
        QTest::newRow("comment is no key") << QByteArray("[S]\r\n;K=1\r\n") << QByteArray("S") << QByteArray(";K")
                                           << false << QByteArray();
        QTest::newRow("line feeds only, no last line end")
            << QByteArray("[S]\nA=1\nB=2") << QByteArray("S") << QByteArray("B") << true << QByteArray("2");
        // A reader with a fixed buffer smaller than the value would return a shortened text here.
        QTest::newRow("value of 5000 characters is read whole")
            << QByteArray("[S]\r\nNote=" + QByteArray(5000, 'x') + "\r\n") << QByteArray("S") << QByteArray("Note")
            << true << QByteArray(5000, 'x');
        // The header holds Привет in Windows-1251 while the name asked for is UTF-8 in capitals.
        // Finding it takes both decoding of names and case folding beyond the Latin letters.
        QTest::newRow("Cyrillic section in other case")
            << QByteArray("[\xCF\xF0\xE8\xE2\xE5\xF2]\r\nK=1\r\n") << QByteArray("ПРИВЕТ") << QByteArray("K") << true
            << QByteArray("1");
        QTest::newRow("Windows-1251 value") << QByteArray("[S]\r\nCaption=" + Privet1251 + "\r\n") << QByteArray("S")
                                            << QByteArray("Caption") << true << QByteArray(PrivetUtf8);
        // The mark selects UTF-8 and must also be taken off the first line, or [S] would not start
        // with its bracket.
        QTest::newRow("UTF-8 value after a byte order mark")
            << QByteArray("\xEF\xBB\xBF[S]\r\nCaption=Привет\r\n") << QByteArray("S") << QByteArray("Caption") << true
            << QByteArray(PrivetUtf8);
    }

    void readsValues() {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, section);
        QFETCH(QByteArray, key);
        const IniDocument document = IniDocument::Parse(Std(file));
        QFETCH(bool, present);
        QFETCH(QByteArray, value);
        const std::optional<std::string> found = document.Value(Std(section), Std(key));
        QCOMPARE(found.has_value(), present);
        // The comparison above leaves the test on a mismatch, so found is empty here only in rows
        // that expect no value.
        if (found) QCOMPARE(Q(*found), value);
    }

    // The names must come back in file order and decoded to UTF-8: one Cyrillic section followed
    // by 0 to 2999 makes 3001, with 2999 last.
    void listsEverySection() {
        QByteArray file = "; head\r\n[\xCF\xF0\xE8\xE2\xE5\xF2]\r\n";
        for (int i = 0; i < 3000; ++i) file += "[" + QByteArray::number(i) + "]\r\nA=1\r\n";
        const std::vector<std::string> names = IniDocument::Parse(Std(file)).SectionNames();
        QCOMPARE(names.size(), std::size_t(3001));
        QCOMPARE(Q(names.front()), QByteArray(PrivetUtf8));
        QCOMPARE(Q(names.back()), QByteArray("2999"));
    }

    // One table serves both kinds of edit: a row with an empty key deletes the section, any other
    // row writes one value.
    void edits_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<QByteArray>("key");  // empty: delete the section
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QByteArray>("after");
        // The line "  B = 2 " is rewritten as B=9: the key keeps its spelling from the file
        // although b was asked for, and the blanks around it go. The B of section T must stay 3.
        QTest::newRow("value replaced in place")
            << QByteArray("; c\r\n[S]\r\nA=1\r\n  B = 2 \r\n\r\n[T]\r\nB=3\r\n") << QByteArray("s") << QByteArray("b")
            << QByteArray("9") << QByteArray("; c\r\n[S]\r\nA=1\r\nB=9\r\n\r\n[T]\r\nB=3\r\n");
        // The new line goes after the last line of the section that is not blank. The comment
        // counts as such a line, so B=2 follows "; x" and the two blank lines still separate it
        // from [T].
        QTest::newRow("missing key at the end of its section")
            << QByteArray("[S]\r\nA=1\r\n; x\r\n\r\n\r\n[T]\r\n") << QByteArray("S") << QByteArray("B")
            << QByteArray("2") << QByteArray("[S]\r\nA=1\r\n; x\r\nB=2\r\n\r\n\r\n[T]\r\n");
        // The header is the last line and has no line end, so it must get one before B=2 can
        // follow it.
        QTest::newRow("missing key in an empty last section")
            << QByteArray("[S]\r\nA=1\r\n[T]") << QByteArray("T") << QByteArray("B") << QByteArray("2")
            << QByteArray("[S]\r\nA=1\r\n[T]\r\nB=2\r\n");
        // The new header comes after the existing blank line, and no further blank line is added.
        QTest::newRow("missing section at the end of the file")
            << QByteArray("[S]\r\nA=1\r\n\r\n") << QByteArray("T") << QByteArray("B") << QByteArray("2")
            << QByteArray("[S]\r\nA=1\r\n\r\n[T]\r\nB=2\r\n");
        QTest::newRow("file without a last line end") << QByteArray("[S]\r\nA=1") << QByteArray("T")
                                                      << QByteArray("B") << QByteArray("2")
                                                      << QByteArray("[S]\r\nA=1\r\n[T]\r\nB=2\r\n");
        // There is no line whose ending could be copied, so CRLF is used.
        QTest::newRow("empty file") << QByteArray() << QByteArray("Common") << QByteArray("ShowHintWindow")
                                    << QByteArray("0") << QByteArray("[Common]\r\nShowHintWindow=0\r\n");
        QTest::newRow("line feed endings of other lines kept")
            << QByteArray("[S]\nA=1\nB=2\n") << QByteArray("S") << QByteArray("A") << QByteArray("7")
            << QByteArray("[S]\nA=7\nB=2\n");
        // The line A has no equals sign and so is not a key. It is neither replaced nor removed,
        // and A=1 is added below it.
        QTest::newRow("line without equals sign is kept, the key added")
            << QByteArray("[S]\r\nA\r\n") << QByteArray("S") << QByteArray("A") << QByteArray("1")
            << QByteArray("[S]\r\nA\r\nA=1\r\n");
        QTest::newRow("new lines in a CR file end in CR")
            << QByteArray("[S]\rA=1\r\r[U]\r") << QByteArray("S") << QByteArray("B") << QByteArray("2")
            << QByteArray("[S]\rA=1\rB=2\r\r[U]\r");
        // The first line ends in LF, so the added B=2 does too, although its neighbours in the
        // section end in CRLF.
        QTest::newRow("added key ends as the file's first line, not as its section's")
            << QByteArray("; h\n[S]\r\nA=1\r\n") << QByteArray("S") << QByteArray("B") << QByteArray("2")
            << QByteArray("; h\n[S]\r\nA=1\r\nB=2\n");
        // The line end that completes A=1 is LF as well, not just the ends of the two new lines.
        QTest::newRow("new section in an LF file ends in LF")
            << QByteArray("[S]\nA=1") << QByteArray("T") << QByteArray("B") << QByteArray("2")
            << QByteArray("[S]\nA=1\n[T]\nB=2\n");
        QTest::newRow("section deleted from a CR file") << QByteArray("[S]\rA=1\r[T]\rB=2\r") << QByteArray("S")
                                                        << QByteArray() << QByteArray() << QByteArray("[T]\rB=2\r");
        // Writing neither trims nor quotes. By the reading rules above, a fresh parse of this line
        // would give x without its blanks.
        QTest::newRow("value written as given, blanks included")
            << QByteArray("[S]\r\n") << QByteArray("S") << QByteArray("Caption") << QByteArray("  x  ")
            << QByteArray("[S]\r\nCaption=  x  \r\n");
        // Deletion runs from the header up to the next header, so the comment and the blank line
        // after [B] go with it, while the blank line before [B] belongs to [A] and stays.
        QTest::newRow("section deleted with all its lines")
            << QByteArray("[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n; b\r\n\r\n[C]\r\nz=3\r\n") << QByteArray("b") << QByteArray()
            << QByteArray() << QByteArray("[A]\r\nx=1\r\n\r\n[C]\r\nz=3\r\n");
        // Deleting differs from reading, which uses just the first section of a name: here both
        // [a] and [A] go, and [B] between them stays.
        QTest::newRow("every section of the name deleted")
            << QByteArray("[a]\r\n1=1\r\n[B]\r\n2=2\r\n[A]\r\n3=3\r\n") << QByteArray("A") << QByteArray() << QByteArray()
            << QByteArray("[B]\r\n2=2\r\n");
        QTest::newRow("only section deleted, head kept")
            << QByteArray("; head\r\n[S]\r\nA=1\r\n") << QByteArray("S") << QByteArray() << QByteArray()
            << QByteArray("; head\r\n");
        // The file must come back untouched, without even a line end added after A=1.
        QTest::newRow("missing section not deleted") << QByteArray("[S]\r\nA=1") << QByteArray("T") << QByteArray()
                                                     << QByteArray() << QByteArray("[S]\r\nA=1");
        // The UTF-8 value is stored one byte per character: Ё becomes A8 and № becomes B9. The
        // literal is split before the 1 because the escape would otherwise take that digit as part
        // of its number.
        QTest::newRow("Cyrillic value into Windows-1251")
            << QByteArray("[S]\r\n") << QByteArray("S") << QByteArray("Caption") << QByteArray("Ёлка №1")
            << QByteArray("[S]\r\nCaption=\xA8\xEB\xEA\xE0 \xB9" "1\r\n");
        // The character ☺ does not exist in Windows-1251, so this value can be stored only because
        // the byte order mark makes the file UTF-8.
        QTest::newRow("UTF-8 file stays UTF-8")
            << QByteArray("\xEF\xBB\xBF[S]\r\nA=1\r\n") << QByteArray("S") << QByteArray("Caption")
            << QByteArray("Ёлка ☺") << QByteArray("\xEF\xBB\xBF[S]\r\nA=1\r\nCaption=Ёлка ☺\r\n");
    }

    // Compares the whole serialized file rather than the edited value, so damage to any other line
    // fails the row too.
    void edits() {
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, section);
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, value);
        QFETCH(QByteArray, after);
        IniDocument document = IniDocument::Parse(Std(before));
        if (key.isEmpty())
            document.DeleteSection(Std(section));
        else
            document.WriteValue(Std(section), Std(key), Std(value));
        QCOMPARE(Q(document.Serialize()), after);
    }

    // Runs several edits on one document with mixed line ends, a stray line, a quoted value and no
    // final line end, to show that the edits do not disturb one another.
    void editsReadBackAndLeaveOtherLinesAlone() {
        const QByteArray original("\xEF\xBB\xBF; kept\r\nstray line\r\n[00000001]\r\nCaption=a\r\n\r\n"
                                  "[00000002]\nData=\"FF\"\n[00000003]\r\nCaption=c");
        IniDocument document = IniDocument::Parse(Std(original), "presets.ini");
        QCOMPARE(Q(document.Serialize()), original);  // nothing changed, nothing moved
        // Data exists, so it is replaced where it stands and keeps its LF, losing its quotes.
        // Caption and Unknown are new and are added after it in the order given, ending in CRLF
        // like the first line of the file.
        document.WriteValues("00000002", {{"Caption", "Второй"}, {"Data", "00"}, {"Unknown", ""}});
        QCOMPARE(Q(*document.Value("00000002", "Caption")), QByteArray("Второй"));
        QCOMPARE(Q(*document.Value("00000002", "Data")), QByteArray("00"));
        // A key with an empty value is still present; the dereference relies on Value not
        // returning an empty optional for it.
        QCOMPARE(Q(*document.Value("00000002", "Unknown")), QByteArray());
        QCOMPARE(Q(*document.Value("00000003", "Caption")), QByteArray("c"));
        // The section goes with its trailing blank line, which is why [00000002] directly follows
        // the stray line in the expected text.
        QVERIFY(document.DeleteSection("00000001"));
        QCOMPARE(Q(document.Serialize()),
                 QByteArray("\xEF\xBB\xBF; kept\r\nstray line\r\n[00000002]\nData=00\nCaption=Второй\r\nUnknown=\r\n"
                            "[00000003]\r\nCaption=c"));
    }

    // A file reads as the same sections and writes back byte for byte
    // whatever its line ends; an edit changes the one line it concerns.
    void lineEndsRoundTrip_data() {
        QTest::addColumn<QByteArray>("lineEnd");
        QTest::newRow("CRLF") << QByteArray("\r\n");
        QTest::newRow("LF") << QByteArray("\n");
        QTest::newRow("CR") << QByteArray("\r");
    }

    // Checks an unedited round trip first, then a single edit, then that the edited text parses
    // and serializes to itself.
    void lineEndsRoundTrip() {
        QFETCH(QByteArray, lineEnd);
        QByteArray file = "; head" + lineEnd + lineEnd;
        for (const char* id : {"00000001", "00000002", "00000003"})
            file += "[" + QByteArray(id) + "]" + lineEnd + "Caption=c" + id + lineEnd + "Data=00" + lineEnd;
        IniDocument document = IniDocument::Parse(Std(file));
        QCOMPARE(Q(document.Serialize()), file);
        QCOMPARE(document.SectionNames().size(), std::size_t(3));
        QCOMPARE(Q(*document.Value("00000003", "Caption")), QByteArray("c00000003"));
        document.WriteValue("00000002", "Data", "FF");
        QByteArray expected = file;
        // Data=00 occurs in three sections. The search text therefore starts at the header of the
        // second one, so that the replacement hits that section alone.
        expected.replace("[00000002]" + lineEnd + "Caption=c00000002" + lineEnd + "Data=00",
                         "[00000002]" + lineEnd + "Caption=c00000002" + lineEnd + "Data=FF");
        QCOMPARE(Q(document.Serialize()), expected);
        QCOMPARE(Q(IniDocument::Parse(document.Serialize()).Serialize()), expected);
    }

    // Each text is written to a new document, serialized, parsed again and read back, so encoding
    // and decoding are both exercised.
    void windows1251RoundTrip() {
        const char* const texts[] = {"Громкий звук в салоне, ЁЖИК ёжик", "№ « » — … € ™ Ђ ђ Ї ї Ґ ґ", "plain"};
        for (const char* text : texts) {
            // An empty text has no byte order mark, so the document works in Windows-1251.
            IniDocument document = IniDocument::Parse(std::string());
            document.WriteValue("Пресет", "Note", text);
            const std::string bytes = document.Serialize();
            // In UTF-8 the Russian letters start with byte D0 or D1. In Windows-1251 those bytes
            // are the capitals Р and С, so the check holds only while the texts and names above
            // avoid these two letters.
            for (unsigned char c : bytes) QVERIFY2(c != 0xD0 && c != 0xD1, "the file holds UTF-8");
            QCOMPARE(QString::fromStdString(*IniDocument::Parse(bytes).Value("пресет", "Note")),
                     QString::fromUtf8(text));
        }
        // Every byte has a meaning, so any file reads and writes back unchanged.
        std::string all;
        // Covers the 224 byte values from 0x20 to 0xFF. The counter is an int because an unsigned
        // char could never reach 0x100 and the loop would not end. Byte 0x98 has no character in
        // Windows-1251, yet it must survive the round trip too.
        for (int c = 0x20; c < 0x100; ++c) all += static_cast<char>(c);
        std::string encoded;
        char32_t bad = 0;
        QVERIFY(EncodeText(DecodeText(all, TextEncoding::Windows1251), TextEncoding::Windows1251, encoded, bad));
        QCOMPARE(Q(encoded), Q(all));
    }

    // A text that the file cannot hold is refused with a message that names
    // the file and the text, and the document stays as it was.
    void refusesTextsTheFileCannotHold_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("message");
        // Without a byte order mark the file is Windows-1251, which the row with Japanese
        // characters depends on.
        const QByteArray plain("[S]\r\nNote=old\r\n");
        QTest::newRow("line feed") << plain << QByteArray("Note") << QByteArray("one\ntwo")
                                   << QStringLiteral("Не удалось записать файл \"f.ini\": значение ключа \"Note\" "
                                                     "раздела \"S\" содержит перевод строки, а в файле он невозможен.");
        QTest::newRow("carriage return") << plain << QByteArray("Note") << QByteArray("one\rtwo")
                                         << QStringLiteral("Не удалось записать файл \"f.ini\": значение ключа \"Note\" "
                                                           "раздела \"S\" содержит перевод строки, а в файле он "
                                                           "невозможен.");
        // The message names the first character that does not fit: Ёлка passes, 日 is reported and
        // 本 is not mentioned.
        QTest::newRow("character outside Windows-1251")
            << plain << QByteArray("Note") << QByteArray("Ёлка 日本")
            << QStringLiteral("Не удалось записать файл \"f.ini\": значение ключа \"Note\" раздела \"S\" содержит "
                              "символ «日», которого нет в кодировке файла (Windows-1251).");
        // Byte FF never occurs in valid UTF-8. The file itself is UTF-8 here, so the refusal is
        // about the text being malformed, not about a character missing from the encoding.
        QTest::newRow("invalid UTF-8") << QByteArray("\xEF\xBB\xBF") + plain << QByteArray("Note")
                                       << QByteArray("a\xFF")
                                       << QStringLiteral("Не удалось записать файл \"f.ini\": значение ключа \"Note\" "
                                                         "раздела \"S\" содержит неверные символы.");
        // Written out, this would be the line A=B=1, which reads back as the key A with the value
        // B=1.
        QTest::newRow("equals sign in a key name") << plain << QByteArray("A=B") << QByteArray("1")
                                                   << QStringLiteral("Не удалось записать файл \"f.ini\": недопустимое "
                                                                     "имя ключа \"A=B\" раздела \"S\".");
    }

    void refusesTextsTheFileCannotHold() {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, value);
        QFETCH(QString, message);
        IniDocument document = IniDocument::Parse(Std(file), "f.ini");
        try {
            // The valid Caption comes before the refused pair on purpose: the document must stay
            // unchanged as a whole, so Caption may not be added before the second pair is checked.
            document.WriteValues("S", {{"Caption", "new"}, {Std(key), Std(value)}});
            // Reached only if WriteValues returns normally; without it a missing exception would
            // go unnoticed.
            QFAIL("the text was accepted");
        } catch (const DataFileError& error) {
            QCOMPARE(QString::fromUtf8(error.what()), message);
            QCOMPARE(QString::fromStdString(error.FilePath()), QStringLiteral("f.ini"));
        }
        QCOMPARE(Q(document.Serialize()), file);
    }
};

// Generates a main without an application object, so nothing in these tests may need an event
// loop.
QTEST_APPLESS_MAIN(TestIniDocument)
#include "test_ini_document.moc"
