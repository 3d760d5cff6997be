/*
 * Drives the hex editing dialog with real key presses and clicks, and checks the grid's bytes, the
 * messages shown and the bytes handed back. Tests that need only the open dialog load a block and
 * show it without a modal loop, so nothing is written back to the caller's bytes. Tests of opening
 * and closing go through the form's own modal call, with their actions queued to run inside its
 * loop, and then look at the returned block. Questions are answered by a scripted prompter, whose
 * answers must be queued before the action that asks. One test opens the dialog from the main
 * window instead.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTabWidget>
#include <QTimer>
#include <functional>
#include <memory>

#include "controls/HexGridEditor.h"
#include "support/GuiTestMain.h"
#include "support/MainFormHarness.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFiles.h"
#include "ui/hexedit/HexEditTitle.h"
#include "ui/hexedit/THexEditForm.h"

using namespace tembrel;
using namespace tembrel::test;

// Test data columns carry their values by meta type, so the enums used with addColumn and QFETCH
// are declared here. The macro specialises a Qt template and has to stand outside any namespace.
Q_DECLARE_METATYPE(tembrel::MessageAnswer)
Q_DECLARE_METATYPE(tembrel::ControlCreation)
Q_DECLARE_METATYPE(tembrel::BlockKind)
Q_DECLARE_METATYPE(tembrel::BlockPart)

namespace {

// Byte i is i * 0x11 for the first 16 bytes, so that a 12-byte block reads
// 00112233445566778899AABB, and keeps counting (mod 256) beyond.
QByteArray Block(int size) {
    QByteArray bytes(size, '\0');
    // The cast keeps the low eight bits: byte 15 is FF, byte 16 is 0x110 and becomes 10, byte 18
    // is 0x132 and becomes 32. Neighbouring bytes always differ, so a block shifted by one byte is
    // noticed.
    for (int i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 0x11);
    return bytes;
}

// fromHex skips characters that are not hex digits without reporting them, so a typing error in an
// expected value shows up only as a failed comparison.
QByteArray Bytes(const char* hex) { return QByteArray::fromHex(hex); }

const QString Unchanged = QStringLiteral("Вставка выполнена, но данные не изменились.");
const QString DefaultTitle = QStringLiteral("Редактирование hex-данных");
const QString Changed = QStringLiteral("Вставка данных выполнена.");
// VerifyKind recognises the question by this exact text and expects Yes and No buttons for it
// alone.
const QString SizeQuestion =
    QStringLiteral("Размер данных в буфере обмена отличается от необходимого. Всё равно выполнить вставку?");

// Starts with a blank because it is appended to Changed or Unchanged. Four bytes pasted at byte 10
// of a 12-byte block leave two out, which is LeftOut(2, 4).
QString LeftOut(int count, int of) {
    return QStringLiteral(" Не поместились и не вставлены последние байты: %1 из %2.").arg(count).arg(of);
}
// The token named is the whole run of characters between two separators, not just the wrong digit:
// "A1B2CG" is quoted in full for its G.
QString Refusal(const QString& token) {
    return QStringLiteral("Вставка не выполнена: «%1» — не шестнадцатеричные байты. В буфере обмена допустимы только "
                          "пары шестнадцатеричных цифр (0–9, A–F), слитно или через пробелы, запятые и переводы "
                          "строк.")
        .arg(token);
}

}  // namespace

class TestHexEditForm : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedPrompter> prompter_;
    // The form reports through the prompter, so it is declared after it and goes first, both in
    // cleanup and when members are destroyed.
    std::unique_ptr<THexEditForm> form_;
    // The block as it lies in the profile image, and the title it is edited under.
    QByteArray image_;
    // The test object lives through all tests and init does not set this back, so a test that
    // checks a title assigns its own first.
    QString title_ = QStringLiteral("DRC: основная часть");

    // Read from the form at each call, since the pointer is null until the controls are made.
    THexGridEditor* Grid() const { return form_->HexGrid; }
    QPushButton* Button(const char* name) const { return form_->findChild<QPushButton*>(QLatin1String(name)); }
    static void SetClipboard(const QString& text) { QGuiApplication::clipboard()->setText(text); }

    // The caller's preparation, without the modal loop.
    void Open(const QByteArray& block) {
        image_ = block;
        // The edits stay in the grid here: image_ keeps the block as it was loaded, so a test can
        // compare the two.
        form_->LoadBlock(image_, title_);
        form_->show();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }
    // EditBlock on the image; `whileOpen` runs inside the modal loop and
    // must close the dialog (which is closed anyway if a check failed).
    void EditBlock(const std::function<void()>& whileOpen) {
        bool ran = false;
        bool closed = false;
        // The call below blocks until the dialog closes, so the work is queued beforehand and runs
        // once the modal loop turns. The flags captured by reference outlive it, because this
        // function cannot return before the loop has ended.
        QTimer::singleShot(0, form_.get(), [&] {
            ran = QTest::qWaitForWindowActive(form_.get());
            if (ran) whileOpen();
            // Noted before the forced close. A failed check in whileOpen returns early and may
            // leave the dialog open; without the close the modal loop would never end and the test
            // would hang instead of failing.
            closed = !form_->isVisible();
            if (!closed) form_->close();
        });
        const QByteArray edited = form_->EditBlock(image_, title_);
        // The result arrives only after the loop, so whileOpen still sees the caller's old bytes
        // in image_. It also lets a second call go on from the block the first one returned.
        image_ = edited;
        QVERIFY2(ran, "the dialog did not become active");
        QVERIFY2(closed, "the dialog stayed open");
    }
    void VerifyInformation(const RecordedMessage& message, const QString& text) {
        QCOMPARE(message.Text, text);
        VerifyKind(message);
    }
    // The size question asks, a refusal is an error, the rest inform; all
    // are the dialog's.
    void VerifyKind(const RecordedMessage& message) {
        const bool question = message.Text == SizeQuestion;
        // A refusal is known by its beginning, since the token quoted in it differs from case to
        // case.
        const bool refusal = message.Text.startsWith(QStringLiteral("Вставка не выполнена"));
        QCOMPARE(message.Caption, question ? QStringLiteral("Вопрос")
                                  : refusal ? QStringLiteral("Ошибка")
                                            : QStringLiteral("Информация"));
        QVERIFY(message.Icon == (question ? MessageIcon::Question
                                 : refusal ? MessageIcon::Error
                                           : MessageIcon::Information));
        QVERIFY(message.Buttons == (question ? MessageButtons::YesNo : MessageButtons::Ok));
        QCOMPARE(message.Owner.data(), static_cast<QWidget*>(form_.get()));
    }
    void Press(const QKeyCombination& keys, QWidget* target = nullptr) {
        QTest::keyClick(target ? target : QApplication::focusWidget(), keys.key(), keys.keyboardModifiers());
    }

    // The dialog's size, its controls' places and captions, and the grid's
    // columns and colours.
    void VerifyLayoutAndGrid() {
        QCOMPARE(form_->objectName(), QStringLiteral("HexEditForm"));
        QCOMPARE(form_->size(), QSize(523, 475));
        // Equal minimum and maximum sizes mean that the user cannot resize the dialog, so the
        // fixed places checked below hold.
        QCOMPARE(form_->minimumSize(), form_->maximumSize());
        QCOMPARE(Grid()->objectName(), QStringLiteral("HexGrid"));
        QCOMPARE(Grid()->geometry(), QRect(8, 8, 505, 417));
        // A button may grow to the left when its caption needs it, never
        // onto its neighbour.
        const struct {
            const char* name;
            const char* caption;
            QRect geometry;
        } buttons[] = {
            {"BUndo", "Отменить изменения", {8, 440, 131, 25}},
            {"BCopy", "Копировать (Ctrl+C)", {160, 440, 113, 25}},
            {"BPaste", "Вставить (Ctrl+V)", {280, 440, 113, 25}},
            {"BClose", "Закрыть", {438, 440, 75, 25}},
        };
        // Starting from 0 makes the first button begin inside the dialog; after that each must
        // begin to the right of the one before.
        int previousRight = 0;
        for (const auto& expected : buttons) {
            QPushButton* button = Button(expected.name);
            QVERIFY2(button, expected.name);
            QCOMPARE(button->text(), QString::fromUtf8(expected.caption));
            const QRect geometry = button->geometry();
            QCOMPARE(geometry.top(), expected.geometry.top());
            QCOMPARE(geometry.height(), expected.geometry.height());
            // The right edge is exact while the left may only move outwards. QRect counts the
            // right edge as left + width - 1, so BUndo ends at 8 + 131 - 1 = 138 and BCopy, which
            // ends at 272, may grow to the left as far as 139.
            QCOMPARE(geometry.right(), expected.geometry.right());
            QVERIFY(geometry.left() <= expected.geometry.left());
            QVERIFY(geometry.left() > previousRight);
            // The caption must fit with more than four pixels to spare, measured in the button's
            // own font, so a wider font fails here rather than showing cut text.
            QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) + 4 < geometry.width(), expected.name);
            previousRight = geometry.right();
        }
        QVERIFY(Button("BClose")->isDefault());

        // Column 0 holds the offset and column 1 has no width. Byte b of a row has its high digit
        // in column 2 + 3b and its low digit in 3 + 3b, so byte 15 ends in column 48 and the count
        // is 49.
        QCOMPARE(Grid()->ColCount(), 49);
        QCOMPARE(Grid()->ColWidth(1), 0);
        QCOMPARE(Grid()->HexColor(), form_->palette().color(QPalette::Base));
        QCOMPARE(Grid()->HexOffsetColor(), QColor(192, 192, 192));
        QCOMPARE(Grid()->HexHeadingColor(), QColor(192, 192, 192));
    }

private slots:
    void init() {
        prompter_ = std::make_unique<ScriptedPrompter>();
        form_ = std::make_unique<THexEditForm>(*prompter_);
        // The clipboard belongs to the whole program, so text left by an earlier test would
        // otherwise reach the next one.
        QGuiApplication::clipboard()->clear();
    }
    void cleanup() {
        form_.reset();
        prompter_.reset();
    }

    // Made when first needed, the controls are checked in the dialog's first
    // opening: it must look as one made at once.
    void layoutAndGrid_data() {
        QTest::addColumn<ControlCreation>("controls");
        QTest::newRow("made at once") << ControlCreation::AtOnce;
        QTest::newRow("made when first needed") << ControlCreation::WhenFirstNeeded;
    }
    void layoutAndGrid() {
        QFETCH(ControlCreation, controls);
        form_ = std::make_unique<THexEditForm>(*prompter_, controls);
        if (controls == ControlCreation::AtOnce) {
            // Controls made at once must have their final places before the dialog is ever shown.
            VerifyLayoutAndGrid();
            return;
        }
        // A long block, whose rows fit beside the vertical scroll bar only
        // once the offset column is fitted: no horizontal bar from the start.
        image_ = Block(516);
        EditBlock([&] {
            // Checked inside the loop, because the controls do not exist before this first
            // opening.
            VerifyLayoutAndGrid();
            QVERIFY(Grid()->verticalScrollBar()->isVisible());
            QVERIFY(!Grid()->horizontalScrollBar()->isVisible());
            form_->close();
        });
    }

    // A dialog made for later use has no controls until its first edit,
    // then makes them once: the second edit finds the same grid and a single
    // pair of shortcuts, which would clash if doubled.
    void controlsWaitForTheFirstEdit() {
        form_ = std::make_unique<THexEditForm>(*prompter_, ControlCreation::WhenFirstNeeded);
        // No child objects of any kind, so shortcuts made too early would be noticed as well as
        // widgets.
        QCOMPARE(form_->findChildren<QObject*>(), QList<QObject*>());
        QVERIFY(Grid() == nullptr);
        form_->winId();  // as the main window does before it opens the dialog

        image_ = Block(32);
        EditBlock([&] {
            // The grid must have the focus on opening, so that a user can type without clicking
            // first.
            QCOMPARE(form_->focusWidget(), static_cast<QWidget*>(Grid()));
            QTest::keyClicks(Grid(), QStringLiteral("C0DE"));
            QTest::mouseClick(Button("BClose"), Qt::LeftButton);
        });
        QCOMPARE(image_, Bytes("C0DE") + Block(32).mid(2));

        const THexGridEditor* grid = Grid();
        // One byte against a block of 32 brings the size question, hence the Yes queued below.
        SetClipboard(QStringLiteral("FF"));
        prompter_->Answers << MessageAnswer::Yes;
        EditBlock([&] {
            // Qt does not activate a shortcut whose key sequence is held twice in the same
            // context, it only reports the ambiguity. A second set of shortcuts would therefore
            // leave this paste without effect, and the message list would come out empty.
            QTest::keyClick(Grid(), Qt::Key_V, Qt::ControlModifier);
            form_->close();
        });
        QCOMPARE(Grid(), grid);
        // As many as the combinations found working in these tests: Ctrl+C, Ctrl+V, Ctrl+Z, Ctrl+Y
        // and Ctrl+Shift+Z.
        QCOMPARE(form_->findChildren<QShortcut*>().size(), 5);
        QCOMPARE(prompter_->Texts(), (QStringList{SizeQuestion, Changed}));
        // FF replaces the C0 typed in the first edit while DE stays, so the second edit did start
        // from the result of the first.
        QCOMPARE(image_, Bytes("FFDE") + Block(32).mid(2));
    }

    // The grid must let Tab go instead of using it for its cells. Each press is sent to whatever
    // has the focus, so the loop stops at the first wrong neighbour, and the last press checks
    // that the order wraps from BClose back to the grid.
    void tabMovesFromTheGridThroughTheButtons() {
        Open(Block(12));
        Grid()->setFocus();
        for (const char* name : {"BUndo", "BCopy", "BPaste", "BClose"}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Button(name)));
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Grid()));
    }

    void aLongBlockShowsWholeRows() {
        Open(Block(516));
        // 516 bytes fill 32 rows of 16 and leave 4 bytes for a 33rd; the heading row makes 34.
        QCOMPARE(Grid()->RowCount(), 34);
        QVERIFY(Grid()->verticalScrollBar()->isVisible());
        QVERIFY(!Grid()->horizontalScrollBar()->isVisible());
        // Column 48 is the low digit of byte 15, the rightmost cell of a row. If it lies inside
        // the viewport, the whole row does.
        const QRect lastDigit = Grid()->CellRect(48, 1);
        QVERIFY(!lastDigit.isEmpty());
        QVERIFY(lastDigit.right() < Grid()->viewport()->width());
        QVERIFY(Grid()->ColWidth(0) > Grid()->fontMetrics().horizontalAdvance(QStringLiteral("00000000")));
        // Column 2 of row 1 is the high digit of byte 0, row 0 being the heading.
        QCOMPARE(Grid()->Col(), 2);
        QCOMPARE(Grid()->Row(), 1);
    }

    // The offset column is fitted whenever the dialog opens: a later opening
    // leaves it as the first made it, and whole rows still show.
    void reopeningKeepsTheOffsetColumn() {
        Open(Block(12));
        // The first block needs one row and the second far more than fit, so the room beside the
        // scroll bar differs between the openings. A fit that added to the width already there
        // would show as a wider column.
        const int width = Grid()->ColWidth(0);
        form_->hide();
        Open(Block(516));
        QCOMPARE(Grid()->ColWidth(0), width);
        QVERIFY(Grid()->CellRect(48, 1).right() < Grid()->viewport()->width());
        QVERIFY(!Grid()->horizontalScrollBar()->isVisible());
    }

    void copyPutsTheSelectionOrTheBlockOnTheClipboard_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<QList<QKeyCombination>>("keys");  // typed in the grid from the high digit of byte 2
        QTest::addColumn<QString>("copied");
        const QKeyCombination right(Qt::ShiftModifier, Qt::Key_Right);
        const QKeyCombination left(Qt::ShiftModifier, Qt::Key_Left);
        const QList<QKeyCombination> none;
        QTest::newRow("nothing selected: 12 bytes") << 12 << none << "00112233445566778899AABB";
        QTest::newRow("nothing selected: 516 bytes") << 516 << none << QString::fromLatin1(Block(516).toHex().toUpper());
        // The cursor starts on the high digit of byte 2, and one step right reaches its low digit.
        // A selection made by digits is copied as whole bytes, so this gives "22" once.
        QTest::newRow("one byte") << 12 << QList<QKeyCombination>{right} << "22";
        // Five steps go from the high digit of byte 2 to the low digit of byte 4.
        QTest::newRow("three bytes") << 12 << QList<QKeyCombination>{right, right, right, right, right} << "223344";
        // Three steps left end on the low digit of byte 0. Byte 0 is still copied whole, and so is
        // byte 2, where the selection began.
        QTest::newRow("backwards") << 12 << QList<QKeyCombination>{left, left, left} << "001122";
        // One row down is byte 18, so 17 bytes are copied: 2 to 15 from the first row, then 10, 21
        // and 32 from the second.
        QTest::newRow("over rows") << 516 << QList<QKeyCombination>{QKeyCombination(Qt::ShiftModifier, Qt::Key_Down)}
                                   << "2233445566778899AABBCCDDEEFF1021" "32";
    }
    void copyPutsTheSelectionOrTheBlockOnTheClipboard() {
        QFETCH(int, size);
        QFETCH(QList<QKeyCombination>, keys);
        QFETCH(QString, copied);
        Open(Block(size));
        // Column 8 is 2 + 3 * 2, the high digit of byte 2.
        QVERIFY(Grid()->SetCurrentCell(8, 1));
        for (const QKeyCombination& key : keys) Press(key, Grid());
        QTest::mouseClick(Button("BCopy"), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), copied);
        QCOMPARE(form_->ClipText, copied);
        QCOMPARE(Grid()->Data(), Block(size));
        QCOMPARE(prompter_->Messages.size(), 1);
        VerifyInformation(prompter_->Messages[0], QStringLiteral("Данные скопированы."));
    }

    void copyThenPasteChangesNothing() {
        Open(Block(516));
        QTest::mouseClick(Button("BCopy"), Qt::LeftButton);
        QTest::mouseClick(Button("BPaste"), Qt::LeftButton);
        // Exactly two messages: the copied block has the size needed from byte 0, so no size
        // question comes between them.
        QCOMPARE(prompter_->Messages.size(), 2);
        VerifyInformation(prompter_->Messages[1], Unchanged);
        QCOMPARE(Grid()->Data(), Block(516));
    }

    // Pasted into the 12-byte block 00112233445566778899AABB at a cursor or
    // over a selection.
    void paste_data() {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<int>("cursor");       // the byte the cursor is on
        QTest::addColumn<QPoint>("selection");  // first and last byte, or (-1, -1)
        QTest::addColumn<QList<MessageAnswer>>("answers");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<QStringList>("messages");

        const QPoint none(-1, -1);
        const QList<MessageAnswer> noAnswer;
        const QList<MessageAnswer> yes{MessageAnswer::Yes};
        const QList<MessageAnswer> no{MessageAnswer::No};
        const QByteArray original = Block(12);
        const QStringList asked{SizeQuestion};

        // The size needed is that of the selection or, without one, the count of bytes from the
        // cursor to the end of the block. Only a different size brings the question; here 12 bytes
        // meet 12.
        QTest::newRow("the whole block at byte 0")
            << "FFEEDDCCBBAA998877665544" << 0 << none << noAnswer << Bytes("FFEEDDCCBBAA998877665544")
            << QStringList{Changed};
        QTest::newRow("the same bytes") << "00112233445566778899AABB" << 0 << none << noAnswer << original
                                        << QStringList{Unchanged};
        QTest::newRow("lower case") << "ffeeddccbbaa998877665544" << 0 << none << noAnswer
                                    << Bytes("FFEEDDCCBBAA998877665544") << QStringList{Changed};
        // Separators may stand in a row and at both ends, and a token may hold several bytes, as
        // "BBAA9988" does.
        QTest::newRow("separators: blanks, tabs, commas, line breaks")
            << " FF,EE DD\tCC\r\nBBAA9988,\n77665544\r\n" << 0 << none << noAnswer
            << Bytes("FFEEDDCCBBAA998877665544") << QStringList{Changed};
        // From byte 8 there are four bytes to the end, exactly what the clipboard holds, so
        // nothing is asked.
        QTest::newRow("at the cursor, up to the end") << "0A0B0C0D" << 8 << none << noAnswer
                                                      << Bytes("0011223344556677" "0A0B0C0D") << QStringList{Changed};
        // Nine bytes are needed from byte 3 and two are given. After Yes only bytes 3 and 4
        // change, and nothing is moved or filled up.
        QTest::newRow("at the cursor, shorter, yes: the rest keeps its values")
            << "0A 0B" << 3 << none << yes << Bytes("0011220A0B5566778899AABB") << asked + QStringList{Changed};
        QTest::newRow("at the cursor, shorter, no") << "0A 0B" << 3 << none << no << original << asked;
        QTest::newRow("past the end, yes: what does not fit is left out")
            << "F1 F2 F3 F4" << 10 << none << yes << Bytes("00112233445566778899F1F2")
            << asked + QStringList{Changed + LeftOut(2, 4)};
        QTest::newRow("past the end, no") << "F1 F2 F3 F4" << 10 << none << no << original << asked;
        // AA and BB already stand at bytes 10 and 11, so the data stay the same although CC was
        // left out. The message has to say both.
        QTest::newRow("past the end, the bytes that fit unchanged")
            << "AABBCC" << 10 << none << yes << original << asked + QStringList{Unchanged + LeftOut(1, 3)};
        QTest::newRow("over a selection of its size") << "A1A2A3" << 0 << QPoint(2, 4) << noAnswer
                                                      << Bytes("0011A1A2A3556677") + Bytes("8899AABB")
                                                      << QStringList{Changed};
        // The selection is a limit of its own: A3 is dropped although the block has room for it
        // after byte 3.
        QTest::newRow("over a shorter selection: left out at its end")
            << "A1A2A3" << 0 << QPoint(2, 3) << yes << Bytes("0011A1A24455667788") + Bytes("99AABB")
            << asked + QStringList{Changed + LeftOut(1, 3)};
        // Only byte 2 of the four selected is written; 33, 44 and 55 stay.
        QTest::newRow("over a longer selection: the rest keeps its values")
            << "A1" << 0 << QPoint(2, 5) << yes << Bytes("0011A1334455667788") + Bytes("99AABB")
            << asked + QStringList{Changed};
        QTest::newRow("a token that is no hex: refused whole")
            << "0A 0B zz 0C" << 0 << none << noAnswer << original << QStringList{Refusal("zz")};
        // Two bytes at byte 4, where eight are needed, would bring the question. The refusal comes
        // first and alone, and no answer is queued.
        QTest::newRow("refused before the size question")
            << "0A0B zz" << 4 << none << noAnswer << original << QStringList{Refusal("zz")};
        QTest::newRow("a bad low digit") << "A1B2CG" << 0 << none << noAnswer << original
                                         << QStringList{Refusal("A1B2CG")};
        // Digits are paired within a token only. The lone B is not joined to a digit from its
        // neighbours.
        QTest::newRow("an odd count of digits") << "0A B 0C" << 0 << none << noAnswer << original
                                                << QStringList{Refusal("B")};
        QTest::newRow("an odd digit at the end") << "A1B" << 0 << none << noAnswer << original
                                                 << QStringList{Refusal("A1B")};
        QTest::newRow("a C prefix") << "0x0A, 0x0B" << 0 << none << noAnswer << original
                                    << QStringList{Refusal("0x0A")};
        QTest::newRow("semicolons are no separators") << "0A;0B" << 0 << none << noAnswer << original
                                                      << QStringList{Refusal("0A;0B")};
        // These wide letters look like F but are other characters, so a test for hex digits that
        // takes any script would fail here.
        QTest::newRow("digits of another script") << QStringLiteral("ＦＦ EE") << 0 << none << noAnswer << original
                                                  << QStringList{Refusal(QStringLiteral("ＦＦ"))};
        // Forty characters are named by their first 24 and an ellipsis, which keeps the message
        // short whatever the clipboard holds.
        QTest::newRow("a long bad token is named cut short")
            << "00 " + QString(40, QLatin1Char('x')) << 0 << none << noAnswer << original
            << QStringList{Refusal(QString(24, QLatin1Char('x')) + QStringLiteral("…"))};
        // An empty clipboard counts as zero bytes against 12, so the question is asked as for any
        // other wrong size. Yes then writes nothing and the message says so.
        QTest::newRow("empty clipboard, yes") << "" << 0 << none << yes << original << asked + QStringList{Unchanged};
        QTest::newRow("empty clipboard, no") << "" << 0 << none << no << original << asked;
        QTest::newRow("separators alone") << " ,\r\n" << 0 << none << yes << original
                                          << asked + QStringList{Unchanged};
    }
    void paste() {
        QFETCH(QString, clipboard);
        QFETCH(int, cursor);
        QFETCH(QPoint, selection);
        QFETCH(QList<MessageAnswer>, answers);
        QFETCH(QByteArray, expected);
        QFETCH(QStringList, messages);
        Open(Block(12));
        // SetSelection takes byte numbers, both ends included, while SetCurrentCell takes a column
        // and a row.
        if (selection.x() >= 0)
            Grid()->SetSelection(selection.x(), selection.y());
        else
            QVERIFY(Grid()->SetCurrentCell(3 + 3 * cursor, 1));  // the low digit: any digit of the byte counts
        // Taken after the selection is made, since the paste must leave the cursor where it stood
        // just before.
        const QPoint current(Grid()->Col(), Grid()->Row());
        // Clearing leaves the clipboard without any text at all, which is not the same as a text
        // of length zero.
        if (clipboard.isEmpty())
            QGuiApplication::clipboard()->clear();
        else
            SetClipboard(clipboard);
        prompter_->Answers = answers;

        QTest::mouseClick(Button("BPaste"), Qt::LeftButton);

        QCOMPARE(Grid()->Data(), expected);
        QCOMPARE(image_, Block(12));  // nothing reaches the profile before the dialog closes
        QCOMPARE(QPoint(Grid()->Col(), Grid()->Row()), current);
        // An answer left over would mean that an expected question was never asked.
        QVERIFY(prompter_->Answers.isEmpty());
        QCOMPARE(prompter_->Texts(), messages);
        for (const RecordedMessage& message : prompter_->Messages) VerifyKind(message);
    }

    // Each typed digit and each paste is one step; Ctrl+Z and Ctrl+Y (or
    // Ctrl+Shift+Z) go back and forth through them from any control, each
    // time to the cell of the step.
    void undoAndRedoStepThroughTheEdits() {
        Open(Block(40));
        // states holds one entry more than cells: step i was made at cells[i] and led from
        // states[i] to states[i + 1].
        QList<QByteArray> states{Grid()->Data()};
        QList<QPoint> cells;
        const auto step = [&](const std::function<void()>& edit) {
            cells << QPoint(Grid()->Col(), Grid()->Row());
            edit();
            states << Grid()->Data();
            // A step that changed nothing could not be told from an undo that did nothing.
            QVERIFY(states.last() != states.at(states.size() - 2));
        };
        Grid()->setFocus();
        // Byte 0 goes from 00 to 90 and with the next key to 98. The cursor then stands on byte 1,
        // where three bytes are pasted against 39 needed, hence the queued Yes.
        step([&] { QTest::keyClick(Grid(), Qt::Key_9); });
        step([&] { QTest::keyClick(Grid(), Qt::Key_8); });
        SetClipboard(QStringLiteral("ABCDEF"));
        prompter_->Answers << MessageAnswer::Yes;
        step([&] { QTest::keyClick(Grid(), Qt::Key_V, Qt::ControlModifier); });  // at byte 1
        // Column 9 is the low digit of the third byte in its row, and row 2 starts at byte 16, so
        // the cell belongs to byte 18. Its 32 becomes 35.
        QVERIFY(Grid()->SetCurrentCell(9, 2));
        step([&] { QTest::keyClick(Grid(), Qt::Key_5); });
        QCOMPARE(states.last(), Bytes("98ABCDEF") + Block(40).mid(4, 14) + Bytes("35") + Block(40).mid(19));

        const QKeyCombination undo(Qt::ControlModifier, Qt::Key_Z);
        // Moved away from all the edits, so that the cell checks in the loop pass only if undo
        // brings the cursor back itself.
        QVERIFY(Grid()->SetCurrentCell(2, 3));
        // Four steps give five states, so i runs from 3 down to 0. One of the presses, at i = 1,
        // goes to a button to show that undo works away from the grid.
        for (int i = states.size() - 2; i >= 0; --i) {
            Press(undo, i == 1 ? static_cast<QWidget*>(Button("BCopy")) : Grid());
            QCOMPARE(Grid()->Data(), states.at(i));
            QCOMPARE(QPoint(Grid()->Col(), Grid()->Row()), cells.at(i));
        }
        Press(undo, Grid());  // nothing more to take back
        QCOMPARE(Grid()->Data(), states.first());

        Press(QKeyCombination(Qt::ControlModifier, Qt::Key_Y), Grid());
        QCOMPARE(Grid()->Data(), states.at(1));
        // The other redo keys, from a button. They make step 1 again, so the cursor returns to its
        // cell, the low digit of byte 0.
        Press(QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z), Button("BClose"));
        QCOMPARE(Grid()->Data(), states.at(2));
        QCOMPARE(QPoint(Grid()->Col(), Grid()->Row()), cells.at(1));

        // A new edit after undo: what was taken back cannot be made again.
        Grid()->setFocus();
        // Typed at that low digit, so 98 becomes 91. The paste and the 5 that waited to be redone
        // are dropped by this edit.
        QTest::keyClick(Grid(), Qt::Key_1);
        const QByteArray branched = Grid()->Data();
        Press(QKeyCombination(Qt::ControlModifier, Qt::Key_Y), Grid());
        QCOMPARE(Grid()->Data(), branched);
        Press(undo, Grid());
        // The new edit is a single step on top of states[2], the state it started from.
        QCOMPARE(Grid()->Data(), states.at(2));
        QVERIFY(prompter_->Messages.size() == 2);  // the size question and the paste's message, no more
    }

    // «Отменить изменения» returns to the block as it was when the dialog
    // opened, as one step that Ctrl+Z takes back; the cell stays.
    void undoButtonRestoresTheBlockAsOpened() {
        Open(Block(40));
        // The four digits fill bytes 0 and 1 and the paste goes to byte 2, so the button has edits
        // of both kinds to take back at once.
        QTest::keyClicks(Grid(), QStringLiteral("9876"));
        SetClipboard(QStringLiteral("ABCDEF"));
        prompter_->Answers << MessageAnswer::Yes;
        QTest::mouseClick(Button("BPaste"), Qt::LeftButton);
        const QByteArray edited = Grid()->Data();
        QVERIFY(edited != Block(40));
        // Away from the edits: unlike Ctrl+Z, the button must not move the cursor to what it
        // changes.
        QVERIFY(Grid()->SetCurrentCell(9, 2));
        prompter_->Clear();

        QTest::mouseClick(Button("BUndo"), Qt::LeftButton);
        QCOMPARE(Grid()->Data(), Block(40));
        QCOMPARE(QPoint(Grid()->Col(), Grid()->Row()), QPoint(9, 2));
        QTest::mouseClick(Button("BUndo"), Qt::LeftButton);  // nothing to return to: no step
        QVERIFY(prompter_->Messages.isEmpty());

        // A single undo brings all the edits back. Had the second press of the button made a step
        // of its own, this would still show the block as opened.
        Press(QKeyCombination(Qt::ControlModifier, Qt::Key_Z), Grid());
        QCOMPARE(Grid()->Data(), edited);
        Press(QKeyCombination(Qt::ControlModifier, Qt::Key_Y), Grid());
        QCOMPARE(Grid()->Data(), Block(40));
    }

    // Each use has a history of its own: undo in the next use never writes
    // the steps of the last one into another block.
    void everyUseStartsANewHistory() {
        image_ = Block(32);
        EditBlock([&] {
            QTest::keyClicks(Grid(), QStringLiteral("C0DE"));
            form_->close();
        });
        // Another size and a single repeated value, so that any byte of the first block, typed or
        // original, would stand out.
        image_ = QByteArray(12, '\x77');
        title_ = QStringLiteral("NoiseReduction: основная часть");
        EditBlock([&] {
            QCOMPARE(form_->windowTitle(), title_);
            Press(QKeyCombination(Qt::ControlModifier, Qt::Key_Z), Grid());
            QCOMPARE(Grid()->Data(), QByteArray(12, '\x77'));
            QTest::mouseClick(Button("BUndo"), Qt::LeftButton);
            QCOMPARE(Grid()->Data(), QByteArray(12, '\x77'));
            form_->close();
        });
        QCOMPARE(image_, QByteArray(12, '\x77'));
    }

    // Bytes that differ from the block as opened are told apart, and stop
    // being so once undone.
    void changedBytesFollowTheEdits() {
        Open(Block(12));
        QTest::keyClicks(Grid(), QStringLiteral("FF"));
        QVERIFY(Grid()->IsByteChanged(0));
        QVERIFY(!Grid()->IsByteChanged(1));
        QVERIFY(Grid()->ChangedDataColor() != Grid()->palette().color(QPalette::Text));
        Press(QKeyCombination(Qt::ControlModifier, Qt::Key_Z), Grid());
        // Typing FF over 00 took two steps, through F0. One undo leaves F0, which still differs
        // from the block as opened; the second returns to 00.
        QVERIFY(Grid()->IsByteChanged(0));  // F0: the high digit is still typed
        Press(QKeyCombination(Qt::ControlModifier, Qt::Key_Z), Grid());
        QVERIFY(!Grid()->IsByteChanged(0));
    }

    void titleNamesTheBlockAndThePart_data() {
        QTest::addColumn<BlockKind>("kind");
        QTest::addColumn<BlockPart>("part");
        QTest::addColumn<QString>("title");
        QTest::newRow("DRC, main") << BlockKind::DRC << BlockPart::Main << "DRC: основная часть";
        QTest::newRow("AC_RX_16, additional") << BlockKind::AC_RX_16 << BlockPart::Additional
                                              << "AC_RX_16: дополнительная часть";
        QTest::newRow("AC_RX_44_1, main") << BlockKind::AC_RX_44_1 << BlockPart::Main << "AC_RX_44_1: основная часть";
    }
    void titleNamesTheBlockAndThePart() {
        QFETCH(BlockKind, kind);
        QFETCH(BlockPart, part);
        QFETCH(QString, title);
        QCOMPARE(HexEditTitle(kind, part), title);
        // Read before Open, which is what gives the form its title.
        QCOMPARE(form_->windowTitle(), DefaultTitle);  // before any use
        title_ = title;
        Open(Block(12));
        QCOMPARE(form_->windowTitle(), title);
    }

    // The main window's buttons open the dialog under the title of their part.
    void theMainWindowNamesThePart_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("title");
        QTest::newRow("Data of DRC") << "B_DRC_Data" << "DRC: основная часть";
        QTest::newRow("Add. of AC_RX_16") << "B_AC_RX_16_Unknown" << "AC_RX_16: дополнительная часть";
    }
    void theMainWindowNamesThePart() {
        QFETCH(QString, button);
        QFETCH(QString, title);
        // The harness brings a main window and a hex dialog of its own; form_ takes no part in
        // this test.
        MainFormHarness h;
        WriteWholeFile(h.Path("voice.apf"), QByteArray(4828, '\0'));
        h.OpenProfile(h.Path("voice.apf"));
        // A mouse click needs a visible button, so the tab is changed first.
        h.Find<QTabWidget>(QStringLiteral("PageControl"))->setCurrentWidget(h.Find(QStringLiteral("TSData")));
        QString shown;
        QVERIFY(MainFormHarness::WhileModal(
            h.HexEditForm, [&] { QTest::mouseClick(h.Find<QPushButton>(button), Qt::LeftButton); },
            [&] {
                // The title is only stored here and compared after the loop. A failed check in
                // this place would return before close() and leave the dialog open.
                shown = h.HexEditForm.windowTitle();
                h.HexEditForm.close();
            }));
        QCOMPARE(shown, title);
    }

    void ctrlShortcuts_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("message");  // empty: nothing happens
        const int ctrl = Qt::ControlModifier;
        // Run from the grid and from a button, because the shortcuts belong to the whole dialog
        // and must not depend on which control has the focus.
        for (const char* target : {"HexGrid", "BUndo"}) {
            const QByteArray from = QByteArray(" from ") + target;
            QTest::newRow("Ctrl+C" + from) << target << int(Qt::Key_C) << ctrl << "Данные скопированы.";
            QTest::newRow("Ctrl+V" + from) << target << int(Qt::Key_V) << ctrl << Changed;
            // One more modifier makes another combination, which must neither copy nor paste.
            QTest::newRow("Ctrl+Shift+C" + from) << target << int(Qt::Key_C) << int(ctrl | Qt::ShiftModifier) << "";
            QTest::newRow("Ctrl+Alt+V" + from) << target << int(Qt::Key_V) << int(ctrl | Qt::AltModifier) << "";
        }
        QTest::newRow("Ctrl+Alt+C from HexGrid") << "HexGrid" << int(Qt::Key_C) << int(ctrl | Qt::AltModifier) << "";
        QTest::newRow("Ctrl+Shift+V from BUndo") << "BUndo" << int(Qt::Key_V) << int(ctrl | Qt::ShiftModifier) << "";
    }
    void ctrlShortcuts() {
        QFETCH(QString, target);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, message);
        Open(Block(12));
        // Twelve bytes, all different from the block's: the paste asks no question, and a paste
        // that should not happen is seen in the data.
        SetClipboard(QStringLiteral("FFEEDDCCBBAA998877665544"));
        auto* widget = form_->findChild<QWidget*>(target);
        widget->setFocus();

        QTest::keyClick(widget, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

        QStringList expectedTexts;
        if (!message.isEmpty()) expectedTexts << message;
        // For an empty message the list must be empty too, so a combination that is not a shortcut
        // brings no message at all.
        QCOMPARE(prompter_->Texts(), expectedTexts);
        const bool pasted = message == Changed;
        QCOMPARE(Grid()->Data(), pasted ? Bytes("FFEEDDCCBBAA998877665544") : Block(12));
        if (key == Qt::Key_C && !message.isEmpty()) QCOMPARE(form_->ClipText, QStringLiteral("00112233445566778899AABB"));
    }

    void everyWayOfClosingKeepsTheEdits_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("close box") << "close box";
        QTest::newRow("BClose") << "BClose";
        QTest::newRow("Enter in the grid") << "Enter";
    }
    void everyWayOfClosingKeepsTheEdits() {
        QFETCH(QString, way);
        image_ = Block(32);
        EditBlock([&] {
            QTest::keyClicks(Grid(), QStringLiteral("C0DE"));
            // While the dialog is open the caller's bytes stay as they were; the edits arrive only
            // with the return value, whichever way it closes.
            QCOMPARE(image_, Block(32));
            if (way == "close box")
                form_->close();
            else if (way == "BClose")
                QTest::mouseClick(Button("BClose"), Qt::LeftButton);
            else
                QTest::keyClick(Grid(), Qt::Key_Return);
        });
        QCOMPARE(image_, Bytes("C0DE") + Block(32).mid(2));
    }

    // The dialog works on its own copy: bytes of the caller that change or go
    // away while it is open are neither restored by undo nor written to.
    void theCallersBytesMayChangeWhileOpen() {
        image_ = Block(32);
        EditBlock([&] {
            QTest::keyClicks(Grid(), QStringLiteral("C0DE"));
            // Both the size and the contents change, so the button would bring back 77s if the
            // dialog still looked at the caller's bytes.
            image_ = QByteArray(64, '\x77');
            QTest::mouseClick(Button("BUndo"), Qt::LeftButton);
            QCOMPARE(Grid()->Data(), Block(32));
            Grid()->setFocus();
            // The button leaves the cursor after the digits typed, on byte 2, so it is set back to
            // byte 0 for the last edit.
            QVERIFY(Grid()->SetCurrentCell(2, 1));
            QTest::keyClicks(Grid(), QStringLiteral("AB"));
            form_->close();
        });
        // Only AB is left: C0DE was taken back by the button, and the 64 bytes assigned meanwhile
        // are replaced by the returned block.
        QCOMPARE(image_, Bytes("AB") + Block(32).mid(1));
    }

    void escapeDoesNotClose() {
        image_ = Block(12);
        EditBlock([&] {
            // Escape rejects a QDialog by default. It is tried from the grid and from a button,
            // since the key passes through the focused control on its way to the dialog.
            QTest::keyClick(Grid(), Qt::Key_Escape);
            QTest::keyClick(Button("BUndo"), Qt::Key_Escape);
            QVERIFY(form_->isVisible());
            form_->close();
        });
        QVERIFY(prompter_->Messages.isEmpty());
    }

    void everyUseStartsOnTheHighDigitOfByte0() {
        image_ = Block(516);
        EditBlock([&] {
            Grid()->setFocus();
            QTest::keyClick(Grid(), Qt::Key_PageDown);
            QTest::keyClick(Grid(), Qt::Key_End);
            Button("BCopy")->setFocus();
            // Makes sure that the first use did leave the cursor further down; otherwise the
            // checks in the second use would prove nothing.
            QVERIFY(Grid()->Row() > 1);
            form_->close();
        });
        image_ = Block(516);
        EditBlock([&] {
            QCOMPARE(Grid()->Col(), 2);
            QCOMPARE(Grid()->Row(), 1);
            // The view has to be scrolled back as well, not only the cursor.
            QCOMPARE(Grid()->TopRow(), 1);
            QCOMPARE(form_->focusWidget(), static_cast<QWidget*>(Grid()));
            // The 7 lands in the high digit, so byte 0 becomes 70. In the low digit it would have
            // given 07.
            QTest::keyClick(Grid(), Qt::Key_7);
            form_->close();
        });
        QCOMPARE(image_, Bytes("70") + Block(516).mid(1));
    }

    // A picture to look at, written only when TEMBREL_SHOTS_DIR names a folder:
    // a selection, and bytes typed over.
    void shot() {
        const QString folder = qEnvironmentVariable("TEMBREL_SHOTS_DIR");
        if (folder.isEmpty()) QSKIP("TEMBREL_SHOTS_DIR is not set");
        title_ = QStringLiteral("AC_RX_16: дополнительная часть");
        // 134 bytes make eight full rows and one of six bytes, so the picture also shows a row
        // that ends early.
        Open(Block(134));
        QTest::keyClicks(Grid(), QStringLiteral("C0DE"));
        // Row 2 starts at byte 16, which changes from 10 to 77. The picture then has changed bytes
        // in two rows.
        QVERIFY(Grid()->SetCurrentCell(2, 2));
        QTest::keyClicks(Grid(), QStringLiteral("77"));
        // Bytes 20 to 45 run from the middle of row 2 into row 3, a selection that covers neither
        // row whole.
        Grid()->SetSelection(20, 45);
        QVERIFY(form_->grab().save(folder + QStringLiteral("/hex-dialog.png")));
    }
};

TEMBREL_GUI_TEST_MAIN(TestHexEditForm)
#include "test_hex_edit_form.moc"
