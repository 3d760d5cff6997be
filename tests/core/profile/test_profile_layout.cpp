/*
 * Checks the tables that describe the profile image, and the lookups built on them. Fields,
 * routing cells, blocks and the leading bytes must together divide the image without gap or
 * overlap, and names must lead to the right entries. The path helpers for the extension and for
 * the name without its folder are tested here too. No state is shared between the cases.
 */
#include <QTest>
#include <vector>

#include "core/profile/BlockCatalogue.h"
#include "core/profile/FieldCatalogue.h"
#include "core/profile/HeaderCatalogue.h"
#include "core/profile/ProfileLayout.h"
#include "core/profile/ProfilePath.h"
#include "core/profile/RoutingCatalogue.h"

using namespace tembrel;

class TestProfileLayout : public QObject {
    Q_OBJECT
private slots:
    void regionsCoverTheImageExactlyOnce() {
        std::vector<int> owners(ProfileImageSize, 0);
        // Counts one more owner for each byte of a region; a length of 0 claims nothing. A failed
        // check inside leaves just this lambda, before the index could go past the vector, and the
        // test runs on with the failure recorded.
        auto claim = [&](std::size_t offset, std::size_t length) {
            for (std::size_t i = offset; i < offset + length; ++i) {
                QVERIFY2(i < ProfileImageSize, qPrintable(QString::number(i)));
                ++owners[i];
            }
        };
        claim(LeadingBytesOffset, LeadingBytesLength);
        for (const FieldRow& field : FieldCatalogue) claim(field.Offset, 1);
        for (const RoutingCell& cell : RoutingCells) claim(cell.Offset, 1);
        for (const BlockCatalogueRow& block : BlockCatalogue) {
            claim(block.MainOffset, block.MainSize);
            claim(block.AddOffset, block.AddSize);
        }
        // A count of 0 is a gap in the layout, 2 or more an overlap.
        for (std::size_t i = 0; i < ProfileImageSize; ++i)
            QVERIFY2(owners[i] == 1, qPrintable(QStringLiteral("byte %1 claimed %2 times").arg(i).arg(owners[i])));
    }

    void lastByteBelongsToUnknown03() {
        const BlockCatalogueRow& last = CatalogueRowOf(BlockKind::UNKNOWN_03);
        QCOMPARE(QString::fromLatin1(last.TypeName), QStringLiteral("UNKNOWN_03"));
        QCOMPARE(last.AddOffset + last.AddSize, ProfileImageSize);
    }

    // Each block's switch is the field named as the block's type.
    void switchFieldsAreNamedAsTheirBlocks() {
        // Ties two tables together by text: renaming an entry in one of them alone fails here.
        for (const BlockCatalogueRow& block : BlockCatalogue)
            QCOMPARE(QByteArray(FieldRowOf(block.Switch).Name), QByteArray(block.TypeName));
    }

    void namesAreFoundExactly() {
        QCOMPARE(FindField("RXVOL1"), std::optional<FieldId>(FieldId::RXVOL1));
        QCOMPARE(FieldOffset(*FindField("RXVOL1")), std::size_t(0x0AF8));
        // Neither another case nor a mere beginning of a name is accepted.
        QVERIFY(!FindField("rxvol1"));
        QVERIFY(!FindField("RXVOL"));
        const std::optional<RoutingCell> cell = FindRoutingCell("ABL.LINEP.INSEL");
        QVERIFY(cell);
        QCOMPARE(cell->Offset, std::size_t(0x0B13));
        QCOMPARE(QString::fromStdString(RoutingCellName(*cell)), QStringLiteral("ABL.LINEP.INSEL"));
        QCOMPARE(FindRoutingCell("MUX.MUX2.INSEL")->Offset, std::size_t(0x0B1A));
        QVERIFY(!FindRoutingCell("ABL.LINEP"));
        QVERIFY(!FindRoutingCell("MUX.AUXO1.GAIN"));
        QCOMPARE(FindBlockKind("AC_RX_44_1"), std::optional<BlockKind>(BlockKind::AC_RX_44_1));
        QVERIFY(!FindBlockKind("AcousticCompensation_RX_44_1"));
        // Valid indexes run from 0 to BlockKindCount - 1; both neighbours of that range give no
        // value. The check of 12 below pins the order of the kinds.
        QVERIFY(!BlockKindAt(-1));
        QVERIFY(!BlockKindAt(BlockKindCount));
        QCOMPARE(BlockKindAt(12), std::optional<BlockKind>(BlockKind::EnhancedEchoCanceller));
    }

    void headerPairsNameTheirFields() {
        const HeaderPair& size = HeaderPairOf(HeaderPairId::ProfileSize);
        QCOMPARE(FieldOffset(size.High), std::size_t(6));
        QCOMPARE(FieldOffset(size.Low), std::size_t(7));
        // StartItem is an index into KnownValues, not a value itself. 0x12D4 is 4820.
        QCOMPARE(size.KnownValues[size.StartItem], std::uint16_t(0x12D4));
    }

    void profileExtension_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("saved");
        QTest::newRow("no extension") << "/tmp/voice" << "/tmp/voice.apf";
        QTest::newRow("upper case kept") << "/tmp/voice.APF" << "/tmp/voice.APF";
        QTest::newRow("lower case kept") << "/tmp/voice.apf" << "/tmp/voice.apf";
        // A foreign extension is kept and the new one added behind it, so voice.txt becomes
        // voice.txt.apf.
        QTest::newRow("other extension") << "/tmp/voice.txt" << "/tmp/voice.txt.apf";
        // Only the part after the last slash decides.
        QTest::newRow("dot in folder only") << "/tmp/a.apf/voice" << "/tmp/a.apf/voice.apf";
        QTest::newRow("trailing dot") << "/tmp/voice." << "/tmp/voice..apf";
    }
    void profileExtension() {
        QFETCH(QString, chosen);
        QFETCH(QString, saved);
        QCOMPARE(QString::fromStdString(WithProfileExtension(chosen.toStdString())), saved);
    }

    // The caption shows the whole name, a backslash being part of it here.
    void nameOfAFileWithABackslash() {
#ifdef _WIN32
        // On Windows the backslash separates names.
        QCOMPARE(QString::fromStdString(FileNamePart("/tmp/old\\voice.apf")), QStringLiteral("voice.apf"));
#else
        // The doubled backslash is a single character in the string. Outside Windows just the
        // slash separates folders, so the name keeps it.
        QCOMPARE(QString::fromStdString(FileNamePart("/tmp/old\\voice.apf")), QStringLiteral("old\\voice.apf"));
#endif
        QCOMPARE(QString::fromStdString(FileNamePart("voice.apf")), QStringLiteral("voice.apf"));
    }
};

QTEST_APPLESS_MAIN(TestProfileLayout)
#include "test_profile_layout.moc"
