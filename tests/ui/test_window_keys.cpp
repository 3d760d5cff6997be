// The keys people press in the windows, sent as key events to the window
// made as main() makes it: a value committed with Enter counts at once, undo
// and redo work from a focused field and from the comparison window, every
// menu opens from the keyboard, and F1 opens the guide from every window.
#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTextBrowser>
#include <QTreeWidget>
#include <memory>

#include "controls/HexSpinEdit.h"
#include "support/GuiTestMain.h"
#include "support/MainFormHarness.h"
#include "support/TestFiles.h"
#include "ui/compare/TCompareForm.h"
#include "ui/help/THelpForm.h"
#include "ui/main/RoutingGrid.h"

using namespace tembrel;
using namespace tembrel::test;

namespace {

constexpr std::size_t RxVol2 = 0x0AF7;

// The letter after "&" in a menu's or an item's text.
QChar Mnemonic(const QString& text) {
    const qsizetype at = text.indexOf(QLatin1Char('&'));
    return at < 0 || at + 1 >= text.size() ? QChar() : text.at(at + 1).toUpper();
}

}  // namespace

class TestWindowKeys : public QObject {
    Q_OBJECT

    std::unique_ptr<MainFormHarness> h_;

    THexSpinEdit* Field(const char* name) const { return h_->Find<THexSpinEdit>(QLatin1String(name)); }
    // Types into a field that has the focus, as the user does.
    THexSpinEdit* TypeInto(const char* name, const QString& digits) {
        THexSpinEdit* field = Field(name);
        field->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(field, digits);
        return field;
    }
    QByteArray File() const { return ReadWholeFile(h_->Path("voice.apf")); }

private slots:
    void init() {
        h_ = std::make_unique<MainFormHarness>(QMap<QString, QByteArray>{
            {"voice.apf", PatternImage()},
            {"car.apf", PatternImage()},
        });
        h_->OpenProfile(h_->Path("voice.apf"));
        QVERIFY(h_->Session.IsOpen());
    }
    void cleanup() { h_.reset(); }

    // The value, the slider, the mark of unsaved changes and Отменить follow
    // the key that committed the value, while the focus stays in the field.
    void committedValueCountsAtOnce_data() {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("position");  // of the reversed slider
        QTest::newRow("typed, Enter") << "03" << int(Qt::Key_Return) << 0x03 << 4;
        QTest::newRow("typed, Up") << "05" << int(Qt::Key_Up) << 0x06 << 1;
        QTest::newRow("typed, Down") << "05" << int(Qt::Key_Down) << 0x04 << 3;
    }
    void committedValueCountsAtOnce() {
        QFETCH(QString, digits);
        QFETCH(int, key);
        QFETCH(int, value);
        QFETCH(int, position);
        QCOMPARE(h_->Title(), QStringLiteral("voice.apf - Tembrel"));
        THexSpinEdit* field = TypeInto("HSE_RXVOL2", digits);
        QTest::keyClick(field, Qt::Key(key));
        QVERIFY(field->hasFocus());
        QCOMPARE(int(h_->Session.Image()[RxVol2]), value);
        QCOMPARE(h_->Title(), QStringLiteral("voice.apf* - Tembrel"));
        QVERIFY(h_->Action("NUndo")->isEnabled());
        QCOMPARE(h_->Find<QAbstractSlider>(QStringLiteral("TB_RXVOL2"))->value(), position);
        // The typed digits and the step are two steps.
        h_->Action("NUndo")->trigger();
        QCOMPARE(int(h_->Session.Image()[RxVol2]), key == Qt::Key_Return ? int(PatternImage().at(RxVol2)) & 0xFF
                                                                          : digits.toInt(nullptr, 16));
    }

    // Ctrl+Z in the focused field takes the profile back a step, both typed
    // digits at once, and Ctrl+Y and Ctrl+Shift+Z bring it again.
    void undoAndRedoFromAFocusedField() {
        const std::uint8_t before = h_->Session.Image()[RxVol2];
        THexSpinEdit* field = TypeInto("HSE_RXVOL2", QStringLiteral("03"));
        QTest::keyClick(field, Qt::Key_Return);
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("05"));  // typed, not yet confirmed
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(h_->Session.Image()[RxVol2], std::uint8_t(0x03));
        QCOMPARE(field->text(), QStringLiteral("03"));
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(h_->Session.Image()[RxVol2], before);
        QCOMPARE(field->Value(), int(before));
        QCOMPARE(h_->Title(), QStringLiteral("voice.apf - Tembrel"));
        QVERIFY(!h_->Action("NUndo")->isEnabled());

