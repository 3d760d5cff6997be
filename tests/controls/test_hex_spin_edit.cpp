/*
 * Drives a THexSpinEdit through simulated keys, mouse, clipboard and focus changes in a real
 * window, then checks its text, value, selection and signals. Qt Test calls init before each test
 * or data row and cleanup after it, so each case starts from a newly built Window. Tests set the
 * range or mode first, usually bring the focus in through Enter, then act and compare. Signal
 * spies start just before the action under test, and beeps_ counts the refused inputs.
 */
#include <QAbstractButton>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "controls/HexSpinButton.h"
#include "controls/HexSpinEdit.h"
#include "support/GuiTestMain.h"

using namespace tembrel;

namespace {

// A fixed pixel size keeps the text metrics from following the screen's point-to-pixel scaling,
// which the 41 x 22 layout checks depend on.
QFont WindowLikeFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(11);
    return font;
}

// A window with a plain edit to take the focus and one value field 41 x 22.
struct Window {
    // Must stay the first member: the two initialisers below pass its address as parent, and
    // members are built in order of declaration. As parent it also deletes both children, so the
    // raw pointers own nothing.
    QWidget window;
    QLineEdit* other = new QLineEdit(&window);
    THexSpinEdit* edit = new THexSpinEdit(&window);

    // The children exist before show(), so they become visible along with the window, and the
    // field takes its font from the window.
    Window() {
        window.setFont(WindowLikeFont());
        window.resize(200, 80);
        other->setGeometry(8, 8, 60, 22);
        edit->setGeometry(80, 8, 41, 22);
        window.show();
        window.activateWindow();
    }
    // activateWindow() only asks for activation. This waits for it and returns false on a timeout;
    // without an active window hasFocus() stays false and the focus tests mean nothing.
    bool Active() { return QTest::qWaitForWindowActive(&window); }
    QAbstractButton* Up() const { return edit->Button()->UpButton(); }
    QAbstractButton* Down() const { return edit->Button()->DownButton(); }
};

}  // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row and reads the columns with QFETCH by name and exact
// type.
class TestHexSpinEdit : public QObject {
    Q_OBJECT

    int beeps_ = 0;
    std::unique_ptr<Window> w_;
    // Borrowed from *w_, so it is valid only between init and cleanup.
    THexSpinEdit* edit_ = nullptr;

    // Gives the field the focus from the other edit, as a Tab would.
    void Enter() {
        // Moving the focus away first makes the next call a real focus entry, even if the field
        // had the focus already. With AutoSelect on, that entry selects the whole text, so the
        // next digit typed replaces the value instead of adding to it.
        w_->other->setFocus(Qt::OtherFocusReason);
        edit_->setFocus(Qt::TabFocusReason);
        QVERIFY(edit_->hasFocus());
    }
    // The strings are those of the "action" column in steppingWrapsRound_data; an unknown one is
    // reported by name, which makes a misspelt row easy to find.
    void Act(const QString& action) {
        if (action == "up key") QTest::keyClick(edit_, Qt::Key_Up);
        else if (action == "down key") QTest::keyClick(edit_, Qt::Key_Down);
        else if (action == "up button") QTest::mouseClick(w_->Up(), Qt::LeftButton);
        else if (action == "down button") QTest::mouseClick(w_->Down(), Qt::LeftButton);
        else QFAIL(qPrintable("unknown action " + action));
    }

private slots:
    void init() {
        beeps_ = 0;
        w_ = std::make_unique<Window>();
        edit_ = w_->edit;
        // Connected anew each time because the field is new; the connection ends when cleanup
        // destroys the field.
        connect(edit_, &THexSpinEdit::InputRefused, this, [this] { ++beeps_; });
        QVERIFY(w_->Active());
    }
    void cleanup() { w_.reset(); }

