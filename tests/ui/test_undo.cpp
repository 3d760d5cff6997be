// Edit > Undo and Redo: each kind of change is one step, undo and redo give
// back the bytes and the controls, and a profile opened or closed starts a
// new history.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <functional>

#include "controls/HexGridEditor.h"
#include "controls/HexSpinEdit.h"
#include "support/GuiTestMain.h"
#include "support/MainFormHarness.h"
#include "support/TestFiles.h"
#include "ui/hexedit/THexEditForm.h"
#include "ui/main/RoutingGrid.h"
#include "ui/main/RoutingGridsPanel.h"

using namespace tembrel;
using namespace tembrel::test;

namespace {

std::vector<PresetRecord> DrcPresets() {
    return {{"00000001", "Тихо", "", QByteArray("11").repeated(48).toStdString(), ""}};
}

// This constructor copies the bytes, so a snapshot stays as it was while the profile goes on
// changing. The comparisons of before and after rely on that.
QByteArray Bytes(const ProfileImage& image) {
    return QByteArray(reinterpret_cast<const char*>(image.data()), int(image.size()));
}

}  // namespace

class TestUndo : public QObject {
    Q_OBJECT

    std::unique_ptr<MainFormHarness> h_;

    QByteArray Image() {
        return Bytes(h_->Document.ProfileBuffer);
    }
    // Lets queued events run before a test looks at the result; the repeated passes also reach
    // work that an earlier pass has queued.
    void Settle() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }
    // A widget on a hidden page cannot take the keyboard focus, so a test that types into a field
    // shows its page first.
    void ShowPage(const char* page) {
        h_->Find<QTabWidget>(QStringLiteral("PageControl"))->setCurrentWidget(h_->Find(QLatin1String(page)));
    }

