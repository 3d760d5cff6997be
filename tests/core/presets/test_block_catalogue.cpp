// The block catalogue, the hexadecimal text of block parts and the matching
// of blocks with presets.
#include <QTest>
#include <vector>

#include "core/files/AppFiles.h"
#include "core/presets/BlockParts.h"
#include "core/presets/HexText.h"
#include "core/presets/PresetFiles.h"
#include "core/presets/PresetTable.h"
#include "core/profile/BlockCatalogue.h"
#include "support/PresetFixtures.h"

using namespace tembrel;

namespace {

// The length is passed explicitly because block bytes are often zero and would otherwise end the
// array early.
QByteArray Bytes(const std::vector<std::uint8_t>& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()));
}

// Fills the image with a repeating pattern: offsets 0, 1 and 2 get 3, 10 and 17, and values wrap
// at 256. Neighbouring bytes always differ, so data moved by one byte is noticed.
ProfileImage PatternImage() {
    ProfileImage image{};
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return image;
}

// The offsets of bytes that differ between two images.
std::vector<std::size_t> ChangedOffsets(const ProfileImage& a, const ProfileImage& b) {
    // Offsets come out in ascending order. A byte overwritten with its old value is not listed, so
    // the result can show that nothing outside a block changed, but not that its whole range was
    // written.
    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) changed.push_back(i);
    return changed;
}

// True for an empty list too, so tests pair it with a check of the contents of the block.
bool OnlyInside(const std::vector<std::size_t>& offsets, const BlockCatalogueRow& row) {
    for (std::size_t offset : offsets) {
        // The end is exclusive: NoiseReduction starts at 0x0AE1 with 12 bytes, so 0x0AEC is its
        // last byte and 0x0AED is already outside.
        const bool inMain = offset >= row.MainOffset && offset < row.MainOffset + row.MainSize;
        // With an AddSize of 0 this range is empty and no offset matches it, whatever AddOffset
        // holds.
        const bool inAdd = offset >= row.AddOffset && offset < row.AddOffset + row.AddSize;
        if (!inMain && !inAdd) return false;
    }
    return true;
}

}  // namespace

// The tests work on a profile image in memory. EncodeBlock turns the parts of a block into
// hexadecimal text and ApplyBlockHex writes such text back, with the catalogue row giving the
// offsets and sizes. PatternImage supplies the starting bytes, and ChangedOffsets with OnlyInside
// shows whether a write stayed within its block.
class TestBlockCatalogue : public QObject {
    Q_OBJECT

private slots:
    void catalogueRows_data() {
        QTest::addColumn<int>("kindIndex");
        QTest::addColumn<QString>("shortName");
        QTest::addColumn<QString>("typeName");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<int>("mainOffset");
        QTest::addColumn<int>("mainSize");
        QTest::addColumn<int>("addOffset");
        QTest::addColumn<int>("addSize");
        struct Row {
            const char* ShortName;
            const char* TypeName;
            const char* FileName;
            int MainOffset, MainSize, AddOffset, AddSize;
        };
        // The order matters: the position of a row is the index passed to BlockKindAt, and the
        // first eight rows, 0 to 7, are the ones with an additional part. Sizes are in bytes, so
        // the text of a part has twice as many digits.
        const Row rows[] = {
            {"AC_TX_8", "AcousticCompensation_TX_8", "AC_TX_8.ini", 0x0019, 260, 0x0F2C, 70},
            {"AC_TX_16", "AcousticCompensation_TX_16", "AC_TX_16.ini", 0x011D, 516, 0x0F72, 134},
            {"AC_RX_8", "AcousticCompensation_RX_8", "AC_RX_8.ini", 0x0321, 260, 0x0FF8, 70},
            {"AC_RX_16", "AcousticCompensation_RX_16", "AC_RX_16.ini", 0x0425, 516, 0x103E, 134},
            {"AC_RX_44_1", "AcousticCompensation_RX_44_1", "AC_RX_44_1.ini", 0x0629, 516, 0x10C4, 134},
            {"AC_RX_48", "AcousticCompensation_RX_48", "AC_RX_48.ini", 0x082D, 516, 0x114A, 134},
            {"UNKNOWN_02", "UNKNOWN_02", "UNKNOWN_02.ini", 0x0B24, 516, 0x11D0, 134},
            {"UNKNOWN_03", "UNKNOWN_03", "UNKNOWN_03.ini", 0x0D28, 516, 0x1256, 134},
            {"DRC", "DRC", "DRC.ini", 0x0A31, 48, 0, 0},
            {"DRC_VoiceCall_TX", "DRC_VoiceCall_TX", "DRC_VoiceCall_TX.ini", 0x0A61, 48, 0, 0},
            {"DRC_VoiceCall_RX", "DRC_VoiceCall_RX", "DRC_VoiceCall_RX.ini", 0x0A91, 48, 0, 0},
            {"NoiseReduction", "NoiseReduction", "NoiseReduction.ini", 0x0AE1, 12, 0, 0},
            {"EnhancedEchoCanceller", "EnhancedEchoCanceller", "EnhancedEchoCanceller.ini", 0x0AC1, 32, 0, 0},
        };
        int kind = 0;
        for (const Row& row : rows) {
            QTest::newRow(row.ShortName) << kind++ << row.ShortName << row.TypeName << row.FileName << row.MainOffset
                                         << row.MainSize << row.AddOffset << row.AddSize;
        }
    }

