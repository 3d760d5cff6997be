// The way a user goes: open a profile, pick a preset for a block, edit the
// block in the hex dialog, make a preset of it in the presets window, save
// the profile; then the profile file and the preset file hold the result.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <memory>

#include "controls/HexGridEditor.h"
#include "support/GuiTestMain.h"
#include "support/MainFormHarness.h"
#include "support/TestFiles.h"

using namespace tembrel;
using namespace tembrel::test;

namespace {

// The block lies in two separate pieces of the 4828-byte image: 516 bytes from 1061 to 1576, and
// 134 bytes from 4158 to 4291. Both must be checked after a save.
const int MainOffset = 0x0425;  // AC_RX_16
const int MainSize = 516;
const int AddOffset = 0x103E;
const int AddSize = 134;

// The count is in bytes and the result is hex text, so Repeated("A5", 516) is 1032 characters
// long.
QByteArray Repeated(const char* pair, int count) { return QByteArray(pair).repeated(count); }

// The second preset fills its two parts with different bytes, A5 and 5A, so that parts swapped or
// left out would show in the saved files.
std::vector<PresetRecord> AcRx16Presets() {
    return {
        {"00000001", "Ровная", "Без подъёма частот.", Repeated("00", MainSize).toStdString(),
         Repeated("00", AddSize).toStdString()},
        {"00000002", "Басы", "Подъём низких частот.", Repeated("A5", MainSize).toStdString(),
         Repeated("5A", AddSize).toStdString()},
    };
}

}  // namespace

class TestEndToEnd : public QObject {
    Q_OBJECT

private slots:
    // Each step works on what the one before left behind, so their order matters: the stored
    // preset holds the edited block, and the saved profile holds the same bytes.
    void presetPickedEditedStoredAndSaved() {
        // Kept for the end, where the preset file must be these same bytes with one section added.
        const QByteArray presetFile = MainFormHarness::PresetFile(AcRx16Presets());
        MainFormHarness h(QMap<QString, QByteArray>{
            {"Presets/AC_RX_16.ini", presetFile},
            {"voice.apf", PatternImage()},
        });
        h.OpenProfile(h.Path("voice.apf"));
        auto* pages = h.Find<QTabWidget>(QStringLiteral("PageControl"));
        QTabBar* tabs = pages->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("TSData"));

        // Pick "Басы" for the AC_RX_16 block.
        auto* selector = h.Find<QComboBox>(QStringLiteral("CBox_AC_RX_16"));
        // Index 0 stands for a block that equals no preset, as the pattern image does here. The
        // presets follow it, so "Басы", the second one, is item 2.
        QCOMPARE(selector->currentIndex(), 0);
        MainFormHarness::PickItem(selector, 2);
        QCOMPARE(selector->currentText(), QStringLiteral("Басы"));

        // Type 12 over the first byte of its main part; the block now equals
        // no preset.
        QVERIFY(MainFormHarness::WhileModal(
            h.HexEditForm,
            [&] { QTest::mouseClick(h.Find<QPushButton>(QStringLiteral("B_AC_RX_16_Data")), Qt::LeftButton); },
            [&] {
                // Two hex digits make one byte: the first A5 becomes 12 and the other 515 bytes
                // stay.
                QTest::keyClicks(h.HexEditForm.HexGrid, QStringLiteral("12"));
                QTest::mouseClick(h.HexEditForm.findChild<QPushButton*>(QStringLiteral("BClose")), Qt::LeftButton);
            }));
        QCOMPARE(selector->currentIndex(), 0);

        // Store the block as a new preset.
        TPresetsForm& presets = h.PresetsForm;
        QVERIFY(MainFormHarness::WhileModal(
            presets, [&] { QTest::mouseClick(h.Find<QPushButton>(QStringLiteral("BPresets")), Qt::LeftButton); },
            [&] {
                // Item 3 has to be the AC_RX_16 type, because the new section is looked for in
                // AC_RX_16.ini below.
                MainFormHarness::PickItem(presets.findChild<QComboBox*>(QStringLiteral("CBPresetsType")), 3);
                MainFormHarness::TypeText(presets.findChild<QLineEdit*>(QStringLiteral("ECaption")), QStringLiteral("Басы, правка"));
                MainFormHarness::TypeText(presets.findChild<QLineEdit*>(QStringLiteral("ENote")), QStringLiteral("Первый байт 12."));
                QTest::mouseClick(presets.findChild<QPushButton*>(QStringLiteral("BSave")), Qt::LeftButton);
                QTest::mouseClick(presets.findChild<QPushButton*>(QStringLiteral("BClose")), Qt::LeftButton);
            }));
        // The entry for no preset, the two presets from the file and the new one make four. The
        // block now equals the new preset, so the selector names it without being touched.
        QCOMPARE(selector->count(), 4);
        QCOMPARE(selector->currentText(), QStringLiteral("Басы, правка"));

        h.Action("NSaveAPF")->trigger();
        QCOMPARE(h.Prompter.Texts(),
                 (QStringList{"Пресет сохранён.", "Аудио-профиль voice.apf сохранён."}));

        QByteArray expected = PatternImage();
        QByteArray main(MainSize, '\xA5');
        main[0] = '\x12';
        // Each replacement is as long as what it replaces, so the image keeps its length and the
        // bytes outside the two parts stay those of the pattern.
        expected.replace(MainOffset, MainSize, main);
        expected.replace(AddOffset, AddSize, QByteArray(AddSize, '\x5A'));
        QCOMPARE(ReadWholeFile(h.Path("voice.apf")), expected);

        const QByteArray mainText = "12" + Repeated("A5", MainSize - 1);
        // The old sections stay byte for byte, and the new one takes the next number, 00000003.
        // The caption and note are stored in Windows-1251, the lines end in CRLF, and the second
        // part of the block goes under the key Unknown.
        QCOMPARE(ReadWholeFile(h.Path("Presets/AC_RX_16.ini")),
                 presetFile + "[00000003]\r\n"
                              "Caption=" + MainFormHarness::Windows1251(QStringLiteral("Басы, правка")) + "\r\n"
                              "Note=" + MainFormHarness::Windows1251(QStringLiteral("Первый байт 12.")) + "\r\n"
                              "Data=" + mainText + "\r\n"
                              "Unknown=" + Repeated("5A", AddSize) + "\r\n");

        h.CloseForm();  // saved: no question
        // Still the two messages seen after the save, so closing has added none.
        QCOMPARE(h.Prompter.Messages.size(), 2);
    }
};

TEMBREL_GUI_TEST_MAIN(TestEndToEnd)
#include "test_end_to_end.moc"
