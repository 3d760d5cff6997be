// The comparison window on its own: the rows it lists for two images, the
// taking over of chosen rows, and following a changed open profile.
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>

#include "core/presets/BlockParts.h"
#include "core/presets/PresetTable.h"
#include "core/profile/BlockCatalogue.h"
#include "support/GuiTestMain.h"
#include "support/PresetFixtures.h"
#include "ui/compare/TCompareForm.h"

using namespace tembrel;

// The ranges carried by TakeRequested reach the tests as a QVariant recorded by QSignalSpy. This
// declaration lets value<std::vector<ImageRange>>() read them back, and qRegisterMetaType() in the
// tests relies on it too.
Q_DECLARE_METATYPE(std::vector<tembrel::ImageRange>)

namespace {

// Supplies MainOffset, so the byte changed in init() follows the catalogue if the block is moved
// there.
const BlockCatalogueRow& Noise = CatalogueRowOf(BlockKind::NoiseReduction);
constexpr std::size_t DrcSwitch = 0x000E;

const char* const Quiet = "Пресет для громкой связи, тихо";
const char* const Loud = "Пресет для громкой связи, громко";

// A picture to look at, written only when TEMBREL_SHOTS_DIR names a folder.
void SaveShot(QWidget& form, const QString& name) {
    // Unset and empty mean the same: no picture. The result of save() is not looked at, so a
    // folder that cannot be written to fails no test.
    if (const QString shots = qEnvironmentVariable("TEMBREL_SHOTS_DIR"); !shots.isEmpty())
        form.grab().save(shots + QStringLiteral("/") + name);
}

// The row must exist, as topLevelItem() gives null past the end. Callers check the number of rows
// first. The columns are the name, the value here, the value there and the number of differing
// bytes.
QStringList Row(const QTreeWidget* list, int row) {
    QStringList texts;
    for (int column = 0; column < list->columnCount(); ++column) texts << list->topLevelItem(row)->text(column);
    return texts;
}

}  // namespace

class TestCompareForm : public QObject {
    Q_OBJECT

    test::AppFolder folder_;
    std::unique_ptr<PresetTable> presets_;
    ProfileImage here_{};
    ProfileImage there_{};

private slots:
    // QTest runs this before each test function and each data row, so a test may change here_ or
    // there_ without touching the next one.
    void init() {
        presets_ = std::make_unique<PresetTable>(folder_.AppDir());
        // 96 hex digits make 48 bytes, 0x11 in the first preset and 0x22 in the second. Every byte
        // of the block therefore differs, which is where the count "48" in the list comes from.
        // The presets are used by index, 0 and 1, in the order added here.
        presets_->AddPreset(BlockKind::DRC, Quiet, "", {std::string(96, '1'), ""});
        presets_->AddPreset(BlockKind::DRC, Loud, "", {std::string(96, '2'), ""});
        here_ = {};
        ApplyPreset(here_, BlockKind::DRC, presets_->operator[](BlockKind::DRC).Presets, 0);
        // Starting from a copy leaves the lines below as the sole source of differences: three
        // single bytes, one whole block and one byte within another block.
        there_ = here_;
        there_[DrcSwitch] = 0x01;
        there_[0x0AF8] = 0x05;  // RXVOL1
        there_[0x0B1A] = 0xA0;  // MUX.MUX2.INSEL
        ApplyPreset(there_, BlockKind::DRC, presets_->operator[](BlockKind::DRC).Presets, 1);
        // No preset is added for this block, so both sides are captioned as a manual edit although
        // one byte is all that differs.
        there_[Noise.MainOffset + 3] = 0x7F;
    }

    // The columns of values bear the names of the two files, told apart
    // when the names are the same.
    void valueColumnsAreNamedAfterTheFiles_data() {
        QTest::addColumn<QString>("open");
        QTest::addColumn<QString>("other");
        QTest::addColumn<QString>("here");
        QTest::addColumn<QString>("there");
        QTest::newRow("two names") << "voice.apf" << "car.apf" << "voice.apf" << "car.apf";
        QTest::newRow("one name") << "voice.apf" << "voice.apf" << "voice.apf (здесь)" << "voice.apf (там)";
    }
    void valueColumnsAreNamedAfterTheFiles() {
        QFETCH(QString, open);
        QFETCH(QString, other);
        QFETCH(QString, here);
        QFETCH(QString, there);
        TCompareForm form(*presets_);
        form.SetOpenFile(open);
        form.SetOtherFile(other);
        form.ShowDifferences(here_, there_);
        // Column 0 holds the row names, so the two files' columns are 1 and 2.
        const QTreeWidgetItem* header = form.findChild<QTreeWidget*>(QStringLiteral("LVDifferences"))->headerItem();
        QCOMPARE(header->text(1), here);
        QCOMPARE(header->text(2), there);
    }