    void catalogueRows() {
        QFETCH(int, kindIndex);
        const BlockKind kind = *BlockKindAt(kindIndex);
        const BlockCatalogueRow& row = CatalogueRowOf(kind);
        QFETCH(QString, shortName);
        QCOMPARE(QString::fromLatin1(row.ShortName), shortName);
        QFETCH(QString, typeName);
        QCOMPARE(QString::fromLatin1(row.TypeName), typeName);
        QFETCH(QString, fileName);
        QCOMPARE(QString::fromStdString(PresetFileName(kind)), fileName);
        // Looking up the short name must lead back to the same kind, so two kinds cannot share
        // one.
        QCOMPARE(FindBlockKind(row.ShortName), std::optional<BlockKind>(kind));
        QFETCH(int, mainOffset);
        QCOMPARE(int(row.MainOffset), mainOffset);
        QFETCH(int, mainSize);
        QCOMPARE(int(row.MainSize), mainSize);
        QFETCH(int, addSize);
        QCOMPARE(int(row.AddSize), addSize);
        QFETCH(int, addOffset);
        // A block without an additional part has no meaningful offset for it, so the 0 in such
        // rows is not compared.
        if (addSize > 0) QCOMPARE(int(row.AddOffset), addOffset);
        QCOMPARE(HasAdditionalPart(kind), kindIndex <= 7);
    }

    void kindsOutOfRangeAreRefused() {
        // The valid indices are 0 to 12, so 13 is the first one past the end.
        for (int index : {-1, 13, 100}) QVERIFY(!BlockKindAt(index));
    }

    void encodesUpperCaseDigitPairs() {
        ProfileImage image{};
        const BlockCatalogueRow& noiseReduction = CatalogueRowOf(BlockKind::NoiseReduction);
        // The values 0 to 11 show both that small bytes keep their leading zero and that 10 and 11
        // become 0A and 0B in capitals.
        for (std::uint8_t i = 0; i < 12; ++i) image[noiseReduction.MainOffset + i] = i;
        const BlockHex hex = EncodeBlock(image, BlockKind::NoiseReduction);
        QCOMPARE(QString::fromStdString(hex.MainHex), QStringLiteral("000102030405060708090A0B"));
        QVERIFY(hex.AddHex.empty());

        const std::uint8_t bytes[] = {0xAB, 0xCD, 0xEF, 0x90};
        QCOMPARE(QString::fromStdString(EncodeHex(bytes, 4)), QStringLiteral("ABCDEF90"));
        QCOMPARE(QString::fromStdString(EncodeHex(bytes, 0)), QString());
        // Two digits per byte: 516 bytes give 1032 characters and 134 bytes give 268.
        const BlockHex full = EncodeBlock(PatternImage(), BlockKind::AC_RX_16);
        QCOMPARE(full.MainHex.size(), std::size_t(1032));
        QCOMPARE(full.AddHex.size(), std::size_t(268));
    }