        QTest::keyClick(field, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(h_->Session.Image()[RxVol2], std::uint8_t(0x03));
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(h_->Session.Image()[RxVol2], std::uint8_t(0x05));
        QVERIFY(field->hasFocus());
    }

    // Ctrl+Z in the open cell editor commits what it shows, then takes it back.
    void undoFromTheCellEditorCommitsItFirst() {
        const std::size_t cell = 0x0B20;  // SG_ABL, AUXO1, GAIN
        const std::uint8_t before = h_->Session.Image()[cell];
        auto* grid = h_->Find<TRoutingGrid>(QStringLiteral("SG_ABL"));
        h_->Find<QTabWidget>(QStringLiteral("PageControl"))->setCurrentWidget(h_->Find(QStringLiteral("TSOthers")));
        grid->setFocus();
        grid->SetCurrentCell(1, 1);
        QTest::keyClick(grid, Qt::Key_7);
        THexSpinEdit* editor = Field("HSEdit");
        QVERIFY(editor->hasFocus());
        QTest::keyClick(editor, Qt::Key_F);
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(editor->isHidden());
        QCOMPARE(h_->Session.Image()[cell], before);
        QCOMPARE(grid->Cell(1, 1), QStringLiteral("%1").arg(before, 2, 16, QLatin1Char('0')).toUpper());
        QVERIFY(h_->Action("NRedo")->isEnabled());
        h_->Action("NRedo")->trigger();
        QCOMPARE(h_->Session.Image()[cell], std::uint8_t(0x7F));
    }

    // A question that the user cancels leaves the changes it asked about,
    // and the mark in the title with them.
    void cancelledQuestionKeepsTheMark_data() {
        QTest::addColumn<QKeyCombination>("key");
        QTest::newRow("Ctrl+W") << QKeyCombination(Qt::ControlModifier, Qt::Key_W);
        QTest::newRow("Ctrl+Q") << QKeyCombination(Qt::ControlModifier, Qt::Key_Q);
        QTest::newRow("Ctrl+O") << QKeyCombination(Qt::ControlModifier, Qt::Key_O);
    }
    void cancelledQuestionKeepsTheMark() {
        QFETCH(QKeyCombination, key);
        THexSpinEdit* field = TypeInto("HSE_RXVOL2", QStringLiteral("03"));
        h_->Prompter.Answers << MessageAnswer::Cancel;
        QTest::keyClick(field, key.key(), key.keyboardModifiers());
        QCOMPARE(h_->Prompter.Texts(), QStringList{"Сохранить изменения в аудио-профиле?"});
        QVERIFY(h_->Form().isVisible());
        QVERIFY(h_->Session.IsOpen());
        QCOMPARE(h_->Title(), QStringLiteral("voice.apf* - Tembrel"));
        QCOMPARE(File(), PatternImage());
    }

