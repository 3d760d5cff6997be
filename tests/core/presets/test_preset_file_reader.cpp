// The one-pass reader of preset files: every preset reads back exactly as the
// ini document reads the file, hexadecimal texts kept compactly included.
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <random>

#include "core/ini/IniDocument.h"
#include "core/ini/IniSyntax.h"
#include "core/presets/HexText.h"
#include "core/presets/PresetFileReader.h"
#include "core/presets/PresetRecords.h"

using namespace tembrel;

namespace {

using Part = PresetList::Part;

// The first flag marks the presets as user ones: false here, while listsJoinAndShrink passes true
// and gets presets for which IsSystem holds. The second says whether the Unknown texts are read as
// well.
PresetList Read(const std::string& bytes, bool withUnknown = true) {
    return ReadPresetList(bytes, {false, withUnknown});
}

// What the presets of the file are by the ini document's reading: one per
// section, each key's value of the first section of that name.
std::vector<PresetRecord> ReadByDocument(const std::string& bytes, bool withUnknown) {
    // This reading is the reference for all comparisons with the one-pass reader. It goes through
    // the general ini parser, so the two sides share no preset-reading code in this test.
    const IniDocument file = IniDocument::Parse(bytes);
    std::vector<PresetRecord> records;
    for (const std::string& name : file.SectionNames()) {
        // A missing key and a key with an empty value both become an empty string here, so the
        // comparison treats them alike.
        auto value = [&](const char* key) { return file.Value(name, key).value_or(std::string()); };
        records.push_back(
            {name, value("Caption"), value("Note"), value("Data"), withUnknown ? value("Unknown") : std::string()});
    }
    return records;
}

// The Qt Test macros leave only the function they stand in, so a failure here returns to the
// caller as if nothing had happened. A caller that loops has to ask QTest::currentTestFailed()
// itself.
void CompareWithDocument(const std::string& bytes, bool withUnknown) {
    const std::vector<PresetRecord> expected = ReadByDocument(bytes, withUnknown);
    const PresetList list = Read(bytes, withUnknown);
    // The sizes must agree before the loop, because it indexes the list by the positions of the
    // expected records.
    QCOMPARE(list.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const PresetRecord record = list[i];
        // The order of both arrays must follow the values of PresetList::Part, since the index
        // into them is also cast to a Part for TextIs.
        const std::string texts[] = {expected[i].Id, expected[i].Caption, expected[i].Note, expected[i].Data,
                                     expected[i].Unknown};
        const std::string read[] = {record.Id, record.Caption, record.Note, record.Data, record.Unknown};
        for (std::size_t part = 0; part < PresetList::PartCount; ++part) {
            QVERIFY2(read[part] == texts[part],
                     (bytes + "\n--- part " + std::to_string(part) + ": " + read[part]).c_str());
            QVERIFY(list.TextIs(i, static_cast<Part>(part), texts[part]));
        }
        // A block is found at the first preset with its texts, and only there:
        // the texts themselves and near misses (one of the first digits
        // changed, small letters, longer, shorter, another Unknown).
        const auto firstWith = [&](const std::string& data, const std::string& unknown) {
            // A plain search from the front gives the lowest index when several presets have the
            // same texts, and -1 when none has. With Unknown left out, each expected Unknown is
            // empty, so a block with another Unknown must not be found.
            for (std::size_t j = 0; j < expected.size(); ++j)
                if (expected[j].Data == data && expected[j].Unknown == unknown) return int(j);
            return -1;
        };
        const std::string& data = expected[i].Data;
        // A changed block may still be the text of another preset: "0A1B" in small letters is
        // "0a1b", which random files hold too. That is why each result is compared with firstWith
        // and not simply with -1.
        std::vector<std::pair<std::string, std::string>> blocks{
            {data, expected[i].Unknown},
            {data + "00", expected[i].Unknown},
            {data, expected[i].Unknown + "0"},
            {QByteArray::fromStdString(data).toLower().toStdString(), expected[i].Unknown}};
        // Without the length check, size() - 2 would wrap around for a text of no or one
        // character. Shortening can also hit another preset: "0A1B0102" becomes "0A1B01".
        if (data.size() >= 2) blocks.push_back({data.substr(0, data.size() - 2), expected[i].Unknown});
        // Changes one character at a time within the first eight, that is the first four bytes of
        // a text of digit pairs. "0A1B" gives "1A1B", "001B", "0A0B" and "0A10".
        for (std::size_t digit = 0; digit < std::min<std::size_t>(data.size(), 8); ++digit) {
            std::string changed = data;
            changed[digit] = changed[digit] == '0' ? '1' : '0';
            blocks.push_back({changed, expected[i].Unknown});
        }
        for (const auto& [blockData, blockUnknown] : blocks)
            QVERIFY2(list.FindByData(blockData, blockUnknown) == firstWith(blockData, blockUnknown),
                     (bytes + "\n--- looked for " + blockData + " / " + blockUnknown).c_str());
        // Applying a part gives what decoding its text gives, for a shorter and a longer block.
        for (std::size_t size : {std::size_t(3), std::size_t(40)}) {
            // Both blocks start as 0xEE, so a byte that one way sets to zero and the other leaves
            // alone shows as a difference; blocks filled with zeros would hide it.
            std::vector<std::uint8_t> fromList(size, 0xEE), fromText(size, 0xEE);
            list.DecodePart(i, Part::Data, fromList.data(), size);
            DecodeHex(expected[i].Data, fromText.data(), size);
            QCOMPARE(fromList, fromText);
        }
    }
}

// A preset file made of random pieces of what real and damaged files hold.
std::string RandomPresetFile(std::mt19937& random) {
    // Few names for up to 39 lines, so sections often repeat, some differing only in letter case.
    // The list also has an empty name, one with spaces around it, one that is not valid UTF-8 and
    // one with a bracket inside.
    static const char* const Names[] = {"00000001", "00000002", "abc", "ABC", " 7 ", "\xCF\xF0", "", "x]y"};
    // Besides the four keys that are read, in several letter cases and with spaces around them,
    // there are two that must be passed over; "Dat" is a mere beginning of "Data".
    static const char* const Keys[] = {"Caption", "caption", "NOTE", "Data", "data ", " Unknown", "Other", "Dat"};
    // The values mix texts of whole capital digit pairs with near relatives: small letters, an odd
    // count, quotes, spaces, and a run of 20 digits broken by an x. Some are beginnings of others,
    // as "0A1B" is of "0A1B01", so that a search by data has to tell them apart.
    static const char* const Values[] = {"0A1B",
                                         "0a1b",
                                         "ABC",
                                         "",
                                         "\"00FF\"",
                                         "  12  ",
                                         "0123456789ABCDEF0123456789ABCDEF01",
                                         "0A1B01",
                                         "0A1B0102",
                                         "0123456789ABCDEF0123x",
                                         "'AB'",
                                         "\xC8\xEC\xFF",
                                         "1 2",
                                         "=",
                                         "F0F0 ; c"};
    // CRLF stands three times in the five entries, so it ends about three lines in five, and the
    // lone LF and lone CR about one each.
    static const char* const Ends[] = {"\r\n", "\n", "\r", "\r\n", "\r\n"};
    auto pick = [&](const auto& table) { return table[random() % std::size(table)]; };
    std::string file = random() % 8 == 0 ? "\xEF\xBB\xBF" : "";
    const int lines = static_cast<int>(random() % 40);
    for (int line = 0; line < lines; ++line) {
        // Four of the eight outcomes fall to the default, so about half the lines are keys with
        // values. A section header lacks its closing bracket in about one case of four.
        switch (random() % 8) {
            case 0: file += std::string("[") + pick(Names) + (random() % 4 ? "]" : ""); break;
            case 1: file += "; comment=1"; break;
            case 2: file += "no key here"; break;
            case 3: file += " \t"; break;
            default: file += std::string(pick(Keys)) + (random() % 5 ? "=" : " = ") + pick(Values); break;
        }
        // A line between others gets an end in any case, the last one only half the time, so files
        // that stop in the middle of a line occur too.
        if (line + 1 < lines || random() % 2) file += pick(Ends);
    }
    return file;
}

}  // namespace