private slots:
    void init() {
        // A new window with its own files for every test and every data row, so no history or
        // changed file carries over.
        h_ = std::make_unique<MainFormHarness>(QMap<QString, QByteArray>{
            {"Presets/DRC.ini", MainFormHarness::PresetFile(DrcPresets(), false)},
            {"voice.apf", PatternImage()},
            {"other.apf", PatternImage()},
        });
        h_->OpenProfile(h_->Path("voice.apf"));
    }
    void cleanup() { h_.reset(); }

    void eachChangeIsOneStep_data() {
        // The row's name doubles as the key into the `changes` map below, so the two lists have to
        // agree: map::at throws on a name it does not have.
        QTest::addColumn<QString>("kind");
        for (const char* kind : {"typed value", "check box", "slider key", "grid cell", "preset", "hex dialog",
                                 "cancel changes", "text import"})
            QTest::newRow(kind) << kind;
    }
    void eachChangeIsOneStep() {
        QFETCH(QString, kind);
        QAction* undo = h_->Action("NUndo");
        QAction* redo = h_->Action("NRedo");
        // Opening the profile in init() must not count as a change that can be undone.
        QVERIFY(!undo->isEnabled());
        // Cancelling needs a change to cancel. It is made before the snapshot, so `before` holds
        // 42 in HSE_CTM and undoing the cancel has to bring that 42 back.
        if (kind == QLatin1String("cancel changes")) {  // undoing a cancel brings the changes back
            auto* field = h_->Find<THexSpinEdit>(QStringLiteral("HSE_CTM"));
            field->SetValue(0x42);
            Settle();
        }
        const QByteArray before = Image();

        // All the functions are put in the map, but only the one for this row is run. They capture
        // by reference, so they use the `undo` action and the harness of this test.
        const std::map<QString, std::function<void()>> changes{
            {"typed value",
             [&] {
                 ShowPage("TSOthers");
                 auto* field = h_->Find<THexSpinEdit>(QStringLiteral("HSE_CTM"));
                 field->setFocus();
                 QTest::keyClicks(field, QStringLiteral("5A"));
                 Settle();
                 QVERIFY(undo->isEnabled());  // each digit counts at once; both make one step
                 // Moving the focus away finishes the typing. The single undo below then has to
                 // take back 5A whole, not just its last digit.
                 h_->Find<QWidget>(QStringLiteral("HSE_Dummy01"))->setFocus();
             }},
            {"check box", [&] { h_->Find<QCheckBox>(QStringLiteral("CB_SWAP_RX1_RX2"))->click(); }},
            {"slider key",
             [&] {
                 auto* slider = h_->Find<QWidget>(QStringLiteral("TB_TXPGA1"));
                 slider->setFocus();
                 QTest::keyClick(slider, Qt::Key_Right);
             }},
            {"grid cell",
             [&] {
                 auto* grid = h_->Find<TRoutingGrid>(QStringLiteral("SG_ABL"));
                 // Opens the cell editor directly, as the grid would on a key press.
                 h_->Form().findChild<TRoutingGridsPanel*>()->SGGetEditText(grid, 1, 1);
                 h_->Find<THexSpinEdit>(QStringLiteral("HSEdit"))->SetValue(0x77);
                 // Giving the focus back to the grid closes the cell editor and commits 77; until
                 // then the value is only in the editor.
                 grid->setFocus();
             }},
            {"preset", [&] { MainFormHarness::PickItem(h_->Find<QComboBox>(QStringLiteral("CBox_DRC")), 1); }},
            {"hex dialog",
             [&] {
                 THexEditForm& dialog = h_->HexEditForm;
                 // The click that opens the dialog does not return while the dialog is modal, so
                 // the edit and the closing click are passed as a second function to run in the
                 // meantime.
                 QVERIFY(MainFormHarness::WhileModal(
                     dialog,
                     [&] { QTest::mouseClick(h_->Find<QPushButton>(QStringLiteral("B_DRC_Data")), Qt::LeftButton); },
                     [&] {
                         // Two bytes are overwritten inside the dialog, yet the main window has to
                         // take them back with one undo.
                         dialog.HexGrid->OverwriteData(0, QByteArray("\x5A\xA5"));
                         QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("BClose")), Qt::LeftButton);
                     }));
             }},
            {"cancel changes", [&] { h_->Action("NCancelChanges")->trigger(); }},
            {"text import",
             [&] {
                 // The text sets two values, so a history that recorded one step for each line
                 // would fail at the single undo below.
                 WriteWholeFile(h_->Path("patch.txt"), "tembrel profile text 1\nCTM = 42\nRXVOL1 = 0A\n");
                 // The file name is queued first because the command asks for it as soon as it is
                 // triggered.
                 h_->Prompter.FileNames << h_->Path("patch.txt");
                 h_->Action("NImportText")->trigger();
                 QVERIFY(h_->Document.ProfileModified());
             }},
        };
        changes.at(kind)();
        Settle();
        const QByteArray after = Image();
        // Without a real change the comparisons after undo and redo would pass while proving
        // nothing.
        QVERIFY(after != before);
        QVERIFY(undo->isEnabled());

        // One undo has to restore the whole earlier image. Redo then has to give back the whole
        // change, and the second undo shows that the redone step can be taken back again.
        undo->trigger();
        Settle();
        QCOMPARE(Image(), before);
        QVERIFY(redo->isEnabled());
        redo->trigger();
        Settle();
        QCOMPARE(Image(), after);
        undo->trigger();
        Settle();
        QCOMPARE(Image(), before);
    }

    // The text that Профиль > Экспорт в текст... writes imports back into
    // the same image; a wrong text changes nothing and names its line.
    void profileGoesToTextAndBack() {
        // The check box makes the image differ from voice.apf on disk, so the export has to write
        // the profile as edited, not as the file holds it.
        h_->Find<QCheckBox>(QStringLiteral("CB_SWAP_RX1_RX2"))->click();
        Settle();
        const QByteArray image = Image();
        h_->Prompter.FileNames << h_->Path("voice.txt");
        h_->Action("NExportText")->trigger();
        const QByteArray text = ReadWholeFile(h_->Path("voice.txt"));
        QVERIFY(text.startsWith("tembrel profile text 1\n"));
        // A name without a value still gets its line, with nothing between the equals sign and the
        // comment.
        QVERIFY(text.contains("\nDRC.main =  # "));

        WriteWholeFile(h_->Path("wrong.txt"), "tembrel profile text 1\nRXVOL9 = 01\n");
        h_->Prompter.FileNames << h_->Path("wrong.txt");
        h_->Action("NImportText")->trigger();
        QCOMPARE(h_->Prompter.Texts(),
                 QStringList{"Файл \"" + h_->Path("wrong.txt") + "\", строка 2: неизвестное имя \"RXVOL9\"."});
        QCOMPARE(Image(), image);

        // A file longer than any text is refused unread, with the limit tembrel-cli keeps.
        {
            // The block closes the file before the import opens it. 17 shifted left by 20 is
            // 17825792 bytes, or 17 MiB, just over the limit of 16; resize sets the length without
            // the test writing any data.
            QFile huge(h_->Path("huge.txt"));
            QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(qint64(17) << 20));
        }
        // Texts() still holds the message about wrong.txt, and the next comparison expects a
        // single message.
        h_->Prompter.Clear();
        h_->Prompter.FileNames << h_->Path("huge.txt");
        h_->Action("NImportText")->trigger();
        QCOMPARE(h_->Prompter.Texts(), QStringList{"Не удалось прочитать файл \"" + h_->Path("huge.txt") +
                                                   "\": больше 16 МиБ — столько не занимают ни профиль, ни его текст."});
        QCOMPARE(Image(), image);

        // A second click takes the image away from the exported state. Otherwise the import at the
        // end would have nothing to restore and would pass even if it did nothing.
        h_->Find<QCheckBox>(QStringLiteral("CB_SWAP_RX1_RX2"))->click();
        Settle();
        QVERIFY(Image() != image);
        h_->Prompter.FileNames << h_->Path("voice.txt");
        h_->Action("NImportText")->trigger();
        Settle();
        QCOMPARE(Image(), image);
    }

    // The Edit menu names both commands with their keys; with TEMBREL_SHOTS_DIR
    // set, a picture of it is saved.
    void editMenuShowsUndoAndRedo() {
        h_->Find<QCheckBox>(QStringLiteral("CB_SWAP_RX1_RX2"))->click();
        Settle();
        QCOMPARE(h_->Action("NUndo")->text().remove(QLatin1Char('&')), QStringLiteral("Отменить"));
        QCOMPARE(h_->Action("NUndo")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
        QCOMPARE(h_->Action("NRedo")->text().remove(QLatin1Char('&')), QStringLiteral("Повторить"));
        // The order counts: Qt treats the first shortcut in the list as the primary one, which the
        // menu shows beside the command.
        QCOMPARE(h_->Action("NRedo")->shortcuts(), (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Shift+Z")),
                                                                        QKeySequence(QStringLiteral("Ctrl+Y"))}));
        if (const QString shots = qEnvironmentVariable("TEMBREL_SHOTS_DIR"); !shots.isEmpty()) {
            auto* menu = h_->Form().findChild<QMenu*>(QStringLiteral("NEdit"));
            menu->popup(h_->Form().mapToGlobal(QPoint(60, 20)));
            // popup() returns at once, so the menu needs a moment in the event loop to be drawn
            // before the picture is taken.
            QTest::qWait(50);
            menu->grab().save(shots + QStringLiteral("/edit_menu.png"));
            menu->hide();
        }
    }

    // Opening or closing a profile starts a new history, and the question
    // before changes are lost comes exactly when the bytes differ from the file.
    void historyEndsWithItsProfile() {
        h_->Find<QCheckBox>(QStringLiteral("CB_SWAP_RX1_RX2"))->click();
        Settle();
        QVERIFY(h_->Action("NUndo")->isEnabled());
        h_->Action("NUndo")->trigger();
        Settle();
        // Drops earlier messages, so the check after closing sees only what the closing itself
        // brings up.
        h_->Prompter.Clear();
        h_->Action("NCloseAPF")->trigger();  // back to the file's bytes: nothing to ask
        QVERIFY(h_->Prompter.Messages.isEmpty());
        QVERIFY(!h_->Action("NUndo")->isEnabled());
        // The undo above had left a step to redo, so this shows that closing empties both
        // directions of the history.
        QVERIFY(!h_->Action("NRedo")->isEnabled());

        h_->OpenProfile(h_->Path("other.apf"));
        QVERIFY(!h_->Action("NUndo")->isEnabled());
        h_->Find<QCheckBox>(QStringLiteral("CB_SWAP_RX1_RX2"))->click();
        Settle();
        // No lets the profile close without saving. The exact list below also proves that no
        // message about a saved file follows the question.
        h_->Prompter.Answers << MessageAnswer::No;
        h_->Action("NCloseAPF")->trigger();
        QCOMPARE(h_->Prompter.Texts(), QStringList{"Сохранить изменения в аудио-профиле?"});
    }
};

TEMBREL_GUI_TEST_MAIN(TestUndo)
#include "test_undo.moc"