    void startsAsOneByteField() {
        QCOMPARE(edit_->text(), QStringLiteral("00"));
        QCOMPARE(edit_->Value(), 0);
        QCOMPARE(edit_->Tag(), 0);
        QVERIFY(edit_->Hint().isEmpty());
        // The hint must not reach Qt's own toolTip property, or Qt would pop it up by itself.
        edit_->SetHint(QStringLiteral("Громкость|Усиление тракта"));
        QVERIFY(edit_->toolTip().isEmpty());
        Enter();
        // "a" replaces the selected "00", "b" fills the second place and "c" is refused. Lower
        // case is turned into upper case on the way in.
        QTest::keyClicks(edit_, QStringLiteral("abc"));
        QCOMPARE(edit_->text(), QStringLiteral("AB"));
        QCOMPARE(beeps_, 1);  // the third digit is over the two-digit limit
    }

    // Without a focus entry nothing is selected, so each Backspace takes one character: "00", "0",
    // "". Then "e" gives "E", and Up gives 0x0F, padded to "0F". That makes four texts and four
    // Change signals.
    void typingNeedsNoShownWindow() {
        THexSpinEdit unshown;
        QSignalSpy spy(&unshown, &THexSpinEdit::Change);
        QTest::keyClick(&unshown, Qt::Key_Backspace);
        QTest::keyClick(&unshown, Qt::Key_Backspace);
        QTest::keyClicks(&unshown, QStringLiteral("e"));
        QTest::keyClick(&unshown, Qt::Key_Up);
        QCOMPARE(unshown.text(), QStringLiteral("0F"));
        QCOMPARE(spy.count(), 4);
    }