    // A block's switch and the block are rows of their own names; preset
    // captions show whole.
    void listsEveryDifferenceByName() {
        TCompareForm form(*presets_);
        form.SetOtherFile(QStringLiteral("car.apf"));
        form.ShowDifferences(here_, there_);
        QCOMPARE(form.windowTitle(), QStringLiteral("Сравнение с car.apf"));
        auto* list = form.findChild<QTreeWidget*>(QStringLiteral("LVDifferences"));
        // Checked before the rows are read, since Row() would follow a null item if one were
        // missing.
        QCOMPARE(list->topLevelItemCount(), 5);
        // Single parameters come first, in the order of their offsets 0x000E, 0x0AF8 and 0x0B1A,
        // and the blocks follow them. The switch and the block of DRC thus stand apart, at rows 0
        // and 3.
        QCOMPARE(Row(list, 0), (QStringList{"DRC", "00", "01", "1"}));
        QCOMPARE(Row(list, 1), (QStringList{"RXVOL1", "00", "05", "1"}));
        QCOMPARE(Row(list, 2), (QStringList{"MUX.MUX2.INSEL", "00", "A0", "1"}));
        QCOMPARE(Row(list, 3), (QStringList{"Блок DRC", Quiet, Loud, "48"}));
        QCOMPARE(Row(list, 4), (QStringList{"Блок NoiseReduction", "-= Ручная правка =-", "-= Ручная правка =-", "1"}));
        QVERIFY(form.findChild<QLabel*>(QStringLiteral("LSummary"))->text().startsWith(QStringLiteral("Различий: 5.")));
        // The form is not shown yet, so isVisible() would be false for any label. isHidden() tells
        // whether the label itself is hidden.
        QVERIFY(form.findChild<QLabel*>(QStringLiteral("LFileLength"))->isHidden());

        form.show();
        // Column and viewport widths are measured below, and they mean something once the window
        // has been laid out and exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        SaveShot(form, QStringLiteral("compare-differences.png"));
        // The columns together fit the viewport, so no sideways scrolling is needed to read a row.
        QVERIFY(list->header()->length() <= list->viewport()->width());
        const QFontMetrics metrics = list->fontMetrics();
        for (int column = 0; column < list->columnCount(); ++column)
            for (int row = 0; row < list->topLevelItemCount(); ++row)
                QVERIFY2(metrics.horizontalAdvance(list->topLevelItem(row)->text(column)) < list->columnWidth(column),
                         qPrintable(list->topLevelItem(row)->text(column)));
    }

    // The selection stays with the row the user chose, the switch here, when
    // the list is made anew: taking over then copies that byte alone.
    void theChosenRowStaysChosenWhenTheListIsMadeAnew() {
        qRegisterMetaType<std::vector<ImageRange>>();
        TCompareForm form(*presets_);
        form.SetOtherFile(QStringLiteral("car.apf"));
        form.ShowDifferences(here_, there_);
        auto* list = form.findChild<QTreeWidget*>(QStringLiteral("LVDifferences"));
        // Row 0 is the switch byte. The DRC block at row 3 has a similar name and must not be
        // taken along with it.
        list->topLevelItem(0)->setSelected(true);
        // Both images now hold 0x05 here, so the RXVOL1 row has no difference left to show.
        here_[0x0AF8] = 0x05;  // an edit of the open profile takes one row away
        form.ShowDifferences(here_, there_);
        QCOMPARE(list->selectedItems().size(), 1);
        QCOMPARE(list->selectedItems().at(0)->text(0), QStringLiteral("DRC"));
        QSignalSpy taken(&form, &TCompareForm::TakeRequested);
        form.findChild<QPushButton*>(QStringLiteral("BTake"))->click();
        QCOMPARE(taken.count(), 1);
        // Copying into here_ as already edited leaves the switch as the one expected change.
        // Comparing whole images also catches a range that is too long or misplaced.
        ProfileImage result = here_;
        CopyRanges(there_, result, taken.at(0).at(0).value<std::vector<ImageRange>>());
        ProfileImage expected = here_;
        expected[DrcSwitch] = 0x01;
        QVERIFY(result == expected);
    }

