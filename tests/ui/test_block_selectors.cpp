// The data block selectors of the page "АЧХ, фильтры": the preset lists, the
// matching of blocks with presets, applying a picked preset, the hex editing
// of a block's two parts, and the preset description in the hint panel.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSlider>
#include <QWheelEvent>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QWindow>
#include <memory>

#include "controls/HexGridEditor.h"
#include "support/GuiTestMain.h"
#include "support/MainFormHarness.h"
#include "support/NamedPipe.h"
#include "support/TestFiles.h"
#include "ui/main/HintPanel.h"

using namespace tembrel;
using namespace tembrel::test;

namespace {

// A byte range of the profile image: Size bytes from Offset, the end excluded. DrcMain covers
// 0x0A31 to 0x0A60, since 0x0A31 + 48 = 0x0A61.
struct Part {
    int Offset;
    int Size;
};
const Part DrcMain{0x0A31, 48};
const Part AcRx16Main{0x0425, 516};
const Part AcRx16Add{0x103E, 134};

// Takes the expected bytes from the pattern image, not from the open document, so a comparison
// with Buffer() shows whether the document still holds what the file held.
QByteArray PatternPart(Part part) { return PatternImage().mid(part.Offset, part.Size); }
// The complement of a byte never equals the byte (0x11 becomes 0xEE), so a test can tell a written
// byte from an untouched one. The operator ~ works on int, hence the cast back to char.
QByteArray Inverted(QByteArray bytes) {
    for (char& b : bytes) b = static_cast<char>(~b);
    return bytes;
}
// The upper case matters: the row "lower-case letters" of presetThatAppliesButNoLongerMatches
// shows that a preset in lower-case digits is applied but not matched.
std::string Hex(const QByteArray& bytes) { return bytes.toHex().toUpper().toStdString(); }

// DRC: two presets with the contents of the test profile's block; the file
// also carries Unknown lines, which do not count for this kind.
std::vector<PresetRecord> DrcPresets() {
    // The tests address these records by combo box item. Item 0 is the manual entry, so the
    // records stand at items 1, 2 and 3. Items 2 and 3 hold the same 48 bytes, and item 3 has no
    // name, which the list shows as a single space.
    return {
        {"00000001", "Мягкий", "Сжатие без искажений.", Hex(QByteArray(48, '\x11')), ""},
        {"00000002", "Как в файле", "", Hex(PatternPart(DrcMain)), "ABCD"},
        {"00000003", "", "Двойник", Hex(PatternPart(DrcMain)), ""},
    };
}

// AC_RX_16: a preset that differs from the test profile in every byte, one
// in lower-case letters and one that is too short.
std::vector<PresetRecord> AcRx16Presets() {
    // Items 1, 2 and 3 of the combo box, after the manual entry. None of them equals the test
    // profile's block, so reading the profile selects item 0. "ABC" has an odd number of digits on
    // purpose: it checks how half a byte is filled up.
    return {
        {"00000001", "Инверсия", "Все байты наоборот.", Hex(Inverted(PatternPart(AcRx16Main))),
         Hex(Inverted(PatternPart(AcRx16Add)))},
        {"00000002", "Строчные", "", QByteArray(516, '\x5a').toHex().toLower().toStdString(),
         Hex(QByteArray(134, '\x3c'))},
        {"00000003", "Короткий", "", "ABC", ""},
    };
}

}  // namespace

class TestBlockSelectors : public QObject {
    Q_OBJECT
    std::unique_ptr<MainFormHarness> h_;