    // The size column is the number of bytes to fill, independent of the text length. Short text
    // is made up with zeros, surplus text is dropped, and decoding stops at the first bad pair.
    void decodes_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("size");
        QTest::addColumn<QByteArray>("expected");
        // The length 3 is needed because the first byte is zero and would end the literal.
        QTest::newRow("exact") << QByteArray("00FF7a") << 3 << QByteArray("\x00\xFF\x7A", 3);
        // The last single digit becomes the high half of its byte: ABC gives AB C0, not 0A BC.
        QTest::newRow("odd length padded by a character") << QByteArray("ABC") << 2 << QByteArray("\xAB\xC0");
        QTest::newRow("empty text gives zeros") << QByteArray() << 3 << QByteArray(3, '\0');
        QTest::newRow("lower case") << QByteArray("abcdef") << 3 << QByteArray("\xAB\xCD\xEF");
        // Two bytes use up the first four characters, so the invalid GG is never reached.
        QTest::newRow("surplus ignored") << QByteArray("0102FFGG") << 2 << QByteArray("\x01\x02");
        // The pair G4 is bad, and the valid pairs 56 and 78 after it are not decoded either.
        QTest::newRow("bad pair and the rest zero") << QByteArray("12G45678") << 4 << QByteArray("\x12\x00\x00\x00", 4);
        QTest::newRow("bad first character") << QByteArray("G1FFFF") << 3 << QByteArray(3, '\0');
        // The colon (0x3A) comes directly after 9 (0x39), so this catches a digit range that is
        // one too wide.
        QTest::newRow("colon between 9 and A") << QByteArray("12:4FF") << 3 << QByteArray("\x12\x00\x00", 3);
        QTest::newRow("backquote between F and a") << QByteArray("12`4FF") << 3 << QByteArray("\x12\x00\x00", 3);
        QTest::newRow("blank") << QByteArray("12 4FF") << 3 << QByteArray("\x12\x00\x00", 3);
        // Where char is signed this byte is negative, which would break a lookup that uses it
        // directly as an index. The literal is split so that the escape does not take in the
        // digits that follow.
        QTest::newRow("high byte") << QByteArray("12\xC0" "4FF") << 3 << QByteArray("\x12\x00\x00", 3);
        QTest::newRow("nothing to fill") << QByteArray("FF") << 0 << QByteArray();
    }

    void decodes() {
        QFETCH(QByteArray, text);
        QFETCH(int, size);
        // The buffer starts as 0x55 rather than zero, so a byte that DecodeHex leaves unwritten
        // shows up in the comparison.
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size), 0x55);
        DecodeHex(std::string_view(text.constData(), static_cast<std::size_t>(text.size())), bytes.data(), bytes.size());
        QFETCH(QByteArray, expected);
        QCOMPARE(Bytes(bytes), expected);
    }

    void applyingEmptyTextsClearsTheWholeBlock() {
        ProfileImage image = PatternImage();
        const ProfileImage before = image;
        // An empty main text sets the 48 bytes to zero instead of leaving them alone, and FFFF
        // must not be written anywhere.
        ApplyBlockHex(image, BlockKind::DRC, {"", "FFFF"});  // DRC has no additional part
        const BlockCatalogueRow& drc = CatalogueRowOf(BlockKind::DRC);
        const std::vector<std::size_t> changed = ChangedOffsets(before, image);
        QVERIFY(OnlyInside(changed, drc));
        for (std::size_t i = 0; i < 48; ++i) QCOMPARE(image[drc.MainOffset + i], std::uint8_t(0));

        // The main text is the block's own content, so those 260 bytes stay the same while the
        // empty second text clears the 70 additional ones.
        ApplyBlockHex(image, BlockKind::AC_TX_8, {EncodeBlock(before, BlockKind::AC_TX_8).MainHex, ""});
        const BlockCatalogueRow& acTx8 = CatalogueRowOf(BlockKind::AC_TX_8);
        for (std::size_t i = 0; i < 70; ++i) QCOMPARE(image[acTx8.AddOffset + i], std::uint8_t(0));
        for (std::size_t i = 0; i < 260; ++i) QCOMPARE(image[acTx8.MainOffset + i], before[acTx8.MainOffset + i]);
    }

    void applyingTouchesOnlyTheBlock() {
        ProfileImage image = PatternImage();
        const ProfileImage before = image;
        // 1032 digits E fill the 516 main bytes with EE, and 268 digits D fill the 134 additional
        // bytes with DD.
        ApplyBlockHex(image, BlockKind::AC_RX_16, {std::string(1032, 'E'), std::string(268, 'D')});
        const std::vector<std::size_t> changed = ChangedOffsets(before, image);
        QVERIFY(OnlyInside(changed, CatalogueRowOf(BlockKind::AC_RX_16)));
        // The parentheses around the expected value are needed because the comma inside its braces
        // would otherwise split the macro arguments.
        QCOMPARE(EncodeBlock(image, BlockKind::AC_RX_16), (BlockHex{std::string(1032, 'E'), std::string(268, 'D')}));
    }

    void copyingABlockMovesOnlyTheBlock() {
        const ProfileImage source = PatternImage();
        ProfileImage target{};
        ApplyBlockHex(target, BlockKind::AC_RX_48, EncodeBlock(source, BlockKind::AC_RX_48));
        // The target began as zeros, so comparing it with a zero image lists whatever the copy
        // wrote.
        QVERIFY(OnlyInside(ChangedOffsets(ProfileImage{}, target), CatalogueRowOf(BlockKind::AC_RX_48)));
        QCOMPARE(EncodeBlock(target, BlockKind::AC_RX_48), EncodeBlock(source, BlockKind::AC_RX_48));
    }

    // A preset applies as written but is recognised only when it is exactly
    // what the program would write for the block.
    void matchingIsExact_data() {
        QTest::addColumn<int>("kindIndex");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("unknown");
        QTest::addColumn<bool>("matchesAfterApplying");
        // Sixteen digits repeated four times make 64 characters, the full length for kind 12,
        // whose block has 32 bytes.
        const QString upper = QStringLiteral("0123456789ABCDEF").repeated(4);  // 32 bytes
        QTest::newRow("upper case, full length") << 12 << upper << QString() << true;
        QTest::newRow("lower case") << 12 << upper.toLower() << QString() << false;
        // The six surplus digits are ignored when applying, so the bytes are right, but the stored
        // text is longer than the 64 characters encoded from the block.
        QTest::newRow("70 characters for 32 bytes") << 12 << upper + QStringLiteral("012345") << QString() << false;
        // 60 characters fill 30 bytes and the last two become zero. The block then encodes to 64
        // characters, which the stored 60 do not equal.
        QTest::newRow("too short") << 12 << upper.left(60) << QString() << false;
        QTest::newRow("DRC ignores an Unknown text") << 8 << QStringLiteral("AB").repeated(48)
                                                     << QStringLiteral("FF") << true;
        QTest::newRow("additional part counts") << 0 << QStringLiteral("12").repeated(260)
                                                << QStringLiteral("34").repeated(70) << true;
        // 69 pairs leave the 70th byte zero, so the encoded part has 140 digits against 138 in the
        // preset, and a matching main part is not enough.
        QTest::newRow("additional part too short") << 0 << QStringLiteral("12").repeated(260)
                                                   << QStringLiteral("34").repeated(69) << false;
    }

    // Stores a preset, applies the same text to an image and looks for the encoded block in the
    // table, so the comparison is between texts and not between bytes.
    void matchingIsExact() {
        QFETCH(int, kindIndex);
        const BlockKind kind = *BlockKindAt(kindIndex);
        QFETCH(QString, data);
        QFETCH(QString, unknown);
        QFETCH(bool, matchesAfterApplying);
        test::AppFolder folder;
        PresetTable table(folder.AppDir());
        PresetRecord preset{"00000001", "c", "n", data.toStdString(), HasAdditionalPart(kind) ? unknown.toStdString() : ""};
        table.AddPreset(kind, preset.Caption, preset.Note, {preset.Data, preset.Unknown});

        ProfileImage image = PatternImage();
        // The unknown text is passed even for DRC, where the stored preset leaves it empty, to
        // show that it does not affect the block.
        ApplyBlockHex(image, kind, {preset.Data, unknown.toStdString()});
        // The added preset has index 0, and -1 means that none matches.
        QCOMPARE(table.FindMatchingPreset(kind, EncodeBlock(image, kind)), matchesAfterApplying ? 0 : -1);

        // The same digits in upper case, padded as applied, are always recognised.
        table.AddPreset(kind, "", "", EncodeBlock(image, kind));
        // Two presets may now match. The lower index wins, so the result stays 0 where the first
        // one already matched and is 1 otherwise.
        QCOMPARE(table.FindMatchingPreset(kind, EncodeBlock(image, kind)), matchesAfterApplying ? 0 : 1);
    }

    void lowerAndUpperCaseGiveTheSameBytes() {
        ProfileImage lower = PatternImage();
        ProfileImage upper = PatternImage();
        ApplyBlockHex(lower, BlockKind::NoiseReduction, {"a0b1c2d3e4f5", ""});
        ApplyBlockHex(upper, BlockKind::NoiseReduction, {"A0B1C2D3E4F5", ""});
        QCOMPARE(EncodeBlock(lower, BlockKind::NoiseReduction), EncodeBlock(upper, BlockKind::NoiseReduction));
        // Twelve digits fill six of the twelve bytes, and the other six are cleared, which adds
        // the twelve zeros at the end.
        QCOMPARE(QString::fromStdString(EncodeBlock(lower, BlockKind::NoiseReduction).MainHex),
                 QStringLiteral("A0B1C2D3E4F5000000000000"));
    }
};

QTEST_APPLESS_MAIN(TestBlockCatalogue)
#include "test_block_catalogue.moc"
