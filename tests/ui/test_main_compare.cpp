// Comparing the open profile with another from the main window: the menu
// command, taking a field and a block over, and the list following edits.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "controls/HexSpinEdit.h"
#include "core/profile/BlockCatalogue.h"
#include "support/GuiTestMain.h"
#include "support/MainFormHarness.h"
#include "support/TestFiles.h"
#include "ui/compare/TCompareForm.h"

using namespace tembrel;
using namespace tembrel::test;

namespace {

const BlockCatalogueRow& Drc = CatalogueRowOf(BlockKind::DRC);

std::vector<PresetRecord> DrcPresets() {
    return {{"00000001", "Тихо", "", QByteArray("11").repeated(48).toStdString(), ""},
            {"00000002", "Громко", "", QByteArray("22").repeated(48).toStdString(), ""}};
}

// The pattern with RXVOL1 = 03 and the DRC block of the given byte.
QByteArray Profile(char rxvol1, char drc) {
    QByteArray bytes = PatternImage();
    bytes[0x0AF8] = rxvol1;
    for (std::size_t i = 0; i < Drc.MainSize; ++i) bytes[int(Drc.MainOffset + i)] = drc;
    return bytes;
}

QStringList Names(const QTreeWidget* list) {
    QStringList names;
    for (int i = 0; i < list->topLevelItemCount(); ++i) names << list->topLevelItem(i)->text(0);
    return names;
}

}  // namespace

class TestMainCompare : public QObject {
    Q_OBJECT

private slots:
    void compareTakeOverAndFollow() {
        MainFormHarness h(QMap<QString, QByteArray>{
            {"Presets/DRC.ini", MainFormHarness::PresetFile(DrcPresets(), false)},
            {"voice.apf", Profile(0x03, 0x11)},
            {"car.apf", Profile(0x06, 0x22)},
        });
        QAction* compare = h.Action("NCompareAPF");
        QVERIFY(!compare->isEnabled());  // no profile open
        h.OpenProfile(h.Path("voice.apf"));
        QVERIFY(compare->isEnabled());

        h.Prompter.FileNames << h.Path("car.apf");
        compare->trigger();
        auto* form = h.Form().findChild<TCompareForm*>();
        QVERIFY(form && form->isVisible());
        QCOMPARE(form->windowTitle(), QStringLiteral("Сравнение с car.apf"));
        auto* list = form->findChild<QTreeWidget*>(QStringLiteral("LVDifferences"));
        // The columns of values are named after the two files.
        QCOMPARE(list->headerItem()->text(1), QStringLiteral("voice.apf"));
        QCOMPARE(list->headerItem()->text(2), QStringLiteral("car.apf"));
        QCOMPARE(Names(list), (QStringList{"RXVOL1", "Блок DRC"}));
        QCOMPARE(list->topLevelItem(1)->text(1), QStringLiteral("Тихо"));
        QCOMPARE(list->topLevelItem(1)->text(2), QStringLiteral("Громко"));
        // A picture to look at, written only when TEMBREL_SHOTS_DIR names a folder.
        if (const QString shots = qEnvironmentVariable("TEMBREL_SHOTS_DIR"); !shots.isEmpty())
            form->grab().save(shots + QStringLiteral("/compare_window.png"));

        // Taking over the field and the block.
        QTRY_VERIFY(!h.Action("NUndo")->isEnabled());
        list->topLevelItem(0)->setSelected(true);
        list->topLevelItem(1)->setSelected(true);
        form->findChild<QPushButton*>(QStringLiteral("BTake"))->click();
        QCOMPARE(h.Find<THexSpinEdit>(QStringLiteral("HSE_RXVOL1"))->Value(), 0x06);
        QCOMPARE(h.Find<QComboBox>(QStringLiteral("CBox_DRC"))->currentText(), QStringLiteral("Громко"));
        QCOMPARE(list->topLevelItemCount(), 0);
        const ProfileImage& image = h.Document.ProfileBuffer;
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(image.data()), int(image.size())), Profile(0x06, 0x22));
        QVERIFY(h.Document.ProfileModified());
        QCOMPARE(ReadWholeFile(h.Path("car.apf")), Profile(0x06, 0x22));  // never written

        // Taking over is one step: undo returns both, and the list shows them again.
        QTRY_VERIFY(h.Action("NUndo")->isEnabled());
        h.Action("NUndo")->trigger();
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(image.data()), int(image.size())), Profile(0x03, 0x11));
        QCOMPARE(Names(list), (QStringList{"RXVOL1", "Блок DRC"}));
        h.Action("NRedo")->trigger();
        QCOMPARE(h.Find<THexSpinEdit>(QStringLiteral("HSE_RXVOL1"))->Value(), 0x06);

        // The list follows an edit of the open profile.
        h.Find<THexSpinEdit>(QStringLiteral("HSE_RXVOL1"))->SetValue(0x01);
        QTRY_COMPARE(Names(list), QStringList{"RXVOL1"});
        QCOMPARE(list->topLevelItem(0)->text(1), QStringLiteral("01"));

        // Closing the profile ends the comparison.
        h.Prompter.Answers << MessageAnswer::No;
        h.Action("NCloseAPF")->trigger();
        QVERIFY(!form->isVisible());
        QVERIFY(!compare->isEnabled());
    }

    // The window says when the other file is not a whole profile.
    void aShortFileIsRemarkedOn() {
        MainFormHarness h(QMap<QString, QByteArray>{{"voice.apf", PatternImage()}, {"empty.apf", QByteArray()}});
        h.OpenProfile(h.Path("voice.apf"));
        h.Prompter.FileNames << h.Path("empty.apf");
        h.Action("NCompareAPF")->trigger();
        auto* remark = h.Form().findChild<QLabel*>(QStringLiteral("LFileLength"));
        QVERIFY(remark && remark->isVisibleTo(remark->window()));
        QVERIFY2(remark->text().contains(QStringLiteral("короче 4828 байт (0 байт)")), qPrintable(remark->text()));
    }

    void aFileThatCannotBeReadIsReported() {
        MainFormHarness h(QMap<QString, QByteArray>{{"voice.apf", PatternImage()}});
        h.OpenProfile(h.Path("voice.apf"));
        h.Prompter.FileNames << h.Path("missing.apf");
        h.Action("NCompareAPF")->trigger();
        QCOMPARE(h.Prompter.Texts(), QStringList{"Ошибка чтения/записи файла!\nфайл или папка не найдены"});
        QVERIFY(!QFile::exists(h.Path("missing.apf")));
        QVERIFY(!h.Form().findChild<TCompareForm*>());
    }
};

TEMBREL_GUI_TEST_MAIN(TestMainCompare)
#include "test_main_compare.moc"