    QComboBox* Combo(const QString& name) const { return h_->Find<QComboBox>(name); }
    // The QByteArray constructor copies the bytes, so a result taken before an action stays as it
    // was while the document's buffer changes. The range must lie within ProfileBuffer; nothing
    // here checks it.
    QByteArray Buffer(Part part) const {
        return QByteArray(reinterpret_cast<const char*>(h_->Document.ProfileBuffer.data()) + part.Offset, part.Size);
    }
    // The 4828 bytes take in both AC_RX_16 parts, the later of which ends at 0x103E + 134 = 4292,
    // so a comparison of two snapshots also shows stray writes around a block.
    QByteArray WholeBuffer() const { return Buffer({0, 4828}); }
    QStringList Items(QComboBox* combo) const {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
        return items;
    }
    // Brings the form to the state that the tests of an open profile start from. The harness must
    // have been given "voice.apf". The page TSData is made current because focus, mouse and popup
    // tests need visible controls. The prompter is cleared last, so message checks count just what
    // the test itself causes; a test of messages shown at start must not call this.
    void OpenTestProfile() {
        h_->OpenProfile(h_->Path("voice.apf"));
        auto* pages = h_->Find<QTabWidget>(QStringLiteral("PageControl"));
        pages->setCurrentWidget(h_->Find(QStringLiteral("TSData")));
        h_->Prompter.Clear();
    }
    THintPanel* Panel() const { return h_->Find<THintPanel>(QStringLiteral("NotePanel")); }
    // Clicks the button and runs `whileOpen` in the hex dialog it opens.
    bool EditInHexDialog(const QString& button, const std::function<void()>& whileOpen) {
        // The button opens a modal dialog, so the work inside it has to be handed over as a
        // callback instead of following the click. With an empty `whileOpen` nothing is edited,
        // yet the block is matched with the presets again afterwards; several tests use it for
        // that.
        return MainFormHarness::WhileModal(
            h_->HexEditForm, [&] { QTest::mouseClick(h_->Find<QPushButton>(button), Qt::LeftButton); }, whileOpen);
    }

private slots:
    // Qt Test calls this before each test function and again for each data row, so a changed
    // buffer or selection does not reach the next case. DRC and AC_RX_16 get preset files;
    // NoiseReduction gets none and serves as the empty category.
    void init() {
        h_ = std::make_unique<MainFormHarness>(QMap<QString, QByteArray>{
            {"Presets/DRC.ini", MainFormHarness::PresetFile(DrcPresets())},
            {"Presets/AC_RX_16.ini", MainFormHarness::PresetFile(AcRx16Presets())},
            {"voice.apf", PatternImage()},
        });
    }
    // Destroys the form before the next init() builds another, also when the test has failed.
    void cleanup() { h_.reset(); }