    // The lengths cover both sides of 4828 and the exact match, with 0 as the extreme of a short
    // file.
    void aFileOfAnotherLengthIsRemarkedOn_data() {
        QTest::addColumn<quint64>("length");
        QTest::addColumn<QString>("remark");  // empty: none shown
        QTest::newRow("empty") << quint64(0)
                               << "Файл other.apf короче 4828 байт (0 байт): недостающие байты считаются нулевыми.";
        QTest::newRow("short") << quint64(100)
                               << "Файл other.apf короче 4828 байт (100 байт): недостающие байты считаются нулевыми.";
        QTest::newRow("long") << quint64(5000)
                              << "Файл other.apf длиннее 4828 байт (5000 байт): лишние байты не учитываются.";
        QTest::newRow("an image's length") << quint64(4828) << "";
    }
    void aFileOfAnotherLengthIsRemarkedOn() {
        QFETCH(quint64, length);
        QFETCH(QString, remark);
        // Bytes past the copied part stay zero, as for a short file. The smaller of the two
        // lengths is copied: 100 bytes for 100, but 4828 for 5000, which also keeps the read
        // inside there_.
        ProfileImage start{};
        std::copy_n(there_.begin(), std::min<std::size_t>(length, start.size()), start.begin());
        TCompareForm form(*presets_);
        form.SetOtherFile(QStringLiteral("car.apf"));  // a remark of an earlier file goes
        form.SetOtherFile(QStringLiteral("other.apf"), length);
        form.ShowDifferences(here_, start);
        // isVisible() below is true just when the window is shown as well, so the form has to be
        // on screen first.
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto* label = form.findChild<QLabel*>(QStringLiteral("LFileLength"));
        QCOMPARE(label->isVisible(), !remark.isEmpty());
        if (!remark.isEmpty()) QCOMPARE(label->text(), remark);
        if (length == 0) SaveShot(form, QStringLiteral("compare-short-file.png"));
    }

    // Two rows of different kinds are chosen, a single byte and a 48-byte block, with an unchosen
    // row between them. The ranges sent must cover both and leave the gap alone.
    void takingOverNamesTheRunsOfTheChosenRows() {
        qRegisterMetaType<std::vector<ImageRange>>();
        TCompareForm form(*presets_);
        form.SetOtherFile(QStringLiteral("car.apf"));
        form.ShowDifferences(here_, there_);
        auto* list = form.findChild<QTreeWidget*>(QStringLiteral("LVDifferences"));
        auto* take = form.findChild<QPushButton*>(QStringLiteral("BTake"));
        // With nothing chosen there is nothing to take over, so the button starts disabled.
        QVERIFY(!take->isEnabled());
        list->topLevelItem(1)->setSelected(true);
        list->topLevelItem(3)->setSelected(true);
        QVERIFY(take->isEnabled());
        QSignalSpy taken(&form, &TCompareForm::TakeRequested);
        take->click();
        QCOMPARE(taken.count(), 1);
        const auto ranges = taken.at(0).at(0).value<std::vector<ImageRange>>();
        ProfileImage result = here_;
        CopyRanges(there_, result, ranges);
        // Built without the form's ranges, by setting the byte and applying the second preset, so
        // that it is an independent check on them.
        ProfileImage expected = here_;
        expected[0x0AF8] = 0x05;
        ApplyPreset(expected, BlockKind::DRC, presets_->operator[](BlockKind::DRC).Presets, 1);
        QVERIFY(result == expected);

        // The list follows the open profile; the rows still there stay chosen.
        form.ShowDifferences(result, there_);
        // Of five rows two were taken over, leaving the DRC switch, MUX.MUX2.INSEL and the
        // NoiseReduction block. MUX.MUX2.INSEL moves up from row 2 to row 1.
        QCOMPARE(list->topLevelItemCount(), 3);
        QCOMPARE(list->topLevelItem(1)->text(0), QStringLiteral("MUX.MUX2.INSEL"));
        // Both chosen rows are gone, and the selection must not pass to the rows that moved into
        // their places.
        QVERIFY(!take->isEnabled());
    }

    void equalProfilesAreSaidToBeSo() {
        TCompareForm form(*presets_);
        form.SetOtherFile(QStringLiteral("same.apf"));
        // The same image on both sides gives an empty list, and the summary has to say so in
        // words.
        form.ShowDifferences(here_, here_);
        QCOMPARE(form.findChild<QTreeWidget*>(QStringLiteral("LVDifferences"))->topLevelItemCount(), 0);
        QCOMPARE(form.findChild<QLabel*>(QStringLiteral("LSummary"))->text(),
                 QStringLiteral("Различий нет: профили совпадают."));
    }
};

TEMBREL_GUI_TEST_MAIN(TestCompareForm)
#include "test_compare_form.moc"
