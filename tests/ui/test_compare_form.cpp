// The comparison window on its own: the rows it lists for two images, the
// taking over of chosen rows, and following a changed open profile.
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include "core/presets/BlockParts.h"
#include "core/presets/PresetTable.h"
#include "core/profile/BlockCatalogue.h"
#include "support/GuiTestMain.h"
#include "support/PresetFixtures.h"
#include "ui/compare/TCompareForm.h"

using namespace tembrel;

Q_DECLARE_METATYPE(std::vector<tembrel::ImageRange>)

namespace {

const BlockCatalogueRow& Drc = CatalogueRowOf(BlockKind::DRC);
const BlockCatalogueRow& Noise = CatalogueRowOf(BlockKind::NoiseReduction);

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
    void init() {
        presets_ = std::make_unique<PresetTable>(folder_.AppDir());
        presets_->AddPreset(BlockKind::DRC, "Тихо", "", {std::string(96, '1'), ""});
        presets_->AddPreset(BlockKind::DRC, "Громко", "", {std::string(96, '2'), ""});
        here_ = {};
        ApplyPreset(here_, BlockKind::DRC, presets_->operator[](BlockKind::DRC).Profiles, 0);
        there_ = here_;
        there_[0x0AF8] = 0x05;  // RXVOL1
        there_[0x0B1A] = 0xA0;  // MUX.MUX2.INSEL
        ApplyPreset(there_, BlockKind::DRC, presets_->operator[](BlockKind::DRC).Profiles, 1);
        there_[Noise.MainOffset + 3] = 0x7F;
    }

    void listsEveryDifferenceByName() {
        TCompareForm form(*presets_);
        form.SetOther(there_, QStringLiteral("car.apf"));
        form.ShowDifferences(here_);
        QCOMPARE(form.windowTitle(), QStringLiteral("Сравнение с car.apf"));
        auto* list = form.findChild<QTreeWidget*>(QStringLiteral("LVDifferences"));
        QCOMPARE(list->topLevelItemCount(), 4);
        QCOMPARE(Row(list, 0), (QStringList{"RXVOL1", "00", "05", "1"}));
        QCOMPARE(Row(list, 1), (QStringList{"MUX.MUX2.INSEL", "00", "A0", "1"}));
        QCOMPARE(Row(list, 2), (QStringList{"DRC", "Тихо", "Громко", "48"}));
        QCOMPARE(Row(list, 3), (QStringList{"NoiseReduction", "-= Ручная правка =-", "-= Ручная правка =-", "1"}));
        QVERIFY(form.findChild<QLabel*>(QStringLiteral("LSummary"))->text().startsWith(QStringLiteral("Различий: 4.")));
    }

    void takingOverNamesTheRunsOfTheChosenRows() {
        qRegisterMetaType<std::vector<ImageRange>>();
        TCompareForm form(*presets_);
        form.SetOther(there_, QStringLiteral("car.apf"));
        form.ShowDifferences(here_);
        auto* list = form.findChild<QTreeWidget*>(QStringLiteral("LVDifferences"));
        auto* take = form.findChild<QPushButton*>(QStringLiteral("BTake"));
        QVERIFY(!take->isEnabled());
        list->topLevelItem(0)->setSelected(true);
        list->topLevelItem(2)->setSelected(true);
        QVERIFY(take->isEnabled());
        QSignalSpy taken(&form, &TCompareForm::TakeRequested);
        take->click();
        QCOMPARE(taken.count(), 1);
        const auto ranges = taken.at(0).at(0).value<std::vector<ImageRange>>();
        ProfileImage result = here_;
        CopyRanges(form.Other(), result, ranges);
        ProfileImage expected = here_;
        expected[0x0AF8] = 0x05;
        ApplyPreset(expected, BlockKind::DRC, presets_->operator[](BlockKind::DRC).Profiles, 1);
        QVERIFY(result == expected);

        // The list follows the open profile; the rows still there stay chosen.
        form.ShowDifferences(result);
        QCOMPARE(list->topLevelItemCount(), 2);
        QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("MUX.MUX2.INSEL"));
        QVERIFY(!take->isEnabled());
    }

    void equalProfilesAreSaidToBeSo() {
        TCompareForm form(*presets_);
        form.SetOther(here_, QStringLiteral("same.apf"));
        form.ShowDifferences(here_);
        QCOMPARE(form.findChild<QTreeWidget*>(QStringLiteral("LVDifferences"))->topLevelItemCount(), 0);
        QCOMPARE(form.findChild<QLabel*>(QStringLiteral("LSummary"))->text(),
                 QStringLiteral("Различий нет: профили совпадают."));
    }
};

TEMBREL_GUI_TEST_MAIN(TestCompareForm)
#include "test_compare_form.moc"