    // An empty `add` means that the row has no second button. Positions are relative to the group
    // box, which is why both groups start at top 20.
    void rowsStandWhereTheyBelong_data() {
        QTest::addColumn<int>("kindIndex");
        QTest::addColumn<QString>("combo");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QRect>("comboGeometry");
        QTest::addColumn<int>("visibleItems");
        QTest::addColumn<QString>("data");
        QTest::addColumn<int>("dataLeft");
        QTest::addColumn<QString>("add");
        const QString ac = QStringLiteral("GB_AC");
        const QString drc = QStringLiteral("GB_DRCAndOthers");
        // Rows of this group are 22 pixels apart: 20, 42, 64 and so on to 174 for the eighth.
        // Across a row, the combo box ends at 256 + 273 = 529, Data starts 7 pixels later at 536,
        // and Add. starts at 536 + 33 + 7 = 576.
        QTest::newRow("0") << 0 << "CBox_AC_TX_8" << ac << QRect(256, 20, 273, 21) << 8 << "B_AC_TX_8_Data" << 536
                           << "B_AC_TX_8_Unknown";
        QTest::newRow("1") << 1 << "CBox_AC_TX_16" << ac << QRect(256, 42, 273, 21) << 8 << "B_AC_TX_16_Data" << 536
                           << "B_AC_TX_16_Unknown";
        QTest::newRow("2") << 2 << "CBox_AC_RX_8" << ac << QRect(256, 64, 273, 21) << 8 << "B_AC_RX_8_Data" << 536
                           << "B_AC_RX_8_Unknown";
        QTest::newRow("3") << 3 << "CBox_AC_RX_16" << ac << QRect(256, 86, 273, 21) << 8 << "B_AC_RX_16_Data" << 536
                           << "B_AC_RX_16_Unknown";
        QTest::newRow("4") << 4 << "CBox_AC_RX_44_1" << ac << QRect(256, 108, 273, 21) << 8 << "B_AC_RX_44_1_Data"
                           << 536 << "B_AC_RX_44_1_Unknown";
        QTest::newRow("5") << 5 << "CBox_AC_RX_48" << ac << QRect(256, 130, 273, 21) << 8 << "B_AC_RX_48_Data" << 536
                           << "B_AC_RX_48_Unknown";
        // The combo box and its buttons spell the middle of their names differently in this row
        // and the next. Lookups go by the exact object name, so the spelling has to stay as it is
        // on both sides.
        QTest::newRow("6") << 6 << "CBox_UNKNOWN_02" << ac << QRect(256, 152, 273, 21) << 8 << "B_AC_UNKNOW_02_Data"
                           << 536 << "B_AC_UNKNOW_02_Unknown";
        QTest::newRow("7") << 7 << "CBox_UNKNOWN_03" << ac << QRect(256, 174, 273, 21) << 8 << "B_AC_UNKNOW_03_Data"
                           << 536 << "B_AC_UNKNOW_03_Unknown";
        // Rows of this group have no Add. button. The combo box is 40 pixels wider instead (313,
        // not 273), and Data moves to 576, where the other group has Add., so the right edges of
        // both groups line up.
        QTest::newRow("8") << 8 << "CBox_DRC" << drc << QRect(256, 20, 313, 21) << 8 << "B_DRC_Data" << 576 << "";
        QTest::newRow("9") << 9 << "CBox_DRC_VoiceCall_TX" << drc << QRect(256, 42, 313, 21) << 8
                           << "B_DRC_VoiceCall_TX_Data" << 576 << "";
        QTest::newRow("10") << 10 << "CBox_DRC_VoiceCall_RX" << drc << QRect(256, 64, 313, 21) << 7
                            << "B_DRC_VoiceCall_RX_Data" << 576 << "";
        // The limit of 5 visible items is also what openListScrollsThroughALongCategory counts on
        // for the height of the open list.
        QTest::newRow("11") << 11 << "CBox_NoiseReduction" << drc << QRect(256, 88, 313, 21) << 5
                            << "B_NoiseReduction_Data" << 576 << "";
        QTest::newRow("12") << 12 << "CBox_EnhancedEchoCanceller" << drc << QRect(256, 112, 313, 21) << 4
                            << "B_EnhancedEchoCanceller_Data" << 576 << "";
    }
    void rowsStandWhereTheyBelong() {
        QFETCH(QString, combo);
        QFETCH(QString, group);
        QFETCH(QRect, comboGeometry);
        QFETCH(int, visibleItems);
        QFETCH(QString, data);
        QFETCH(int, dataLeft);
        QFETCH(QString, add);
        OpenTestProfile();
        auto* box = h_->Find<QGroupBox>(group);
        // Searching within the group box, not the whole form, makes the test fail if the row has
        // been put into the other group.
        auto* list = box->findChild<QComboBox*>(combo);
        QVERIFY(list);
        QCOMPARE(list->geometry(), comboGeometry);
        QVERIFY(!list->isEditable());
        QCOMPARE(list->maxVisibleItems(), visibleItems);
        auto* dataButton = box->findChild<QPushButton*>(data);
        QVERIFY(dataButton);
        QCOMPARE(dataButton->text(), QStringLiteral("Data"));
        QCOMPARE(dataButton->geometry(), QRect(dataLeft, comboGeometry.top(), 33, 21));
        // For findChild a missing name means any child of the type, so an empty `add` is replaced
        // by "none", a name chosen to find nothing. The pointer then has to be null exactly when
        // the row expects no button.
        auto* addButton = box->findChild<QPushButton*>(add.isEmpty() ? QStringLiteral("none") : add);
        QCOMPARE(addButton != nullptr, !add.isEmpty());
        // Counts the buttons by the end of their names: one for each of the eight rows of GB_AC,
        // none in the other group. This finds a surplus button that the lookup by name above would
        // miss.
        QCOMPARE(box->findChildren<QPushButton*>(QRegularExpression(QStringLiteral("_Unknown$"))).size(),
                 group == QLatin1String("GB_AC") ? 8 : 0);
        if (addButton) {
            QCOMPARE(addButton->text(), QStringLiteral("Add."));
            QCOMPARE(addButton->geometry(), QRect(576, comboGeometry.top(), 33, 21));
        }
    }