    // Wrapping jumps to the opposite end and keeps no remainder: 300 in 0..255 becomes 0, not 300
    // - 256 = 0x2C. Equal limits switch the rule off, so 256 shows as "100" and -1 as its 32-bit
    // pattern. "changes" is 0 where the resulting text equals the initial "00".
    void assigningValueAppliesRangeRule_data() {
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("assigned");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("changes");
        QTest::newRow("26") << 0 << 255 << 26 << "1A" << 1;
        QTest::newRow("255") << 0 << 255 << 255 << "FF" << 1;
        QTest::newRow("300 wraps to min, same text") << 0 << 255 << 300 << "00" << 0;
        QTest::newRow("-1 wraps to max") << 0 << 255 << -1 << "FF" << 1;
        QTest::newRow("0 onto 00") << 0 << 255 << 0 << "00" << 0;
        QTest::newRow("below custom range") << 0x10 << 0x20 << 0x0F << "20" << 1;
        QTest::newRow("above custom range") << 0x10 << 0x20 << 0x21 << "10" << 1;
        QTest::newRow("no range: 256 beyond MaxLength") << 7 << 7 << 256 << "100" << 1;
        QTest::newRow("no range: negative") << 7 << 7 << -1 << "FFFFFFFF" << 1;
    }
    void assigningValueAppliesRangeRule() {
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, assigned);
        QFETCH(QString, shown);
        QFETCH(int, changes);
        edit_->SetMinValue(min);
        edit_->SetMaxValue(max);
        // Created after the limits are set, so it counts only what SetValue emits.
        QSignalSpy spy(edit_, &THexSpinEdit::Change);
        edit_->SetValue(assigned);
        QCOMPARE(edit_->text(), shown);
        QCOMPARE(spy.count(), changes);
        edit_->SetValue(assigned);
        QCOMPARE(spy.count(), changes);  // the same text again is no change
    }

    // QLineEdit's own length limit, reached through the base class, cuts no
    // assigned value and leaves typing to MaxLength.
    void baseClassLengthLimitCutsNoValue() {
        // QLineEdit::setMaxLength is not virtual, so a call through the base pointer reaches Qt's
        // own limit. A limit of 1 left in force there would cut "1A" down to "1".
        QLineEdit* base = edit_;
        base->setMaxLength(1);
        edit_->SetValue(0x1A);
        QCOMPARE(edit_->text(), QStringLiteral("1A"));
        // Equal limits turn wrapping off; in the default range 0x100 would become "00" and the
        // three-digit case would not be tested.
        edit_->SetMinValue(7);
        edit_->SetMaxValue(7);
        edit_->SetValue(0x100);
        QCOMPARE(edit_->text(), QStringLiteral("100"));
        Enter();
        QTest::keyClicks(edit_, QStringLiteral("abc"));
        QCOMPARE(edit_->text(), QStringLiteral("AB"));
        QCOMPARE(beeps_, 1);
    }

    // Reading never fails: empty text is 0, and a bad digit counts as 0 in its place, so "G1" is 0
    // * 16 + 1. Nor is the range applied on reading: "1FF" gives 0x1FF although the default
    // maximum is 0xFF. HexValue pads to at least two digits.
    void readsValueFromText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("hex");
        QTest::newRow("empty") << "" << 0 << "00";
        QTest::newRow("one digit") << "7" << 7 << "07";
        QTest::newRow("two digits") << "1A" << 0x1A << "1A";
        QTest::newRow("non-digit counts as 0") << "G1" << 0x01 << "01";
        QTest::newRow("three digits, unwrapped") << "1FF" << 0x1FF << "1FF";
    }
    void readsValueFromText() {
        QFETCH(QString, text);
        QFETCH(int, value);
        QFETCH(QString, hex);
        // setText from code skips the filter for typed characters, which is how "G1" and three
        // digits get into the field.
        edit_->setText(text);
        QCOMPARE(edit_->Value(), value);
        QCOMPARE(edit_->HexValue(), hex);
    }

    // A step follows the same rule as an assignment: 0xF8 + 0x10 = 0x108 lies above 0xFF, so the
    // field shows "00" and not "08". With limits 9 and 9 there is no wrapping, and 0xFF steps on
    // to "100".
    void steppingWrapsRound_data() {
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("increment");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("shown");
        QTest::newRow("FF up key") << 0 << 255 << 1 << 0xFF << "up key" << "00";
        QTest::newRow("FF up button") << 0 << 255 << 1 << 0xFF << "up button" << "00";
        QTest::newRow("00 down key") << 0 << 255 << 1 << 0x00 << "down key" << "FF";
        QTest::newRow("00 down button") << 0 << 255 << 1 << 0x00 << "down button" << "FF";
        QTest::newRow("inside range") << 0 << 255 << 1 << 0x41 << "up key" << "42";
        QTest::newRow("custom top") << 0x10 << 0x20 << 1 << 0x20 << "up button" << "10";
        QTest::newRow("custom bottom") << 0x10 << 0x20 << 1 << 0x10 << "down key" << "20";
        QTest::newRow("increment past top") << 0 << 255 << 0x10 << 0xF8 << "up key" << "00";
        QTest::newRow("increment inside") << 0 << 255 << 0x10 << 0x35 << "down button" << "25";
        QTest::newRow("no range rule") << 9 << 9 << 1 << 0xFF << "up key" << "100";
    }
    void steppingWrapsRound() {
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, increment);
        QFETCH(int, start);
        QFETCH(QString, action);
        QFETCH(QString, shown);
        edit_->SetMinValue(min);
        edit_->SetMaxValue(max);
        edit_->SetIncrement(increment);
        edit_->SetValue(start);
        Enter();
        // Starts after SetValue and Enter, so the single Change expected below is that of the
        // step, whether it came from a key or a button.
        QSignalSpy spy(edit_, &THexSpinEdit::Change);
        Act(action);
        QCOMPARE(edit_->text(), shown);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(beeps_, 0);
    }

    // Fixes the order inside a key press: an arrow key steps first and then emits KeyDown, while a
    // character key emits KeyDown first and is inserted afterwards. A handler therefore reads 0x11
    // on Up from 0x10, but still 0x0F when 5 is pressed.
    void keyDownSeesValueAfterStep() {
        edit_->SetValue(0x10);
        Enter();
        QList<QPair<int, int>> seen;  // key, value at that moment
        connect(edit_, &THexSpinEdit::KeyDown, this, [&](int key) { seen.append({key, edit_->Value()}); });
        QTest::keyClick(edit_, Qt::Key_Up);
        QTest::keyClick(edit_, Qt::Key_Down);
        QTest::keyClick(edit_, Qt::Key_Down);
        QTest::keyClick(edit_, Qt::Key_5);
        const QList<QPair<int, int>> expected{
            {Qt::Key_Up, 0x11}, {Qt::Key_Down, 0x10}, {Qt::Key_Down, 0x0F}, {Qt::Key_5, 0x0F}};
        QCOMPARE(seen, expected);
        // The text is "5" and not "0F5" because the value is still wholly selected after a step.
        QCOMPARE(edit_->text(), QStringLiteral("5"));  // the digit came after the handler saw it
    }

    void keyDownHandlerMayTakeFocusAway() {
        Enter();
        // Return is normally refused with a beep, as the "enter" row of filtersTypedCharacters
        // shows. Once the handler has moved the focus, the rest of the key's handling must be
        // dropped.
        connect(edit_, &THexSpinEdit::KeyDown, this, [&](int key) {
            if (key == Qt::Key_Return) w_->other->setFocus();
        });
        QTest::keyClick(edit_, Qt::Key_Return);
        QVERIFY(w_->other->hasFocus());
        QCOMPARE(beeps_, 0);  // the key did its work; no refusal on top
        QCOMPARE(edit_->text(), QStringLiteral("00"));
    }

    void filtersTypedCharacters_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("beeps");
        const int none = Qt::NoModifier;
        // Refused keys leave "00" in place and beep once. Accepted ones replace the selected "00",
        // so the text becomes the one character, or empty for Backspace.
        QTest::newRow("g") << int(Qt::Key_G) << none << "g" << "00" << 1;
        QTest::newRow("plus") << int(Qt::Key_Plus) << none << "+" << "00" << 1;
        QTest::newRow("minus") << int(Qt::Key_Minus) << none << "-" << "00" << 1;
        QTest::newRow("space") << int(Qt::Key_Space) << none << " " << "00" << 1;
        QTest::newRow("enter") << int(Qt::Key_Return) << none << "\r" << "00" << 1;
        QTest::newRow("cyrillic") << int(Qt::Key_unknown) << none << "ф" << "00" << 1;
        QTest::newRow("lower b") << int(Qt::Key_B) << none << "b" << "B" << 0;
        QTest::newRow("digit") << int(Qt::Key_7) << none << "7" << "7" << 0;
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << none << "\b" << "" << 0;
        // Held modifiers do not let a character past the filter.
        QTest::newRow("Alt+K") << int(Qt::Key_K) << int(Qt::AltModifier) << "k" << "00" << 1;
        QTest::newRow("Meta+K") << int(Qt::Key_K) << int(Qt::MetaModifier) << "k" << "00" << 1;
        const int altGr = Qt::ControlModifier | Qt::AltModifier;  // as Windows reports AltGr
        QTest::newRow("AltGr+@") << int(Qt::Key_At) << altGr << "@" << "00" << 1;
        QTest::newRow("Alt+b, a digit, upper-cased") << int(Qt::Key_B) << int(Qt::AltModifier) << "b" << "B" << 0;
    }
    void filtersTypedCharacters() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, beeps);
        Enter();
        // Precondition for the "shown" column: were "00" not selected, an accepted "b" would not
        // end up as "B" alone.
        QCOMPARE(edit_->selectedText(), QStringLiteral("00"));
        QSignalSpy spy(edit_, &THexSpinEdit::Change);
        // Built by hand so that key, modifiers and text can be combined freely, as in AltGr+@,
        // where the character comes together with Ctrl and Alt.
        QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), typed);
        QApplication::sendEvent(edit_, &press);
        QCOMPARE(edit_->text(), shown);
        QCOMPARE(beeps_, beeps);
        QCOMPARE(spy.count(), shown == "00" ? 0 : 1);
    }

    void countsOneChangePerTextChange() {
        QGuiApplication::clipboard()->setText(QStringLiteral("c"));
        Enter();
        QSignalSpy spy(edit_, &THexSpinEdit::Change);
        QStringList texts;
        // Records the text at the moment of the signal, which shows that Change comes after the
        // text is updated and not before.
        connect(edit_, &THexSpinEdit::Change, this, [&] { texts << edit_->text(); });
        QTest::keyClick(edit_, Qt::Key_1);                         // replaces the selection
        QTest::keyClick(edit_, Qt::Key_V, Qt::ControlModifier);    // paste, upper-cased
        QTest::keyClick(edit_, Qt::Key_Backspace);
        QTest::keyClick(edit_, Qt::Key_Z, Qt::ControlModifier);    // undo
        QTest::keyClick(edit_, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit_, Qt::Key_X, Qt::ControlModifier);    // cut
        // Empty text reads as 0, so Up after the cut gives "01"; the SetValue(1) that follows
        // yields the same text and stays silent.
        QTest::keyClick(edit_, Qt::Key_Up);
        edit_->SetValue(1);                                        // same text: nothing
        QCOMPARE(texts, (QStringList{"1", "1C", "1", "1C", "", "01"}));
        QCOMPARE(spy.count(), texts.size());
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1C"));
    }

    // Only "abc" is taken from the clipboard, then cut to two digits and upper-cased. The surplus
    // "c" is dropped without a beep, unlike a third digit that is typed.
    void pasteTakesFirstLineWithinMaxLength() {
        QGuiApplication::clipboard()->setText(QStringLiteral("abc\r\nd"));
        edit_->setText(QString());
        Enter();
        QTest::keyClick(edit_, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit_->text(), QStringLiteral("AB"));
        QCOMPARE(beeps_, 0);
    }

    void editorDisabledStillSteps() {
        edit_->SetEditorEnabled(false);
        edit_->SetValue(0x42);
        // Differs from the value in the field, so a paste that got through would show up as "11".
        QGuiApplication::clipboard()->setText(QStringLiteral("11"));
        Enter();
        QTest::keyClick(edit_, Qt::Key_5);
        QTest::keyClick(edit_, Qt::Key_Backspace);
        QCOMPARE(beeps_, 2);
        QTest::keyClick(edit_, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(edit_, Qt::Key_X, Qt::ControlModifier);
        QTest::keyClick(edit_, Qt::Key_Delete, Qt::ShiftModifier);  // cut as well
        QTest::keyClick(edit_, Qt::Key_Escape);  // control characters other than Backspace stay allowed
        QCOMPARE(beeps_, 2);                     // paste and cut are refused silently
        QCOMPARE(edit_->text(), QStringLiteral("42"));
        // Disabling the editor blocks only editing of the text: the key takes 42 to 43 and the
        // button 43 to 44.
        QTest::keyClick(edit_, Qt::Key_Up);
        QTest::mouseClick(w_->Up(), Qt::LeftButton);
        QCOMPARE(edit_->text(), QStringLiteral("44"));
    }

    void readOnlyRefusesSteps() {
        // Set before SetValue on purpose: read-only holds back the user, while assignment from
        // code still works.
        edit_->setReadOnly(true);
        edit_->SetValue(0x42);
        Enter();
        QSignalSpy spy(edit_, &THexSpinEdit::Change);
        QTest::keyClick(edit_, Qt::Key_Up);
        QTest::mouseClick(w_->Down(), Qt::LeftButton);
        QTest::keyClick(edit_, Qt::Key_7);
        // One refusal each for the step key, the step button and the digit. The paste after it is
        // refused silently, so the count stays at 3.
        QCOMPARE(beeps_, 3);
        QGuiApplication::clipboard()->setText(QStringLiteral("11"));
        QTest::keyClick(edit_, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(beeps_, 3);
        QCOMPARE(edit_->text(), QStringLiteral("42"));
        QCOMPARE(spy.count(), 0);
    }

    void contextMenuFollowsEditorRules_data() {
        QTest::addColumn<bool>("editorEnabled");
        QTest::addColumn<QString>("shown");
        QTest::newRow("editable") << true << "3D";
        QTest::newRow("editor disabled") << false << "00";
    }
    void contextMenuFollowsEditorRules() {
        QFETCH(bool, editorEnabled);
        QFETCH(QString, shown);
        edit_->SetEditorEnabled(editorEnabled);
        QGuiApplication::clipboard()->setText(QStringLiteral("3d"));
        Enter();
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), edit_->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(edit_, &event);
        // The menu has to be a child of the field and still exist when sendEvent returns. A menu
        // run in a blocking loop of its own would hold the test up at the line above.
        QMenu* menu = edit_->findChild<QMenu*>();
        QVERIFY(menu);
        QMap<QString, QAction*> actions;
        for (QAction* action : menu->actions())
            if (!action->isSeparator()) actions.insert(action->text(), action);
        // QMap sorts its keys, so the expected list is in sorted order and says nothing about the
        // order in the menu. The "&" marks are part of the text and must match too.
        QCOMPARE(actions.keys(), (QStringList{"&Копировать", "&Отменить", "&Удалить", "Вст&авить", "Вы&резать",
                                              "Выделить в&се"}));
        QCOMPARE(actions["Вст&авить"]->isEnabled(), editorEnabled);
        QCOMPARE(actions["Вы&резать"]->isEnabled(), editorEnabled);
        QVERIFY(actions["&Копировать"]->isEnabled());
        // With the editor enabled, the paste replaces the selected "00" with "3D". With it
        // disabled, even triggering the action directly must leave "00".
        actions["Вст&авить"]->trigger();
        menu->close();
        QCOMPARE(edit_->text(), shown);
    }

    // Any entry selects the whole text while AutoSelect is on, except a click on the text itself,
    // which places the cursor.
    void focusEntrySelectsAll_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("autoSelect");
        QTest::addColumn<bool>("selected");
        QTest::newRow("tab") << "tab" << true << true;
        QTest::newRow("programmatic") << "program" << true << true;
        QTest::newRow("up button press") << "button" << true << true;
        QTest::newRow("click on text") << "click" << true << false;
        QTest::newRow("tab, AutoSelect off") << "tab" << false << false;
    }
    void focusEntrySelectsAll() {
        QFETCH(QString, entry);
        QFETCH(bool, autoSelect);
        QFETCH(bool, selected);
        edit_->SetAutoSelect(autoSelect);
        edit_->SetValue(0x5A);
        w_->other->setFocus();
        if (entry == "tab") QTest::keyClick(w_->other, Qt::Key_Tab);
        else if (entry == "program") edit_->setFocus();
        else if (entry == "button") QTest::mousePress(w_->Up(), Qt::LeftButton);
        else if (entry == "click") QTest::mouseClick(edit_, Qt::LeftButton, {}, QPoint(4, 10));
        QVERIFY(edit_->hasFocus());
        // The text is "5A", never empty, so equality means a full selection; with an empty field
        // it would hold with nothing selected.
        QCOMPARE(edit_->selectedText() == edit_->text(), selected);
        // Press and release are split to check the selection while the button is down. The whole
        // click makes exactly one step, 5A to 5B, and the selection must survive it.
        if (entry == "button") {
            QTest::mouseRelease(w_->Up(), Qt::LeftButton);
            QCOMPARE(edit_->text(), QStringLiteral("5B"));
            QCOMPARE(edit_->selectedText(), QStringLiteral("5B"));  // typing still replaces the value
        }
    }

    // Leaving the field rewrites the text only if its value is out of range: "5" is below 0x10 and
    // becomes the maximum "FF". Empty text counts as 0, which is in range here, so it is neither
    // filled in nor padded, and "7" does not turn into "07".
    void exitRewritesOnlyWrappedValues_data() {
        QTest::addColumn<int>("min");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        QTest::newRow("empty stays empty") << 0 << "" << "";
        QTest::newRow("one digit stays") << 0 << "7" << "7";
        QTest::newRow("below range wraps to max") << 0x10 << "5" << "FF";
        QTest::newRow("in range kept as typed") << 0x10 << "20" << "20";
    }
    void exitRewritesOnlyWrappedValues() {
        QFETCH(int, min);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        edit_->SetMinValue(min);
        Enter();
        QTest::keyClick(edit_, Qt::Key_Backspace);
        QTest::keyClicks(edit_, typed);
        // A start value that no row types, so a missing Exit signal can't pass for the empty text
        // of the first row.
        QString textAtExit = QStringLiteral("not emitted");
        connect(edit_, &THexSpinEdit::Exit, this, [&] { textAtExit = edit_->text(); });
        QSignalSpy changes(edit_, &THexSpinEdit::Change);
        QTest::keyClick(edit_, Qt::Key_Tab);
        QVERIFY(!edit_->hasFocus());
        // Exit is emitted before the wrap, so its handler still sees "5" where the field ends up
        // with "FF".
        QCOMPARE(textAtExit, typed);
        QCOMPARE(edit_->text(), after);
        QCOMPARE(changes.count(), after == typed ? 0 : 1);
    }

    void buttonRepeatsWhileHeld() {
        edit_->SetValue(0);
        // Pressing makes no step by itself: the value is still 0 after 150 ms. Steps come from the
        // repeat while held or, for a short click, by the time of release.
        QTest::mousePress(w_->Up(), Qt::LeftButton);
        QTest::qWait(150);
        QCOMPARE(edit_->Value(), 0);  // no repeat before the first pause is over
        QTRY_VERIFY_WITH_TIMEOUT(edit_->Value() >= 3, 5000);
        QTest::mouseRelease(w_->Up(), Qt::LeftButton);
        // Read after the release, so a step made by the release itself would not count as a late
        // one.
        const int held = edit_->Value();
        QTest::qWait(250);
        QCOMPARE(edit_->Value(), held);  // released: no more steps
    }

    void looksRightAt41x22() {
        edit_->resize(41, 22);
        const QRect button = edit_->Button()->geometry();
        QCOMPARE(button.width(), THexSpinEdit::ButtonWidth);
        QVERIFY(edit_->rect().contains(button));
        // QRect::right() is left + width - 1, so a button flush with the edge gives 41 - 40 = 1;
        // the limit of 5 allows a gap of 4 pixels.
        QVERIFY(edit_->width() - button.right() <= 5);
        QVERIFY(button.height() >= 14);
        // the two digits fit between the left edge and the buttons
        const int room = button.left() - edit_->textMargins().left();
        // "WW" stands in for the widest pair, as W is wider than any hex digit in ordinary fonts.
        QVERIFY(QFontMetrics(edit_->font()).horizontalAdvance(QStringLiteral("WW")) < room);
        // A height of 8 is too small and must be raised to MinEditHeight, which in turn has to
        // hold a line of text and still allow the usual 22.
        edit_->resize(41, 8);
        QCOMPARE(edit_->height(), edit_->MinEditHeight());
        QVERIFY(edit_->MinEditHeight() > QFontMetrics(edit_->font()).height());
        QVERIFY(edit_->MinEditHeight() <= 22);

        QWidget strip;
        strip.setFont(WindowLikeFont());
        // Each field takes 49 pixels, 41 for itself and 8 of gap. The last one starts at 4 + 3 *
        // 49 = 151 and ends at 192, inside the width of 204.
        strip.resize(4 * 49 + 8, 30);
        const int values[] = {0x00, 0x7F, 0xFF, 0x3C};
        THexSpinEdit* fields[4];
        for (int i = 0; i < 4; ++i) {
            fields[i] = new THexSpinEdit(&strip);
            fields[i]->setGeometry(4 + i * 49, 4, 41, 22);
            fields[i]->SetValue(values[i]);
        }
        strip.show();
        strip.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&strip));
        // Focus on the last field puts the focused look next to three unfocused ones in the same
        // picture.
        fields[3]->setFocus(Qt::TabFocusReason);
        QVERIFY(fields[3]->hasFocus());
        // For looking at: TEMBREL_SHOTS=<folder> saves the strip there.
        const QString shots = qEnvironmentVariable("TEMBREL_SHOTS");
        // Without the variable no file is written. The folder must exist already, since
        // QImage::save does not create it and the check would fail.
        if (!shots.isEmpty()) {
            const QImage image = strip.grab().toImage();
            QVERIFY(image.save(shots + QStringLiteral("/hexspin_strip.png")));
            QVERIFY(image.scaled(image.size() * 4).save(shots + QStringLiteral("/hexspin_strip_x4.png")));
        }
    }

    void reportsMouseMovesOverButtons() {
        QSignalSpy spy(edit_, &THexSpinEdit::MouseMove);
        QTest::mouseMove(edit_, QPoint(5, 10));
        // The button is a widget of its own, so its moves must be passed on for the field to
        // report them. At least two are expected, not exactly two, since the window system may add
        // moves, and the check waits because they can arrive late.
        QTest::mouseMove(w_->Down(), QPoint(3, 3));
        QTRY_VERIFY(spy.count() >= 2);
    }
};

// The .moc include after this is needed because a Q_OBJECT class is defined in a .cpp file; Qt
// Test finds the slots through the meta-object it supplies.
TEMBREL_GUI_TEST_MAIN(TestHexSpinEdit)
#include "test_hex_spin_edit.moc"