// Qt Test runs each private slot as a test; a slot whose name ends in _data fills the table of
// rows for the test of the same name, which then runs once for each row.
class TestPresetFileReader : public QObject {
    Q_OBJECT

private slots:
    void readsAsTheDocument_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("the program's own form") << QByteArray(
            "[00000001]\r\nCaption=Тихо\r\nNote=\r\nData=00FF10AB\r\nUnknown=0102\r\n[00000002]\r\nCaption=Громко\r\n"
            "Note=n\r\nData=FFFFFFFF\r\nUnknown=\r\n");
        QTest::newRow("hex in other forms kept as text")
            << QByteArray("[a]\nData=0a1b\nUnknown=ABC\n[b]\nData= \"00FF\" \nUnknown=12 34\n[c]\nData=0G\n");
        // The runs are 32 digits, 31 digits and an x, 24 digits and two spaces, and 17 digits.
        // They end at a full pair, at a wrong character, before spaces, and with an odd digit at
        // the very end of the file.
        QTest::newRow("digit runs longer than one pass, broken at every place") << QByteArray(
            "[a]\rData=0123456789ABCDEF0123456789ABCDEF\r[b]\rData=0123456789ABCDEF0123456789ABCDEx\r"
            "[c]\rData=0123456789ABCDEF01234567  \r[d]\rData=0123456789ABCDEF0");
        QTest::newRow("names again, keys twice, keys before sections")
            << QByteArray("Data=99\r\n[S]\r\nData=01\r\nDATA=02\r\n caption = c \r\n[s]\r\nData=03\r\nNote=n\r\n");
        QTest::newRow("UTF-8 after a byte order mark") << QByteArray("\xEF\xBB\xBF[Пресет]\nCaption=Громко\nData=AA\n");
        QTest::newRow("Windows-1251 names and texts") << QByteArray("[\xCF\xF0]\nCaption=\xC8\xEC\xFF\nData=\xC8\n");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("only a header without an end") << QByteArray("[only");
    }
    void readsAsTheDocument() {
        QFETCH(QByteArray, file);
        const std::string bytes = file.toStdString();
        CompareWithDocument(bytes, true);
        CompareWithDocument(bytes, false);
    }

    void readsRandomFilesAsTheDocument() {
        // The generator's sequence is fixed by the C++ standard, so the fixed seed lets a failing
        // round be repeated.
        std::mt19937 random(20261215);
        for (int round = 0; round < 600; ++round) {
            const std::string bytes = RandomPresetFile(random);
            // Two rounds of three read Unknown, the third leaves it out.
            CompareWithDocument(bytes, round % 3 != 0);
            // A failed check inside CompareWithDocument only ends that call; without this line the
            // loop would go on and report further rounds.
            if (QTest::currentTestFailed()) return;
        }
    }

    // Digit pairs are kept as bytes, other texts as they are: the lists of a
    // stress library take about half the room of their files.
    void keepsHexTextsAsBytes() {
        std::string file;
        // 512 digits are 256 bytes of 0xAA for each preset. The names run from 0 to 99, so the
        // preset looked at below, index 99, is the last one.
        for (int i = 0; i < 100; ++i) file += "[" + std::to_string(i) + "]\r\nData=" + std::string(512, 'A') + "\r\n";
        const PresetList list = Read(file);
        QCOMPARE(list.size(), std::size_t(100));
        QCOMPARE(list.Text(99, Part::Data), std::string(512, 'A'));
        // The comparison is by the exact text: small letters denote the same bytes but are another
        // text, and a text shorter by one pair does not match either.
        QVERIFY(!list.TextIs(99, Part::Data, std::string(512, 'a')));
        QVERIFY(!list.TextIs(99, Part::Data, std::string(510, 'A')));
        // Longer than the 256 decoded bytes, so index 255 is the last byte from the text and 256
        // the first one beyond it.
        std::uint8_t bytes[300];
        list.DecodePart(99, Part::Data, bytes, sizeof bytes);
        QCOMPARE(int(bytes[255]), 0xAA);
        QCOMPARE(int(bytes[256]), 0);  // beyond the text: zero
    }

    // Every way of reading a run of digits gives its count and the bytes of
    // its pairs, read apart or in place, and leaves the characters after the
    // last pair.
    void digitRunsReadAlikeEveryWay() {
        using Decode = std::size_t (*)(const char*, const char*, std::uint8_t*);
        std::vector<Decode> ways{DecodeUpperHexRun, hex_detail::DecodeUpperHexRunByByte};
#if defined(__x86_64__)
        // SSE2 belongs to every x86-64 processor and needs no check. AVX2 does not, and calling
        // that way on a processor without it would stop the test with an illegal instruction.
        ways.push_back(hex_detail::DecodeUpperHexRunSse2);
        if (__builtin_cpu_supports("avx2")) ways.push_back(hex_detail::DecodeUpperHexRunAvx2);
#endif
        std::mt19937 random(4828);
        const std::string alphabet = "0123456789ABCDEF";
        for (int round = 0; round < 2000; ++round) {
            std::string text(random() % 100, '0');
            for (char& c : text) c = alphabet[random() % 16];
            // Three of four non-empty texts get one character that ends the run. Among them are
            // the neighbours of the digit ranges: '/' before '0', ':' after '9', '@' before 'A'
            // and 'G' after 'F'.
            if (!text.empty() && random() % 4) text[random() % text.size()] = "a:@G/\r\n \xC0"[random() % 9];
            // Without a wrong character the search gives npos, which the minimum turns into the
            // length of the text.
            const std::size_t run = std::min(text.find_first_not_of(alphabet), text.size());
            std::vector<std::uint8_t> expected;
            // Only whole pairs give a byte: a run of 5 digits gives two, and the fifth digit is
            // counted in the run but not decoded.
            for (std::size_t i = 0; i + 1 < run; i += 2)
                expected.push_back(static_cast<std::uint8_t>(alphabet.find(text[i]) << 4 | alphabet.find(text[i + 1])));
            for (Decode way : ways) {
                // One byte more than the text has pairs, so that apart[run / 2] exists even when
                // the whole text is digits.
                std::vector<std::uint8_t> apart(text.size() / 2 + 1, 0xEE);
                QCOMPARE(way(text.data(), text.data() + text.size(), apart.data()), run);
                QCOMPARE(std::vector<std::uint8_t>(apart.begin(), apart.begin() + run / 2), expected);
                QCOMPARE(int(apart[run / 2]), 0xEE);   // nothing written past the pairs
                // The output starts at the buffer's beginning and the digits `gap` characters
                // later. With a gap of 0 the bytes land on the very digits being read, so a way
                // that reads blocks must have read them before it writes over them.
                const std::size_t gap = random() % 6;  // the bytes written at most this far before the text
                std::string buffer = std::string(gap, '.') + text;
                QCOMPARE(way(buffer.data() + gap, buffer.data() + buffer.size(),
                             reinterpret_cast<std::uint8_t*>(buffer.data())),
                         run);
                QCOMPARE(std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + run / 2), expected);
                // From the last whole pair on, nothing may change: with a run of 5 the text from
                // index 4, the odd digit included, must still be there.
                QCOMPARE(buffer.substr(gap + run / 2 * 2), text.substr(run / 2 * 2));
            }
        }
    }

    // A file read a piece at a time, lines and CRLF pairs cut at every
    // place, reads as the whole file does.
    void filesReadInPiecesReadAsAWhole() {
        QTemporaryDir folder;
        const std::string path = (folder.path() + QStringLiteral("/DRC.ini")).toStdString();
        std::mt19937 random(1251);
        for (int round = 0; round < 150; ++round) {
            std::string bytes = RandomPresetFile(random);
            // These lines are longer than the largest piece of 64 bytes, so they span several
            // pieces, and the file ends without a line break. If the random part ends without one
            // too, "[long]" continues its last line; both readings see the same bytes, so the
            // comparison still holds.
            if (round % 5 == 0)
                bytes += "[long]\r\nNote=" + std::string(300, 'n') + "\r\nData=" + std::string(200, 'A');
            // The stream is a temporary, closed at the end of this statement, so the file is
            // complete before it is read. Opening it also empties the file of the round before,
            // and binary mode keeps the line ends as they are.
            std::ofstream(path, std::ios::binary) << bytes;
            const std::vector<PresetRecord> whole = Read(bytes).Records();
            // A piece of 1 cuts every CRLF pair and every line; the other sizes move the cuts to
            // different places.
            for (std::size_t piece :
                 {std::size_t(1), std::size_t(2), std::size_t(3), std::size_t(7), std::size_t(64)}) {
                const std::optional<PresetList> read = ReadPresetFile(path, {false, true}, piece);
                QVERIFY(read);
                const std::vector<PresetRecord> records = read->Records();
                QCOMPARE(records.size(), whole.size());
                for (std::size_t i = 0; i < whole.size(); ++i)
                    QVERIFY2(records[i].Id == whole[i].Id && records[i].Caption == whole[i].Caption &&
                                 records[i].Note == whole[i].Note && records[i].Data == whole[i].Data &&
                                 records[i].Unknown == whole[i].Unknown,
                             (bytes + "\n--- piece " + std::to_string(piece)).c_str());
            }
        }
        // A file that does not exist gives an empty optional, not an empty list.
        QVERIFY(!ReadPresetFile(path + ".missing", {false, true}));
    }

    // Small blocks and large ones keep their bytes when they shrink, grow,
    // move and are copied.
    void buffersKeepTheirBytes() {
        for (std::size_t size : {std::size_t(100), std::size_t(3) << 20}) {
            ByteBuffer buffer(size);
            // As 7 is odd, the low byte of i * 7 takes all 256 values before it repeats, so bytes
            // moved by a small distance would not match.
            for (std::size_t i = 0; i < size; ++i) buffer.data()[i] = static_cast<char>(i * 7);
            auto holds = [](const ByteBuffer& b, std::size_t count) {
                for (std::size_t i = 0; i < count; ++i)
                    if (b.data()[i] != static_cast<char>(i * 7)) return false;
                return true;
            };
            buffer.Resize(size / 3);
            QVERIFY(holds(buffer, size / 3));
            buffer.Resize(size * 2);
            // Only the first third is compared: the rest was given up by the shrinking, and
            // nothing here relies on what the grown part holds. For 100 bytes the sizes are 33 and
            // then 200.
            QVERIFY(holds(buffer, size / 3));
            buffer.data()[size * 2 - 1] = 'x';  // the grown part can be written
            // The copy must be taken before the move, since the buffer is not to be read
            // afterwards. Checking both shows that the copy has bytes of its own.
            const ByteBuffer copy = buffer;
            ByteBuffer moved = std::move(buffer);
            QCOMPARE(copy.size(), size * 2);
            QVERIFY(holds(copy, size / 3) && holds(moved, size / 3));
            QCOMPARE(moved.data()[size * 2 - 1], 'x');
        }
    }

    void lineBreaksFound() {
        std::mt19937 random(1310);
        for (int round = 0; round < 2000; ++round) {
            std::string text(random() % 300, 'a');
            // Up to two breaks, which may fall on the same place or before the start of the
            // search, where they must not be found.
            for (int breaks = random() % 3; breaks > 0 && !text.empty(); --breaks)
                text[random() % text.size()] = random() % 2 ? '\r' : '\n';
            // The remainder by the size of an empty text would be a division by zero.
            const std::size_t from = text.empty() ? 0 : random() % text.size();
            const std::size_t found = text.find_first_of("\r\n", from);
            // Without a break the answer is the end of the text, not a null pointer.
            const char* expected = text.data() + (found == std::string::npos ? text.size() : found);
            QCOMPARE(ini::FindLineBreak(text.data() + from, text.data() + text.size()), expected);
        }
    }

    // The start of a text for showing: cut by the file's bytes, never within
    // a UTF-8 character, digits in pairs, and whether more follows.
    void textStartsAreCutWhereACharacterStarts_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("part");
        QTest::addColumn<int>("maxBytes");
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("cut");
        // The limit equals the length of the text, so nothing is cut; the next row has a longer
        // text and is.
        QTest::newRow("whole") << QByteArray("[1]\nNote=abc\n") << int(Part::Note) << 3 << "abc" << false;
        QTest::newRow("cut") << QByteArray("[1]\nNote=abcdef\n") << int(Part::Note) << 4 << "abcd" << true;
        // Four bytes for two characters: the limit of 3 falls within the second, so only the
        // first, of 2 bytes, is given.
        QTest::newRow("UTF-8, not within a character")
            << QByteArray("\xEF\xBB\xBF[1]\nNote=\xD0\xB0\xD0\xB1\n") << int(Part::Note) << 3 << "а" << true;
        // The limit counts the bytes in the file, one for each character here, although the text
        // returned takes two for each in UTF-8.
        QTest::newRow("Windows-1251") << QByteArray("[1]\nNote=\xE0\xE1\xE2\n") << int(Part::Note) << 2 << "аб" << true;
        // Five of the six digits would split a pair, so the start goes back to four.
        QTest::newRow("data as digit pairs")
            << QByteArray("[1]\nData=0A0B0C\n") << int(Part::Data) << 5 << "0A0B" << true;
    }
    void textStartsAreCutWhereACharacterStarts() {
        QFETCH(QByteArray, file);
        QFETCH(int, part);
        QFETCH(int, maxBytes);
        QFETCH(QString, start);
        QFETCH(bool, cut);
        const PresetList list = Read(file.toStdString());
        // Starts as the opposite of the expected answer, so a call that left it unset would fail
        // the test.
        bool goesOn = !cut;
        QCOMPARE(QString::fromStdString(list.TextStart(0, static_cast<Part>(part), std::size_t(maxBytes), goesOn)),
                 start);
        QCOMPARE(goesOn, cut);
    }

    void listsJoinAndShrink() {
        PresetList list = Read("[1]\nCaption=one\nData=01\n[2]\nCaption=two\nData=02\n");
        list.Append(ReadPresetList("[3]\nCaption=sys\nData=03\n", {true, true}));
        QCOMPARE(list.size(), std::size_t(3));
        QVERIFY(list.IsSystem(2) && !list.IsSystem(1));
        QCOMPARE(list.Caption(2), std::string("sys"));
        // From(1) begins at the second preset, so its index 1 is index 2 of the whole list.
        QCOMPARE(list.From(1).Caption(1), std::string("sys"));
        // Removing the first preset moves the others down by one: "2" is then at index 0 and the
        // system preset at index 1, where the last checks look.
        list.RemoveUserPresets("1");
        list.RemoveUserPresets("3");  // a system preset stays
        QCOMPARE(list.size(), std::size_t(2));
        QCOMPARE(list.Id(0), std::string("2"));
        QCOMPARE(list.Text(1, Part::Data), std::string("03"));
    }
};

// The tests need no application object, so the main function made here creates none.
QTEST_APPLESS_MAIN(TestPresetFileReader)
#include "test_preset_file_reader.moc"
