// The text form of a profile: every image goes to text and back to the same
// bytes, a partial text changes only what it names, and a wrong text is
// refused with its line and reason.
#include <QTest>
#include <random>

#include "core/profile/ProfileText.h"

using namespace tembrel;

namespace {

// Applies a text the test expects to be accepted on top of the given image, or on top of an
// all-zero one. A refused text ends the whole test program through qFatal instead of failing one
// check, so texts that should be refused call ReadProfileText directly.
ProfileImage Read(const std::string& text, ProfileImage image = {}) {
    ProfileTextError error;
    const std::optional<ProfileTextChanges> changes = ReadProfileText(text, error);
    if (!changes) qFatal("line %zu: %s", error.Line, error.Reason.c_str());
    // The reader hands back offsets with values and never sees an image itself, so a byte the text
    // does not name keeps its old value here.
    for (const auto& [offset, value] : changes->Bytes) image[offset] = value;
    return image;
}

}  // namespace

class TestProfileText : public QObject {
    Q_OBJECT

private slots:
    void everyImageGoesBackToItsBytes() {
        // The fixed seed gives the same random images on each run, so a failure can be repeated.
        std::mt19937 random(4828);
        // The vector starts as three zero images. The first stays zero, the second becomes all
        // 0xFF and the third counts upwards, so that a byte written to a neighbouring offset
        // shows.
        std::vector<ProfileImage> images(3);
        images[1].fill(0xFF);
        // The cast keeps the low eight bits, so the pattern repeats after 256 bytes: offset 255
        // holds 0xFF, offset 256 holds 0 again and offset 300 holds 44.
        for (std::size_t i = 0; i < images[2].size(); ++i) images[2][i] = static_cast<std::uint8_t>(i);
        for (int round = 0; round < 50; ++round) {
            ProfileImage image;
            for (std::uint8_t& byte : image) byte = static_cast<std::uint8_t>(random());
            images.push_back(image);
        }
        for (const ProfileImage& image : images) {
            const std::string bytes(reinterpret_cast<const char*>(image.data()), image.size());
            // The callback supplies a Cyrillic comment for a block, so the round trip also shows
            // that non-ASCII comments do not disturb reading.
            const std::string text = WriteProfileText(image, bytes, [](BlockKind) { return "комментарий"; });
            QVERIFY(Read(text) == image);
            // Every byte is named once: a text read over another image gives this one.
            ProfileImage other;
            // A byte missing from the text would keep 0x5A here. The zero and the 0xFF images hold
            // no 0x5A at all, so with them such a gap cannot pass unnoticed.
            other.fill(0x5A);
            QVERIFY(Read(text, other) == image);
        }
    }

    // A file shorter or longer than an image says so; the image still goes back.
    void lengthAndTailAreStated() {
        ProfileImage image{};
        image[10] = 0x42;
        // The first 100 bytes stand for a truncated file, while the image passed beside them is
        // still whole. The text takes its length from the former and its bytes from the latter.
        const std::string shorter(reinterpret_cast<const char*>(image.data()), 100);
        std::string text = WriteProfileText(image, shorter, {});
        QVERIFY(text.find("\nlength = 100\n") != std::string::npos);
        QVERIFY(Read(text) == image);
        // Two bytes past the image make 4828 + 2 = 4830, the length expected below, and they come
        // out as the four digits 0102 of the tail.
        const std::string longer = std::string(reinterpret_cast<const char*>(image.data()), image.size()) + "\x01\x02";
        text = WriteProfileText(image, longer, {});
        QVERIFY(text.find("\nlength = 4830\n") != std::string::npos);
        QVERIFY(text.find("\ntail = 0102\n") != std::string::npos);
        QVERIFY(Read(text) == image);
    }

    // A short hand-written text is a patch: comments, blanks, lower-case
    // digits, continuation lines.
    void partialTextChangesOnlyWhatItNames() {
        ProfileImage image;
        image.fill(0x11);
        // The value 01 02 given at @0000 fills two consecutive offsets, 0 and 1, with the blank
        // between the digit pairs ignored. The gain has its value on the line after the equals
        // sign.
        const ProfileImage patched = Read(
            "# a patch\n\ntembrel profile text 1\n  # indented comment\nRXVOL1 = 0a  # louder\n"
            "ABL.AUXO1.GAIN =\n  1F\n@0000 = 01 02\n",
            image);
        // Starting from the untouched image means that a change to any byte other than these four
        // fails the comparison.
        ProfileImage expected = image;
        expected[0x0AF8] = 0x0A;
        expected[0x0B20] = 0x1F;
        expected[0] = 0x01;
        expected[1] = 0x02;
        QVERIFY(patched == expected);
    }

    // A text saved by an editor that starts it with a UTF-8 byte order mark.
    void byteOrderMarkIsPassedOver() {
        ProfileImage expected{};
        expected[0x0AF8] = 0x05;
        // The hex escape \xBF ends at the letter t, which is no hex digit. A format line starting
        // with a letter from a to f would be swallowed into the escape.
        QVERIFY(Read("\xEF\xBB\xBFtembrel profile text 1\nRXVOL1 = 05\n") == expected);
    }