    // Tab follows a row to its end before the next row begins.
    void tabFollowsTheRows() {
        OpenTestProfile();
        h_->Find(QStringLiteral("CB_AC_TX_8"))->setFocus(Qt::TabFocusReason);
        QStringList visited;
        // Each key goes to the widget that has the focus at that moment, so the loop follows the
        // real tab order. Three presses visit the row's selector and two buttons; the fourth has
        // to land on the first control of the next row.
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, (QStringList{"CBox_AC_TX_8", "B_AC_TX_8_Data", "B_AC_TX_8_Unknown", "HSE_AC_TX_16"}));
        // A row without an Add. button takes one stop less: the selector, Data, and then the next
        // row, hence three presses here.
        h_->Find(QStringLiteral("CB_NoiseReduction"))->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("HSE_EnhancedEchoCanceller"));
    }

    // The button is a child of the page, not of a group box, so its geometry is in page
    // coordinates. childAt expects the same coordinates and returns the topmost child at the
    // point, here the centre (580, 222); a widget stacked above the button would be returned in
    // its place.
    void presetsButtonLiesOnThePage() {
        OpenTestProfile();
        auto* button = h_->Find<QPushButton>(QStringLiteral("BPresets"));
        QCOMPARE(button->parentWidget(), h_->Find(QStringLiteral("TSData")));
        QCOMPARE(button->geometry(), QRect(544, 210, 73, 25));
        QCOMPARE(button->text(), QStringLiteral("Пресеты"));
        QVERIFY(button->font().bold());
        // It lies over the edges of both group boxes, and the mouse reaches it.
        QCOMPARE(button->parentWidget()->childAt(button->geometry().center()), button);
    }

    void buttonHints_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");  // empty: the panel stays as it was
        const QString ac8 = QStringLiteral(
            "Значения AcousticCompensation_TX_8_TD_Data, AcousticCompensation_RX_8_TD_Data отвечают за механизм "
            "частотных компенсаций в режиме телефонного разговора при передаче и приёме данных (т.е. за то, как Вас "
            "будут слышать на удалённой стороне и за то, что будете слышать Вы).");
        QTest::newRow("copied to Add. of AC_RX_8") << "B_AC_RX_8_Unknown" << ac8;
        QTest::newRow("copied to DRC_VoiceCall_RX")
            << "B_DRC_VoiceCall_RX_Data"
            << "DRC VoiceCall (Dynamic Range Compression in VoiceCall mode) - сжатие динамического диапазона в "
               "режиме голосового вызова.";
        QTest::newRow("presets button")
            << "BPresets"
            << "Эта кнопка открывает панель управления пресетами. В ней можно изменять наименование и описание "
               "пресетов, удалять пресеты, либо создавать новые на основе данных ручной правки.";
        QTest::newRow("AC_TX_16 takes no part") << "B_AC_TX_16_Unknown" << "";
        QTest::newRow("combo box takes no part") << "CBox_DRC" << "";
    }
    void buttonHints() {
        QFETCH(QString, control);
        QFETCH(QString, text);
        OpenTestProfile();
        // Puts a known text into the panel first. Without it, the rows whose control takes no part
        // would have nothing definite to compare with, and a hint that was wrongly cleared could
        // pass as unchanged.
        QTest::mouseMove(h_->Find(QStringLiteral("B_NoiseReduction_Data")), QPoint(3, 3));
        const QString before = Panel()->LHint->text();
        QCOMPARE(before, QStringLiteral("NoiseReductionData - подавление шумов."));
        QTest::mouseMove(h_->Find(control), QPoint(3, 3));
        QCOMPARE(Panel()->LabelHint->text(), QStringLiteral("Подсказка:"));
        QCOMPARE(Panel()->LHint->text(), text.isEmpty() ? before : text);
    }

    void listsThePresetsOfEachKind() {
        // No profile is opened here, so the pages are built explicitly before their combo boxes
        // are looked up.
        h_->BuildPagesAtOnce();
        QCOMPARE(Items(Combo("CBox_DRC")),
                 (QStringList{"-= Ручная правка =-", "Мягкий", "Как в файле", " "}));
        // This category has no preset file. That is an ordinary state: the list keeps its manual
        // entry, and no message is shown.
        QCOMPARE(Items(Combo("CBox_NoiseReduction")), QStringList{"-= Ручная правка =-"});
        QCOMPARE(Combo("CBox_DRC")->currentIndex(), -1);  // nothing selected before a profile is read
        QVERIFY(h_->Prompter.Messages.isEmpty());
    }

    void selectsTheFirstMatchingPresetWhenAProfileIsRead() {
        OpenTestProfile();
        // Two presets equal the block: the first wins. The Unknown line of a
        // DRC preset does not count.
        QCOMPARE(Combo("CBox_DRC")->currentIndex(), 2);
        // No AC_RX_16 preset equals the block, so the manual entry stands for "no match".
        // NoiseReduction gets there as well, because it has no presets to compare.
        QCOMPARE(Combo("CBox_AC_RX_16")->currentIndex(), 0);
        QCOMPARE(Combo("CBox_NoiseReduction")->currentIndex(), 0);
        QVERIFY(h_->Prompter.Messages.isEmpty());
        // Matching reads the block and sets the combo box; it must not count as an edit of the
        // profile.
        QVERIFY(!h_->Document.ProfileModified());

        // Moves the box away from the match. After the cancel the block holds the file's bytes, so
        // the selection has to come back to item 2 by matching, not by staying where it was.
        Combo("CBox_DRC")->setCurrentIndex(1);
        h_->Action("NCancelChanges")->trigger();  // cancelling matches again
        QCOMPARE(Combo("CBox_DRC")->currentIndex(), 2);
    }

    void manualEntry_data() {
        QTest::addColumn<QString>("combo");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("with presets")
            << "CBox_DRC"
            << QStringList{"Внимание! Выбор этого пресета не меняет данных! Если хотите выполнить ручную "
                           "корректировку, нажмите кнопки справа.\r\nВыбирать этот пресет для последующей ручной "
                           "корректировки также не нужно. Если данные после правки не совпадут ни с одним из "
                           "существующих пресетов, этот пункт будет выбран автоматически."};
        QTest::newRow("empty category") << "CBox_NoiseReduction" << QStringList{};
    }
    void manualEntry() {
        QFETCH(QString, combo);
        QFETCH(QStringList, messages);
        OpenTestProfile();
        const QByteArray before = WholeBuffer();
        MainFormHarness::PickItem(Combo(combo), 0);
        // Comparing the whole list of texts also fixes their number: one message for a category
        // with presets, none for an empty one. The loop below therefore runs once or not at all.
        QCOMPARE(h_->Prompter.Texts(), messages);
        for (const RecordedMessage& message : h_->Prompter.Messages) {
            QCOMPARE(message.Caption, QStringLiteral("Информация"));
            QVERIFY(message.Icon == MessageIcon::Information);
            QCOMPARE(message.Owner.data(), &h_->Form());
        }
        // For DRC this is a change on screen, from the matching item 2 to item 0, while the bytes
        // still equal item 2. The selection follows the pick until the block is matched again.
        QCOMPARE(Combo(combo)->currentIndex(), 0);
        QCOMPARE(WholeBuffer(), before);
    }

    void pickedTwinStaysShownUntilTheNextMatching() {
        OpenTestProfile();
        // Item 3 holds the same bytes as the selected item 2, so the pick leaves the block as it
        // is and the shown name is the one thing that can change. The hex dialog below, opened
        // without an edit, matches from the top again and returns to item 2.
        MainFormHarness::PickItem(Combo("CBox_DRC"), 3);
        QCOMPARE(Combo("CBox_DRC")->currentIndex(), 3);
        QCOMPARE(Buffer(DrcMain), PatternPart(DrcMain));
        QVERIFY(EditInHexDialog(QStringLiteral("B_DRC_Data"), [] {}));
        QCOMPARE(Combo("CBox_DRC")->currentIndex(), 2);
        QVERIFY(h_->Prompter.Messages.isEmpty());
    }

    // Scrolling past a list or a slider changes nothing; a focused one takes the wheel.
    void wheelTurnsOnlyAFocusedControl() {
        OpenTestProfile();
        // An angle delta of 120 is one notch of a common mouse wheel. sendEvent delivers it
        // straight to the control and returns once it is handled, so the checks can follow at once
        // and the pointer need not be over the control.
        auto wheel = [](QWidget* control) {
            QWheelEvent event(QPointF(5, 5), control->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(control, &event);
        };
        QComboBox* list = Combo("CBox_DRC");
        const int item = list->currentIndex();
        // A copy of the whole image, since a wheel step that picked another preset would write its
        // block as well as move the selection.
        const ProfileImage before = h_->Document.ProfileBuffer;
        wheel(list);
        QCOMPARE(list->currentIndex(), item);
        QVERIFY(h_->Document.ProfileBuffer == before);
        auto* slider = h_->Find<QSlider>(QStringLiteral("TB_RXPGA1"));
        const int position = slider->value();
        wheel(slider);
        QCOMPARE(slider->value(), position);

        // Focus may arrive later through the event loop, so the test waits for it before it sends
        // the same wheel event again. The last check asks for a different value, not a certain
        // one, and so does not depend on the slider's step.
        slider->setFocus();
        QTRY_VERIFY(slider->hasFocus());
        wheel(slider);
        QVERIFY(slider->value() != position);
    }

    void pickingAnAcRx16PresetChangesItsTwoPartsAndNothingElse() {
        OpenTestProfile();
        const QByteArray before = WholeBuffer();
        MainFormHarness::PickItem(Combo("CBox_AC_RX_16"), 1);
        QCOMPARE(Combo("CBox_AC_RX_16")->currentIndex(), 1);
        const QByteArray after = WholeBuffer();
        int changed = 0;
        // Checks both directions for each byte: inside the two parts it must have changed, outside
        // it must not. This works because the preset is the complement of the block, so a written
        // byte cannot look untouched. For example 0x0628 is the last byte of the main part and
        // 0x0629 lies outside. On failure the offset is printed in hexadecimal.
        for (int i = 0; i < after.size(); ++i) {
            const bool inBlock = (i >= AcRx16Main.Offset && i < AcRx16Main.Offset + AcRx16Main.Size) ||
                                 (i >= AcRx16Add.Offset && i < AcRx16Add.Offset + AcRx16Add.Size);
            if (after[i] != before[i]) ++changed;
            QVERIFY2((after[i] != before[i]) == inBlock, qPrintable(QString::number(i, 16)));
        }
        QCOMPARE(changed, 516 + 134);
        QCOMPARE(Buffer(AcRx16Main), Inverted(PatternPart(AcRx16Main)));
        QCOMPARE(Buffer(AcRx16Add), Inverted(PatternPart(AcRx16Add)));
        QVERIFY(h_->Document.ProfileModified());
        QVERIFY(h_->Prompter.Messages.isEmpty());
    }

    void presetThatAppliesButNoLongerMatches_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<QByteArray>("main");
        QTest::addColumn<QByteArray>("add");
        // The digits give the same bytes as upper-case ones would, so the pick fills the block
        // correctly. Matching still does not recognise the preset afterwards.
        QTest::newRow("lower-case letters") << 2 << QByteArray(516, '\x5a') << QByteArray(134, '\x3c');
        // Missing digits count as zeros on the right: "ABC" becomes AB C0, followed by 514 zero
        // bytes to fill the 516 of the main part. The empty additional text becomes 134 zero
        // bytes, so old contents do not remain behind a short preset.
        QTest::newRow("text too short")
            << 3 << QByteArray("\xAB\xC0", 2) + QByteArray(514, '\0') << QByteArray(134, '\0');
    }
    void presetThatAppliesButNoLongerMatches() {
        QFETCH(int, item);
        QFETCH(QByteArray, main);
        QFETCH(QByteArray, add);
        OpenTestProfile();
        MainFormHarness::PickItem(Combo("CBox_AC_RX_16"), item);
        QCOMPARE(Buffer(AcRx16Main), main);
        QCOMPARE(Buffer(AcRx16Add), add);
        // Right after the pick the box shows the picked item, although matching would not find it.
        // Opening the hex dialog without an edit starts a matching, and the box falls back to the
        // manual entry.
        QCOMPARE(Combo("CBox_AC_RX_16")->currentIndex(), item);
        QVERIFY(EditInHexDialog(QStringLiteral("B_AC_RX_16_Data"), [] {}));
        QCOMPARE(Combo("CBox_AC_RX_16")->currentIndex(), 0);
    }

    void hexEditIsKeptHoweverTheDialogCloses_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("closeBox");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("edited");
        QTest::addColumn<QString>("combo");
        QTest::addColumn<int>("selected");
        // The 48 bytes of 0x11 are the contents of DRC preset 1, so the edit must end with item 1
        // selected.
        QTest::newRow("Data, button Закрыть")
            << "B_DRC_Data" << false << DrcMain.Offset << QByteArray(48, '\x11') << "CBox_DRC" << 1;
        QTest::newRow("Data, close box")
            << "B_DRC_Data" << true << DrcMain.Offset << QByteArray(48, '\x11') << "CBox_DRC" << 1;
        // Edits the additional part alone. It then equals that of AC_RX_16 preset 1, but the main
        // part still holds the file's bytes, so the preset does not match and item 0 stays
        // selected.
        QTest::newRow("Add., close box") << "B_AC_RX_16_Unknown" << true << AcRx16Add.Offset
                                         << Inverted(PatternPart(AcRx16Add)) << "CBox_AC_RX_16" << 0;
    }
    void hexEditIsKeptHoweverTheDialogCloses() {
        QFETCH(QString, button);
        QFETCH(bool, closeBox);
        QFETCH(int, offset);
        QFETCH(QByteArray, edited);
        QFETCH(QString, combo);
        QFETCH(int, selected);
        OpenTestProfile();
        const Part part{offset, static_cast<int>(edited.size())};
        const QByteArray before = WholeBuffer();
        // Filled inside the dialog, because the grid shows this block while it is open, and
        // compared after the dialog has closed. A QCOMPARE that fails inside the lambda leaves the
        // lambda alone, not the test function.
        QByteArray shown;
        THexEditForm& dialog = h_->HexEditForm;
        QVERIFY(EditInHexDialog(button, [&] {
            shown = dialog.HexGrid->Data();
            QCOMPARE(dialog.windowHandle()->transientParent(), h_->Form().windowHandle());  // kept above
            // Grid positions count from the start of the edited part, so 0 is the part's first
            // byte, not the first byte of the profile.
            dialog.HexGrid->OverwriteData(0, edited);
            if (closeBox)
                dialog.close();
            else
                QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("BClose")), Qt::LeftButton);
        }));
        QCOMPARE(shown, before.mid(part.Offset, part.Size));
        QCOMPARE(Buffer(part), edited);
        // The replacement has the length of the part, so later bytes keep their offsets. Comparing
        // whole buffers then shows that the edit reached its part and nothing else.
        QByteArray expected = before;
        expected.replace(part.Offset, part.Size, edited);
        QCOMPARE(WholeBuffer(), expected);
        QCOMPARE(Combo(combo)->currentIndex(), selected);
    }

    void listDescribesTheHighlightedPreset_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("text");
        QTest::newRow("manual entry") << 0 << "Данные в этом параметре не соответствуют ни одному пресету.";
        QTest::newRow("preset with a note") << 1 << "Сжатие без искажений.";
        QTest::newRow("preset without a note") << 2 << "";
    }
    void listDescribesTheHighlightedPreset() {
        QFETCH(int, item);
        QFETCH(QString, text);
        OpenTestProfile();
        // Gives the panel the hint of another control first. Otherwise the row that expects an
        // empty text could pass because nothing had been written yet.
        QTest::mouseMove(h_->Find(QStringLiteral("BPresets")), QPoint(3, 3));
        QComboBox* combo = Combo("CBox_DRC");
        combo->showPopup();
        // The open list is a window of its own, so the test waits for the view's window and not
        // for the form.
        QVERIFY(QTest::qWaitForWindowExposed(combo->view()->window()));
        // Setting the view's current index moves the highlight without picking the item. The
        // description may follow later, hence the checks below that wait.
        combo->view()->setCurrentIndex(combo->model()->index(item, 0));
        QTRY_COMPARE(Panel()->LabelHint->text(), QStringLiteral("Описание пресета:"));
        QTRY_COMPARE(Panel()->LHint->text(), text);
        // 15 pixels an item.
        QCOMPARE(combo->view()->visualRect(combo->model()->index(1, 0)).height(), 15);
        combo->hidePopup();
        QCOMPARE(combo->currentIndex(), 2);  // looking through the list applies nothing
        QVERIFY(!h_->Document.ProfileModified());
    }

    // A note is shown as the text it is: an image tag loads nothing, not
    // even from an endless file or a pipe that never answers.
    void markupInANoteIsShownLiterally_data() {
        QTest::addColumn<QString>("source");
        QTest::newRow("endless file") << "/dev/zero";
        QTest::newRow("pipe") << "pipe";
    }
    void markupInANoteIsShownLiterally() {
        QFETCH(QString, source);
        // Declared at function level so that the folder, and the pipe in it, exist until the test
        // ends. For the pipe row the fetched word "pipe" is replaced by the real path.
        QTemporaryDir pipeFolder;
        if (source == QLatin1String("pipe")) {
            source = pipeFolder.filePath(QStringLiteral("pipe"));
            TEMBREL_MAKE_NAMED_PIPE_OR_SKIP(source);
        }
        const QString note = "<img src=\"" + source + "\"> <b>жирный</b>";
        // The form from init() has to go first: make_unique builds the new harness before the
        // assignment releases an old one, so without the reset two forms would exist at once.
        h_.reset();
        h_ = std::make_unique<MainFormHarness>(QMap<QString, QByteArray>{
            {"Presets/DRC.ini",
             MainFormHarness::PresetFile({{"00000001", "<font size=7>Крупно</font>", note.toStdString(), "", ""}},
                                         false)},
            {"voice.apf", PatternImage()},
        });
        OpenTestProfile();
        QComboBox* combo = Combo("CBox_DRC");
        combo->showPopup();
        QVERIFY(QTest::qWaitForWindowExposed(combo->view()->window()));
        combo->view()->setCurrentIndex(combo->model()->index(1, 0));
        QTRY_COMPARE(Panel()->LHint->text(), note);
        // Without this format a QLabel guesses from the text whether it is rich text, and tags
        // like these would be rendered. Both labels are checked, as is the preset's name in the
        // list.
        QCOMPARE(Panel()->LHint->textFormat(), Qt::PlainText);
        QCOMPARE(Panel()->LabelHint->textFormat(), Qt::PlainText);
        QCOMPARE(combo->itemText(1), QStringLiteral("<font size=7>Крупно</font>"));
        combo->hidePopup();
    }

    // A list longer than the rows it shows drops down below its box with
    // its rows of 15 pixels and a scroll bar.
    void openListScrollsThroughALongCategory() {
        std::vector<PresetRecord> many;
        // Twelve presets and the manual entry make 13 items, more than the 5 that this combo box
        // shows. The identifiers are padded to eight digits, so 12 becomes "00000012".
        for (int i = 1; i <= 12; ++i)
            many.push_back({QString::number(i).rightJustified(8, QLatin1Char('0')).toStdString(),
                            "Шумы " + std::to_string(i), "", "", ""});
        h_.reset();
        h_ = std::make_unique<MainFormHarness>(QMap<QString, QByteArray>{
            {"Presets/NoiseReduction.ini", MainFormHarness::PresetFile(many, false)},
            {"voice.apf", PatternImage()},
        });
        OpenTestProfile();
        QComboBox* combo = Combo("CBox_NoiseReduction");
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        QVERIFY(QTest::qWaitForWindowExposed(list->window()));
        // Five rows of 15 pixels give 75. The viewport is measured because it holds the rows
        // without the frame around them.
        QCOMPARE(list->viewport()->height(), 5 * 15);
        QVERIFY(list->verticalScrollBar()->isVisible());
        // Both points are converted to screen coordinates, since the list is a separate window.
        // Its top may overlap the lower edge of the box by one pixel.
        QVERIFY(list->window()->mapToGlobal(QPoint(0, 0)).y() >=
                combo->mapToGlobal(QPoint(0, combo->height())).y() - 1);
        combo->hidePopup();
    }

    void presetsThatCannotBeReadAreReportedAtStart() {
        h_.reset();
        // A file below "Presets/DRC.ini/" makes DRC.ini a folder, so it exists but cannot be read
        // as a file. AC_RX_16 stays readable for comparison. No profile is supplied, so
        // OpenTestProfile is not used; it would also clear the message under test.
        h_ = std::make_unique<MainFormHarness>(QMap<QString, QByteArray>{
            {"Presets/DRC.ini/stands-in-the-way", QByteArray()},
            {"Presets/AC_RX_16.ini", MainFormHarness::PresetFile(AcRx16Presets())},
        });
        QCOMPARE(h_->Prompter.Messages.size(), 1);
        const RecordedMessage& message = h_->Prompter.Messages.first();
        QCOMPARE(message.Caption, QStringLiteral("Ошибка"));
        QVERIFY2(message.Text.contains(QStringLiteral("DRC.ini")), qPrintable(message.Text));
        QVERIFY(h_->Form().isVisible());
        h_->BuildPagesAtOnce();
        QCOMPARE(Items(Combo("CBox_DRC")), QStringList{"-= Ручная правка =-"});
        // The failure is limited to its category: DRC is left with the manual entry, while this
        // list still has its three presets and the manual entry.
        QCOMPARE(Combo("CBox_AC_RX_16")->count(), 4);
    }
};

// The .moc file is included after it because a class with Q_OBJECT that is defined in a .cpp file
// needs its generated code in the same file.
TEMBREL_GUI_TEST_MAIN(TestBlockSelectors)
#include "test_block_selectors.moc"