    // Alt and a menu's letter open it; F10 opens the first menu.
    void menusOpenFromTheKeyboard_data() {
        QTest::addColumn<QKeyCombination>("key");
        QTest::addColumn<QString>("text");  // what a Russian keyboard types with the key
        QTest::addColumn<QString>("menu");
        QTest::newRow("Alt+П") << QKeyCombination(Qt::AltModifier, Qt::Key(0x041F)) << "п" << "NProfile";
        QTest::newRow("Alt+Р") << QKeyCombination(Qt::AltModifier, Qt::Key(0x0420)) << "р" << "NEdit";
        QTest::newRow("Alt+В") << QKeyCombination(Qt::AltModifier, Qt::Key(0x0412)) << "в" << "NView";
        QTest::newRow("Alt+С") << QKeyCombination(Qt::AltModifier, Qt::Key(0x0421)) << "с" << "NHelp";
        QTest::newRow("F10") << QKeyCombination(Qt::Key_F10) << "" << "NProfile";
    }
    void menusOpenFromTheKeyboard() {
        QFETCH(QKeyCombination, key);
        QFETCH(QString, text);
        QFETCH(QString, menu);
        TypeInto("HSE_RXVOL2", QString());
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), key.key(), text, key.keyboardModifiers());
        auto* opened = h_->Find<QMenu>(menu);
        QTRY_VERIFY(opened->isVisible() || h_->Form().menuBar()->activeAction() == opened->menuAction());
        if (!opened->isVisible()) QTest::keyClick(h_->Form().menuBar(), Qt::Key_Down);
        QTRY_VERIFY(opened->isVisible());
        // A picture to look at, written only when TEMBREL_SHOTS_DIR names a folder.
        if (const QString shots = qEnvironmentVariable("TEMBREL_SHOTS_DIR"); !shots.isEmpty())
            opened->grab().save(shots + QStringLiteral("/menu_%1.png").arg(menu));
        opened->close();
    }

    // Every menu and every command in it has a letter of its own.
    void everyCommandHasAMnemonic() {
        QSet<QChar> menus;
        for (QAction* top : h_->Form().menuBar()->actions()) {
            const QChar letter = Mnemonic(top->text());
            QVERIFY2(!letter.isNull() && !menus.contains(letter), qPrintable(top->text()));
            menus << letter;
            QSet<QChar> items;
            for (QAction* item : top->menu()->actions()) {
                if (item->isSeparator()) continue;
                const QChar itemLetter = Mnemonic(item->text());
                QVERIFY2(!itemLetter.isNull() && !items.contains(itemLetter), qPrintable(item->text()));
                items << itemLetter;
            }
        }
        QCOMPARE(menus.size(), 4);
    }

    // Ctrl+Z in the comparison window takes back what was taken over.
    void undoInTheComparisonWindow() {
        QByteArray other = PatternImage();
        other[RxVol2] = char(0x06);
        WriteWholeFile(h_->Path("car.apf"), other);
        h_->Prompter.FileNames << h_->Path("car.apf");
        h_->Action("NCompareAPF")->trigger();
        auto* form = h_->Form().findChild<TCompareForm*>();
        QVERIFY(form);
        QVERIFY(QTest::qWaitForWindowActive(form));
        auto* list = form->findChild<QTreeWidget*>();
        list->topLevelItem(0)->setSelected(true);
        form->findChild<QPushButton*>(QStringLiteral("BTake"))->click();
        QCOMPARE(h_->Session.Image()[RxVol2], std::uint8_t(0x06));
        QTest::keyClick(form, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(h_->Session.Image()[RxVol2], std::uint8_t(PatternImage().at(RxVol2)));
        QTest::keyClick(form, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(h_->Session.Image()[RxVol2], std::uint8_t(0x06));
    }

    // F1 opens the guide at the page that describes the window it is pressed in.
    void helpKeyOpensTheWindowsPage_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("page");
        QTest::newRow("main window") << "main" << "README.md";
        QTest::newRow("presets window") << "presets" << "presets-window.md";
        QTest::newRow("hex dialog") << "hex" << "hex-dialog.md";
    }
    void helpKeyOpensTheWindowsPage() {
        QFETCH(QString, window);
        QFETCH(QString, page);
        QWidget* pressedIn = &h_->Form();
        const auto pressF1 = [&] {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : pressedIn, Qt::Key_F1);
            auto* help = pressedIn->findChild<THelpForm*>();
            QVERIFY(help);
            QVERIFY(help->isVisible());
            QCOMPARE(help->Browser->source().fileName(), page);
            help->close();
        };
        if (window == QLatin1String("main")) {
            pressF1();
            return;
        }
        h_->Find<QTabWidget>(QStringLiteral("PageControl"))->setCurrentWidget(h_->Find(QStringLiteral("TSData")));
        QDialog& dialog = window == QLatin1String("presets") ? static_cast<QDialog&>(h_->PresetsForm)
                                                             : static_cast<QDialog&>(h_->HexEditForm);
        const char* button = window == QLatin1String("presets") ? "BPresets" : "B_DRC_Data";
        pressedIn = &dialog;
        QVERIFY(MainFormHarness::WhileModal(
            dialog, [&] { QTest::mouseClick(h_->Find<QPushButton>(QLatin1String(button)), Qt::LeftButton); },
            pressF1));
    }
};

TEMBREL_GUI_TEST_MAIN(TestWindowKeys)
#include "test_window_keys.moc"