    // Lines count from 1 and blank lines count too. The reasons are compared word for word, so a
    // changed message in the reader has to be changed here as well.
    void wrongTextsAreRefused_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("reason");
        const QString head = QStringLiteral("tembrel profile text 1\n");
        QTest::newRow("no format line") << "RXVOL1 = 05\n"
                                        << 1 << "первой строкой должна быть строка формата \"tembrel profile text 1\"";
        QTest::newRow("empty") << "" << 1 << "нет строки формата \"tembrel profile text 1\"";
        QTest::newRow("unknown name") << head + "RXVOL9 = 05\n" << 2 << "неизвестное имя \"RXVOL9\"";
        QTest::newRow("value too long") << head + "RXVOL1 = 0505\n" << 2 << "значению RXVOL1 нужно цифр: 2, дано: 4";
        // The value needs 96 digits, which is 48 bytes, and a value may not fill only part of its
        // block.
        QTest::newRow("block part too short") << head + "DRC.main = 00\n"
                                              << 2 << "значению DRC.main нужно цифр: 96, дано: 2";
        QTest::newRow("no digit") << head + "RXVOL1 = 0G\n"
                                  << 2 << "значение RXVOL1 должно состоять из шестнадцатеричных цифр, а в нём \"G\"";
        // An odd number of digits has a message of its own, ahead of the one that compares the
        // digit count with the expected one.
        QTest::newRow("odd digits") << head + "RXVOL1 = 5\n" << 2 << "в значении RXVOL1 нечётное число цифр";
        QTest::newRow("a name twice") << head + "RXVOL1 = 05\n\nRXVOL1 = 06\n" << 4 << "имя RXVOL1 указано дважды";
        // The first value is two bytes long and covers offsets 0 and 1, so the second collides
        // with it although the two names differ.
        QTest::newRow("a byte twice") << head + "@0000 = 0102\n@0001 = 03\n" << 3 << "байт @0001 задан дважды";
        // 0x0AF8 is the offset of RXVOL1. A byte that has a name is not reachable by its offset.
        QTest::newRow("offset of a named byte") << head + "@0AF8 = 05\n" << 2 << "неизвестное имя \"@0AF8\"";
        QTest::newRow("no equals sign") << head + "RXVOL1 05\n" << 2 << "нужна запись ИМЯ = ЗНАЧЕНИЕ";
        // A name is echoed with its control characters escaped, so that a
        // text cannot send a terminal its escape sequences.
        QTest::newRow("control characters in a name")
            << head + "\x1B]0;title\x07RX\"VOL = 05\n" << 2 << "неизвестное имя \"\\x1B]0;title\\x07RX\\\"VOL\"";
        QTest::newRow("a control character for a digit")
            << head + "RXVOL1 = 0\x1B\n" << 2 << "значение RXVOL1 должно состоять из шестнадцатеричных цифр, а в нём \"\\x1B\"";
        // "length" and "tail" describe one file: a tail holds what the length says.
        QTest::newRow("tail shorter than the length says")
            << head + "length = 4831\ntail = 0102\n" << 3 << "по length = 4831 значению tail нужно байт: 3, дано: 2";
        // The tail comes before the length here, yet the error is still put on the tail's line, so
        // the two can be compared only once both are known. 4830 - 4828 leaves 2 bytes.
        QTest::newRow("tail longer than the length says")
            << head + "tail = 010203\nlength = 4830\n" << 2 << "по length = 4830 значению tail нужно байт: 2, дано: 3";
        // 5000 - 4828 = 172 bytes are unaccounted for. With no tail line to blame, the error names
        // the line of the length.
        QTest::newRow("length of a longer file without its tail")
            << head + "length = 5000\n" << 2 << "файлу длиной 5000 байт нужно значение tail (172 байт после образа)";
        QTest::newRow("tail without length") << head + "tail = 01\n" << 2 << "у значения tail нет строки length";
        QTest::newRow("tail of a short file")
            << head + "length = 100\ntail = 01\n" << 3 << "tail бывает только у файла длиннее 4828 байт, а length = 100";
        // This number does not fit in 64 bits. It must be reported as too large and not wrap round
        // to a small length that would pass.
        QTest::newRow("length past any file")
            << head + "length = 99999999999999999999999\n" << 2 << "длина файла больше 16 МиБ";
        QTest::newRow("length not a number") << head + "length = 4k\n" << 2 << "длина файла должна быть десятичным числом";
        const QChar byteOrderMark(0xFEFF);
        // Past the start of the text the mark is an ordinary part of the name, which makes the
        // name unknown.
        QTest::newRow("a byte order mark only at the start")
            << head + byteOrderMark + "RXVOL1 = 05\n" << 2 << QStringLiteral("неизвестное имя \"") + byteOrderMark + "RXVOL1\"";
    }
    void wrongTextsAreRefused() {
        QFETCH(QString, text);
        QFETCH(int, line);
        QFETCH(QString, reason);
        ProfileTextError error;
        QVERIFY(!ReadProfileText(text.toStdString(), error));
        // QCOMPARE wants both sides to have one type, hence the cast of the unsigned line number.
        QCOMPARE(int(error.Line), line);
        QCOMPARE(QString::fromStdString(error.Reason), reason);
    }
};

QTEST_APPLESS_MAIN(TestProfileText)
#include "test_profile_text.moc"
