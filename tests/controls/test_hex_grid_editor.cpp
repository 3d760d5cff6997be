/*
 * Drives a THexGridEditor through key, mouse and paint events and compares its bytes, current
 * cell, selection and pixels with values worked out by hand. MakeGrid builds a fresh window and
 * fills the grid from the pattern in Bytes, so the expected value of a byte follows from its
 * index. Cells are addressed by column and row: columns 0 and 1 hold offsets, 2 to 49 hold sixteen
 * groups of high digit, low digit and spacer, 50 to 65 hold characters, and row 0 is the heading.
 * An event filter on the window records key presses that the grid passes on. Two tests call plain
 * functions and need no window.
 */
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <memory>

#include "controls/HexGridCells.h"
#include "controls/HexGridEditor.h"
#include "controls/HexGridKeys.h"
#include "support/GuiTestMain.h"

using namespace tembrel;

namespace {

const QColor kWhite(255, 255, 255);
const QColor kSilver(192, 192, 192);

// Byte i is i * 7 + 3 cut to eight bits: 03, 0A, 11, 18 and so on, up to FF at index 36, then 06
// at index 37. Neighbouring bytes therefore always differ, and an index that is off by one shows
// up in a comparison. The tables below take their expected values from this formula, so changing
// it means working them out again.
QByteArray Bytes(int count) {
    QByteArray bytes;
    for (int i = 0; i < count; ++i) bytes.append(static_cast<char>(i * 7 + 3));
    return bytes;
}

// The grid as the hex data dialog sets it up: hexadecimal pane only, no
// decimal offsets, the hex cells on white.
void ConfigureAsDialog(THexGridEditor& grid) {
    // Columns 0 to 48 end with the low digit of the sixteenth byte. The spacer after it and the
    // whole character pane are cut off.
    grid.SetColCount(49);
    grid.SetHexColor(kWhite);
    grid.SetDecOffsetColor(kWhite);
    grid.SetHexHeadingColor(kSilver);
    grid.SetOptions(THexGridEditor::goHorzLine | THexGridEditor::goThumbTracking);
    grid.SetInterlineSpacing(2);
    // Layout is measured again when the spacing is set, as layoutFollowsFontsAndSpacing shows, so
    // a width chosen by hand goes after that call. With column 1 at zero the columns take 72 + 47
    // * 9 = 495 pixels of the 505; at its usual 72 they would need 567.
    grid.SetColWidth(1, 0);
}

// Every pixel of the area has this colour.
bool IsPlain(const QImage& image, const QRect& area, const QColor& color) {
    // QRect counts its bottom and right edges as part of the area, hence <= in both loops. An
    // empty rectangle runs neither loop and gives true, so a caller must pass a cell that is in
    // view for the answer to mean anything.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) != color) return false;
    // Reached only when no pixel differed, or when there was none to look at.
    return true;
}

}  // namespace

// Holds the window of the running test and the keys that reached it. Test functions take their
// grid from MakeGrid and may then use the helpers, which work on grid_ and would have nothing to
// point at before that call. A slot ending in _data fills the table for the slot of the same name,
// which Qt Test runs once per row.
class TestHexGridEditor : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> window_;
    // Owned by window_ through Qt's parent link, as next_ is. Both pointers dangle once the window
    // is reset, until the next MakeGrid sets them again.
    THexGridEditor* grid_ = nullptr;
    QLineEdit* next_ = nullptr;  // a second control to take the focus
    QList<QKeyCombination> keysSeenByParent_;

    // A window holding a grid (505 x 417, as in the dialog) and a line edit.
    THexGridEditor& MakeGrid(int byteCount, bool dialog = false, QSize size = QSize(505, 417)) {
        // A second call within one test destroys the earlier window with its grid, so references
        // returned before it are dead afterwards.
        window_ = std::make_unique<QWidget>();
        // A key press that the grid ignores is passed by Qt to its parent widget, this window, and
        // there the filter sees it. A key that the grid accepts does not get this far.
        window_->installEventFilter(this);
        grid_ = new THexGridEditor(window_.get());
        grid_->setGeometry(QRect(QPoint(8, 8), size));
        next_ = new QLineEdit(window_.get());
        next_->setGeometry(8, size.height() + 16, 100, 21);
        window_->resize(size.width() + 16, size.height() + 48);
        // The set-up comes before the data, so SetData already works with the final column count.
        // SetData is also what fixes the bytes that later edits are compared with.
        if (dialog) ConfigureAsDialog(*grid_);
        grid_->SetData(Bytes(byteCount));
        window_->show();
        window_->activateWindow();
        // Losing the race for activation is a warning and not a failure here, because many tests
        // do not depend on it. Those that check hasFocus or the blinking caret will fail by
        // themselves, and this message then tells why.
        if (!QTest::qWaitForWindowActive(window_.get())) qWarning("the test window did not become active");
        grid_->setFocus();
        return *grid_;
    }
    // Valid for a cell in view. CellRect is empty for a cell that is scrolled out or has no width,
    // and the centre of an empty rectangle points at no such cell; tests scroll first where that
    // matters.
    QPoint CellCentre(int col, int row) const { return grid_->CellRect(col, row).center(); }
    QPoint Current() const { return QPoint(grid_->Col(), grid_->Row()); }
    // The selected bytes as (first, last), or (-1, -1).
    QPoint Selection() const { return QPoint(grid_->SelectionStart(), grid_->SelectionEnd()); }
    // Goes straight to the grid, whichever widget has the focus. The key is an int because the
    // data tables keep keys as int.
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(grid_, Qt::Key(key), modifiers); }
    void MouseTo(const QPoint& point, Qt::MouseButtons buttons) {
        // Built by hand so that the test decides which buttons count as held. The event's own
        // button is NoButton, as for any move; the held buttons are what tell a drag from a plain
        // move.
        QMouseEvent move(QEvent::MouseMove, point, grid_->viewport()->mapToGlobal(point), Qt::NoButton, buttons,
                         Qt::NoModifier);
        QApplication::sendEvent(grid_->viewport(), &move);
    }
    // Grabbing makes the viewport paint itself now, so the picture shows the present state without
    // waiting for the event loop. Its coordinates are those of the viewport, the same that
    // CellRect gives, which lets tests look up pixels by cell.
    QImage Shot() const { return grid_->viewport()->grab().toImage(); }

protected:
    // Watches without interfering: every path returns false, so the window still handles the event
    // as usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_.get() && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            static const QList<int> modifierKeys = {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_Meta};
            // QTest sends a press of the modifier key itself before a combination such as Ctrl+C.
            // Leaving those out keeps one entry per Press, which the exact list comparison in
            // keysTheGridLeavesReachTheWindow relies on.
            if (modifierKeys.contains(key->key())) return false;
            keysSeenByParent_ << QKeyCombination(key->modifiers(), Qt::Key(key->key()));
        }
        return false;
    }

private slots:
    // Qt Test calls this before each test function and each data row. The object lives through the
    // whole run, so keys from one row would otherwise be counted in the next.
    void init() { keysSeenByParent_.clear(); }
    void cleanup() { window_.reset(); }

    // One heading row plus one row for each started group of 16 bytes. 16 bytes give 1 + 1 = 2
    // rows, 17 give 1 + 2 = 3, and 516 give 1 + 33 = 34, the last of them holding four bytes.
    // Empty data leaves just the heading.
    void rowCountFollowsData_data() {
        QTest::addColumn<int>("bytes");
        QTest::addColumn<int>("rows");
        QTest::newRow("empty") << 0 << 1;
        QTest::newRow("12") << 12 << 2;
        QTest::newRow("16") << 16 << 2;
        QTest::newRow("17") << 17 << 3;
        QTest::newRow("516") << 516 << 34;
        QTest::newRow("1028") << 1028 << 66;
    }
    void rowCountFollowsData() {
        QFETCH(int, bytes);
        QFETCH(int, rows);
        QCOMPARE(THexGridEditor::RowCountFor(bytes), rows);
        // Starts at 516 bytes and then sets the row's own count, so the table covers shrinking (to
        // 0 or 12), growing (to 1028) and staying the same size.
        THexGridEditor& grid = MakeGrid(516);
        grid.SetData(Bytes(bytes));
        QCOMPARE(grid.RowCount(), rows);
        QCOMPARE(grid.Data(), Bytes(bytes));
        for (int row = 1; row < rows; ++row) QCOMPARE(grid.RowHeight(row), 13);
    }

    // In the hex pane the index is (row - 1) * 16 + (col - 2) / 3 with whole division, in the
    // character pane (row - 1) * 16 + col - 50. Column 5 in row 3 gives 32 + 1 = 33. The division
    // is also why the spacer in column 4 counts for byte 0: (4 - 2) / 3 is 0.
    void cellToIndex_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("index");
        QTest::newRow("high digit of byte 0") << 2 << 1 << 0;
        QTest::newRow("low digit of byte 0") << 3 << 1 << 0;
        QTest::newRow("spacer counts for the byte on its left") << 4 << 1 << 0;
        QTest::newRow("low digit of byte 15") << 48 << 1 << 15;
        QTest::newRow("high digit of byte 33") << 5 << 3 << 33;
        QTest::newRow("character of byte 0") << 50 << 1 << 0;
        QTest::newRow("character of byte 31") << 65 << 2 << 31;
    }
    void cellToIndex() {
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(int, index);
        QCOMPARE(MakeGrid(516).CellToIndex(col, row), index);
    }

    // The data is 17 bytes long, so row 2 holds byte 16 alone: columns 2, 3 and 50 are its cells,
    // and column 5 would be byte 17, one past the end. A spacer maps to an index in CellToIndex,
    // yet it cannot become the current cell.
    void selectCellTakesOnlyCellsWithAByte_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("selectable");
        QTest::newRow("heading") << 3 << 0 << false;
        QTest::newRow("hex offset") << 0 << 1 << false;
        QTest::newRow("decimal offset") << 1 << 1 << false;
        QTest::newRow("spacer") << 4 << 1 << false;
        QTest::newRow("high digit of byte 16") << 2 << 2 << true;
        QTest::newRow("low digit of byte 16") << 3 << 2 << true;
        QTest::newRow("high digit of byte 17, past the end") << 5 << 2 << false;
        QTest::newRow("character of byte 16") << 50 << 2 << true;
        QTest::newRow("character of byte 17, past the end") << 51 << 2 << false;
        QTest::newRow("row past the end") << 2 << 3 << false;
        QTest::newRow("column past the end") << 66 << 1 << false;
    }
    void selectCellTakesOnlyCellsWithAByte() {
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(bool, selectable);
        THexGridEditor& grid = MakeGrid(17);
        QCOMPARE(grid.SelectCell(col, row), selectable);
        // Asks for the cell whether or not it can be taken. A refused request must leave the grid
        // at (2, 1), the high digit of byte 0, where a new grid starts.
        grid.SetCurrentCell(col, row);
        QCOMPARE(Current(), selectable ? QPoint(col, row) : QPoint(2, 1));
    }

    // Pins the sizes in pixels for the default fonts, then for a larger data font. A data row is
    // the font's height plus the interline spacing.
    void layoutFollowsFontsAndSpacing() {
        THexGridEditor& grid = MakeGrid(516);
        QCOMPARE(grid.ColCount(), 66);
        QCOMPARE(grid.FixedCols(), 2);
        QCOMPARE(grid.FixedRows(), 1);
        QCOMPARE(grid.ColWidth(0), 72);
        QCOMPARE(grid.ColWidth(1), 72);
        for (int col = 2; col < 50; ++col) QCOMPARE(grid.ColWidth(col), 9);
        for (int col = 50; col < 66; ++col) QCOMPARE(grid.ColWidth(col), 10);
        QCOMPARE(grid.RowHeight(0), 13);
        QCOMPARE(grid.RowHeight(33), 13);
        QCOMPARE(grid.DefaultRowHeight(), 11);

        // Taken from the grid and changed in size alone, so the family and the other attributes
        // stay those the grid was using.
        QFont big = grid.HexDataFont();
        big.setPixelSize(16);  // 12 points
        grid.SetHexDataFont(big);
        QCOMPARE(grid.ColWidth(2), 9);  // a font alone changes no size
        // Setting the spacing is what makes the new font count: digit columns go from 9 to 13 and
        // data rows to 21. The character pane keeps its width of 10 because its font was not
        // touched, and the heading row goes from 13 to 16, which is the 3 pixels of added spacing.
        grid.SetInterlineSpacing(5);
        QCOMPARE(grid.ColWidth(2), 13);
        QCOMPARE(grid.ColWidth(50), 10);
        QCOMPARE(grid.RowHeight(1), 21);
        QCOMPARE(grid.RowHeight(0), 16);
        grid.SetData(Bytes(1028));  // rows added later get the data-row height
        QCOMPARE(grid.RowHeight(65), 21);
    }

    // Checks what remains of the grid with 49 columns. The character column belonging to a digit
    // is still computed, 50 for column 2, but lies past the last column and so cannot be selected.
    // Column 48 is now the last one, and Right from it has to wrap to the next row just as in the
    // full grid.
    void dialogConfiguration() {
        THexGridEditor& grid = MakeGrid(516, true);
        QCOMPARE(grid.ColCount(), 49);
        QVERIFY(grid.CellRect(1, 1).isEmpty());
        QCOMPARE(grid.CellRect(2, 1).left(), 72);
        QVERIFY(!grid.CellRect(48, 1).isEmpty());  // the whole pane in view
        QCOMPARE(grid.TwinCol(), 50);
        QVERIFY(!grid.SelectCell(50, 1));
        grid.SetCurrentCell(48, 1);
        Press(Qt::Key_Right);
        QCOMPARE(Current(), QPoint(2, 2));
    }

    // Each row starts at a cell, presses keys and names the cell reached. Columns follow from the
    // byte's place in its row: the high digit is at 2 + 3 * n and the low digit at 3 + 3 * n. With
    // 12 bytes the last digit is therefore at 3 + 3 * 11 = 36.
    void moves_data() {
        QTest::addColumn<int>("bytes");
        QTest::addColumn<QPoint>("start");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QPoint>("end");
        using K = QList<int>;
        QTest::newRow("right: high to low digit") << 12 << QPoint(2, 1) << K{Qt::Key_Right} << QPoint(3, 1);
        QTest::newRow("right: over the spacer") << 12 << QPoint(3, 1) << K{Qt::Key_Right} << QPoint(5, 1);
        QTest::newRow("right: wraps at the row end") << 32 << QPoint(48, 1) << K{Qt::Key_Right} << QPoint(2, 2);
        QTest::newRow("right: stops at the last byte") << 12 << QPoint(36, 1) << K{Qt::Key_Right} << QPoint(36, 1);
        QTest::newRow("right: no row to wrap to") << 16 << QPoint(48, 1) << K{Qt::Key_Right} << QPoint(48, 1);
        QTest::newRow("left: nothing before byte 0") << 12 << QPoint(2, 1) << K{Qt::Key_Left} << QPoint(2, 1);
        QTest::newRow("left: over the spacer") << 12 << QPoint(5, 1) << K{Qt::Key_Left} << QPoint(3, 1);
        QTest::newRow("left: wraps to the row before") << 32 << QPoint(2, 2) << K{Qt::Key_Left} << QPoint(48, 1);
        QTest::newRow("left: wraps from a short last row") << 17 << QPoint(2, 2) << K{Qt::Key_Left} << QPoint(48, 1);
        QTest::newRow("up: nothing above the first row") << 32 << QPoint(5, 1) << K{Qt::Key_Up} << QPoint(5, 1);
        QTest::newRow("up") << 32 << QPoint(5, 2) << K{Qt::Key_Up} << QPoint(5, 1);
        // Column 5 of row 2 would be byte 17, which 17 bytes do not have, so Down stays where it
        // is and does not slide to a nearby column.
        QTest::newRow("down: column the last row lacks") << 17 << QPoint(5, 1) << K{Qt::Key_Down} << QPoint(5, 1);
        QTest::newRow("down") << 17 << QPoint(3, 1) << K{Qt::Key_Down} << QPoint(3, 2);
        QTest::newRow("end of a short row") << 12 << QPoint(2, 1) << K{Qt::Key_End} << QPoint(36, 1);
        // 516 is 32 * 16 + 4, so row 33 holds bytes 512 to 515 and its last digit is at 3 + 3 * 3
        // = 12.
        QTest::newRow("end of the last row of 516") << 516 << QPoint(2, 33) << K{Qt::Key_End} << QPoint(12, 33);
        QTest::newRow("home") << 32 << QPoint(36, 2) << K{Qt::Key_Home} << QPoint(2, 2);
        // Unlike Down, a page move settles for the last row that has the column. Column 44 is the
        // sixteen-byte row's fifteenth byte; row 33 has four bytes, so the move ends in row 32.
        QTest::newRow("page down near the end") << 516 << QPoint(44, 30) << K{Qt::Key_PageDown} << QPoint(44, 32);
        QTest::newRow("page down, then up") << 516 << QPoint(5, 1) << K{Qt::Key_PageDown, Qt::Key_PageUp}
                                            << QPoint(5, 1);
        QTest::newRow("page up near the start") << 516 << QPoint(5, 3) << K{Qt::Key_PageUp} << QPoint(5, 1);
        // 20 bytes put four in row 2, which are columns 50 to 53 of the character pane. Arrow keys
        // stay within the pane they start in.
        QTest::newRow("chars: right wraps") << 20 << QPoint(65, 1) << K{Qt::Key_Right} << QPoint(50, 2);
        QTest::newRow("chars: left wraps from a short row") << 20 << QPoint(50, 2) << K{Qt::Key_Left}
                                                            << QPoint(65, 1);
        QTest::newRow("chars: nothing before byte 0") << 20 << QPoint(50, 1) << K{Qt::Key_Left} << QPoint(50, 1);
        QTest::newRow("chars: end") << 20 << QPoint(50, 2) << K{Qt::Key_End} << QPoint(53, 2);
        QTest::newRow("chars: home") << 20 << QPoint(60, 1) << K{Qt::Key_Home} << QPoint(50, 1);
    }
    void moves() {
        QFETCH(int, bytes);
        QFETCH(QPoint, start);
        QFETCH(QList<int>, keys);
        QFETCH(QPoint, end);
        THexGridEditor& grid = MakeGrid(bytes);
        // Must succeed, since a mistyped start cell would be refused and the keys would then run
        // from (2, 1).
        QVERIFY(grid.SetCurrentCell(start.x(), start.y()));
        for (int key : keys) Press(key);
        QCOMPARE(Current(), end);
        QVERIFY(!grid.CellRect(end.x(), end.y()).isEmpty());  // scrolled into view
        // Moves that change nothing are still the grid's own: an arrow key at the edge of the data
        // is accepted and does not travel on to the window.
        QVERIFY(keysSeenByParent_.isEmpty());
    }

    // Arrow keys from the keypad carry KeypadModifier. They must work like the others, although
    // the same modifier makes a digit key write nothing in digitKeys.
    void keypadArrowsMove() {
        MakeGrid(32);
        Press(Qt::Key_Down, Qt::KeypadModifier);
        Press(Qt::Key_Right, Qt::KeypadModifier);
        QCOMPARE(Current(), QPoint(3, 2));
    }

    void pageMovesByTheVisibleRows() {
        THexGridEditor& grid = MakeGrid(516, true);
        const int page = grid.VisibleRowCount();
        // The page has to be smaller than the data for the first press to land on 1 + page; with a
        // page of 33 or more the move would be cut short and the comparison below would test
        // something else.
        QVERIFY(page > 2 && page < 33);
        Press(Qt::Key_PageDown);
        QCOMPARE(Current(), QPoint(2, 1 + page));
        QVERIFY(!grid.CellRect(2, 1 + page).isEmpty());
        // Two more pages run past the data and are held at row 33, where column 2 is the high
        // digit of byte 512. The scroll bar has to reach its end along with the current cell.
        Press(Qt::Key_PageDown);
        Press(Qt::Key_PageDown);
        QCOMPARE(Current(), QPoint(2, 33));
        QCOMPARE(grid.verticalScrollBar()->value(), grid.verticalScrollBar()->maximum());
    }

    // A digit replaces one half of the byte and moves on to the next digit. Typing 7 on the high
    // digit of 0x03 gives 0x73, typing C on the low one gives 0x0C. Rows that write nothing expect
    // the byte and the cell unchanged.
    void digitKeys_data() {
        QTest::addColumn<int>("bytes");
        QTest::addColumn<QPoint>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("value");
        QTest::addColumn<QPoint>("end");
        const int none = Qt::NoModifier;
        // Byte 0 is 0x03, byte 1 0x0A, byte 11 0x50.
        QTest::newRow("high digit") << 12 << QPoint(2, 1) << int(Qt::Key_7) << none << 0 << 0x73 << QPoint(3, 1);
        QTest::newRow("low digit") << 12 << QPoint(3, 1) << int(Qt::Key_C) << none << 0 << 0x0C << QPoint(5, 1);
        QTest::newRow("shift writes") << 12 << QPoint(5, 1) << int(Qt::Key_F) << int(Qt::ShiftModifier) << 1 << 0xFA
                                      << QPoint(6, 1);
        QTest::newRow("shift with a digit") << 12 << QPoint(5, 1) << int(Qt::Key_1) << int(Qt::ShiftModifier) << 1
                                            << 0x1A << QPoint(6, 1);
        QTest::newRow("ctrl writes nothing") << 12 << QPoint(2, 1) << int(Qt::Key_5) << int(Qt::ControlModifier) << 0
                                             << 0x03 << QPoint(2, 1);
        QTest::newRow("alt writes nothing") << 12 << QPoint(2, 1) << int(Qt::Key_5) << int(Qt::AltModifier) << 0
                                            << 0x03 << QPoint(2, 1);
        QTest::newRow("ctrl+shift writes nothing") << 12 << QPoint(2, 1) << int(Qt::Key_A)
                                                   << int(Qt::ControlModifier | Qt::ShiftModifier) << 0 << 0x03
                                                   << QPoint(2, 1);
        QTest::newRow("keypad digit writes nothing") << 12 << QPoint(2, 1) << int(Qt::Key_5)
                                                     << int(Qt::KeypadModifier) << 0 << 0x03 << QPoint(2, 1);
        QTest::newRow("G is no digit") << 12 << QPoint(2, 1) << int(Qt::Key_G) << none << 0 << 0x03 << QPoint(2, 1);
        QTest::newRow("last digit of the data stays") << 12 << QPoint(36, 1) << int(Qt::Key_E) << none << 11 << 0x5E
                                                      << QPoint(36, 1);
        // Byte 15 is 15 * 7 + 3 = 108, or 0x6C. A 0 on its low digit gives 0x60, and the current
        // cell goes on to the first digit of row 2.
        QTest::newRow("row end moves to the next row") << 32 << QPoint(48, 1) << int(Qt::Key_0) << none << 15 << 0x60
                                                       << QPoint(2, 2);
        QTest::newRow("character pane takes characters") << 20 << QPoint(51, 1) << int(Qt::Key_Z) << none << 1
                                                         << int('z') << QPoint(52, 1);
    }
    void digitKeys() {
        QFETCH(int, bytes);
        QFETCH(QPoint, start);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, index);
        QFETCH(int, value);
        QFETCH(QPoint, end);
        THexGridEditor& grid = MakeGrid(bytes);
        QSignalSpy edited(&grid, &THexGridEditor::ByteEdited);
        grid.SetCurrentCell(start.x(), start.y());
        // Key_Z marks the row for the character pane, whose expected value is the small letter. It
        // is typed as the character 'z', while the other rows send a key code with its modifiers.
        if (key == Qt::Key_Z)
            QTest::keyClick(grid_, 'z');
        else
            Press(key, Qt::KeyboardModifiers(modifiers));
        QByteArray expected = Bytes(bytes);
        expected[index] = static_cast<char>(value);
        QCOMPARE(grid.Data(), expected);
        QCOMPARE(Current(), end);
        // Works as a test for "the grid used the key" because every writing row in the table
        // changes its byte. A new row that types the digit already there would send no signal and
        // yet be used up by the grid, and would fail the checks below.
        const bool written = expected != Bytes(bytes);
        QCOMPARE(edited.count(), written ? 1 : 0);
        if (written) {
            QCOMPARE(edited.first().at(0).toInt(), index);
            // The signal carries the index and the value from before the edit. The cast to
            // unsigned char matters for bytes from 0x80 up, which would otherwise compare as
            // negative numbers.
            QCOMPARE(edited.first().at(1).toInt(), static_cast<unsigned char>(Bytes(bytes).at(index)));
        }
        // A key the grid does not use goes on to the window.
        QCOMPARE(keysSeenByParent_.size(), written ? 0 : 1);
    }

    // The first three bytes are 03, 0A and 11, and six digits replace them with 0A, CA and FE. The
    // cell then rests on the high digit of byte 3, column 2 + 3 * 3 = 11.
    void typingAByteSequence() {
        THexGridEditor& grid = MakeGrid(12);
        QSignalSpy edited(&grid, &THexGridEditor::ByteEdited);
        QTest::keyClicks(grid_, "0ACAFE");
        QCOMPARE(grid.Data().left(3), QByteArray("\x0A\xCA\xFE"));
        QCOMPARE(Current(), QPoint(11, 1));
        // The second A changes nothing either, as the low digit of 0x0A was already A. Six keys
        // therefore give four signals.
        QCOMPARE(edited.count(), 4);  // the leading 0 left byte 0x03 as it was
        // Steps back over the spacer in column 10 to the low digit of byte 2, which holds E.
        Press(Qt::Key_Left);
        QTest::keyClicks(grid_, "E");  // the same value again: nothing to report
        QCOMPARE(edited.count(), 4);
    }

    // Combinations and editing keys that the grid has no use for must arrive at the window in
    // order and with their modifiers, so that the surrounding dialog can act on them. None of them
    // may move the cell or touch the data on the way.
    void keysTheGridLeavesReachTheWindow() {
        THexGridEditor& grid = MakeGrid(12);
        grid.SetCurrentCell(5, 1);
        const QList<QKeyCombination> leftAlone = {
            QKeyCombination(Qt::ControlModifier, Qt::Key_C), QKeyCombination(Qt::ControlModifier, Qt::Key_V),
            QKeyCombination(Qt::AltModifier, Qt::Key_Right), QKeyCombination(Qt::ControlModifier, Qt::Key_End),
            QKeyCombination(Qt::Key_Return), QKeyCombination(Qt::Key_Escape), QKeyCombination(Qt::Key_Delete),
            QKeyCombination(Qt::Key_Backspace)};
        for (const QKeyCombination& combination : leftAlone) Press(combination.key(), combination.keyboardModifiers());
        QCOMPARE(keysSeenByParent_, leftAlone);
        QCOMPARE(Current(), QPoint(5, 1));
        QCOMPARE(grid.Data(), Bytes(12));
    }

    // A new grid keeps Tab to itself. Setting options that leave out goTabs gives the key back to
    // Qt's focus chain, where next_ follows the grid.
    void tabStaysOnlyWithGoTabs() {
        THexGridEditor& grid = MakeGrid(12);
        Press(Qt::Key_Tab);
        QVERIFY(grid.hasFocus());
        grid.SetOptions(THexGridEditor::goHorzLine);
        Press(Qt::Key_Tab);
        QVERIFY(next_->hasFocus());
    }

    void clickAndDragSelectCells() {
        THexGridEditor& grid = MakeGrid(516, true);
        // Takes the focus away first, so that the check after the click proves that the click
        // brought it back.
        next_->setFocus();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(9, 3));
        QCOMPARE(Current(), QPoint(9, 3));
        QVERIFY(grid.hasFocus());

        // Cells without a byte are never taken.
        grid.SetTopRow(33);
        // The requested top row is limited so that the last row sits at the bottom of the view:
        // the top becomes 33 - visible + 1.
        QCOMPARE(grid.TopRow(), 33 - grid.VisibleRowCount() + 1);
        // In turn a spacer, the heading, an offset, and a digit past the end: column 20 in row 33
        // would be byte 512 + 6 = 518, while the last byte is 515. The check that each cell is in
        // view makes sure that the click really lands on it.
        for (const QPoint& cell : {QPoint(10, 30), QPoint(9, 0), QPoint(0, 30), QPoint(20, 33)}) {
            QVERIFY(!grid.CellRect(cell.x(), cell.y()).isEmpty());
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(cell.x(), cell.y()));
            QCOMPARE(Current(), QPoint(9, 3));
        }
        QTest::mouseClick(grid.viewport(), Qt::RightButton, Qt::NoModifier, CellCentre(2, 30));
        QCOMPARE(Current(), QPoint(9, 3));
        // Brings row 1 back into view, since the drag below finds its points through CellRect.
        grid.SetTopRow(1);

        QVERIFY(!grid.HasSelection());  // a click selects no bytes

        // A drag selects from the byte where the button went down.
        QTest::mousePress(grid.viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(2, 1));
        MouseTo(CellCentre(2, 1) + QPoint(1, 1), Qt::LeftButton);  // a tremble within the cell
        QVERIFY(!grid.HasSelection());
        MouseTo(CellCentre(6, 2), Qt::LeftButton);
        QCOMPARE(Current(), QPoint(6, 2));
        // Column 6 is the low digit of the second byte, so row 2 gives 16 + 1 = 17. The anchor
        // stays at byte 0, where the button went down.
        QCOMPARE(Selection(), QPoint(0, 17));
        MouseTo(CellCentre(7, 2), Qt::LeftButton);  // over a spacer: stays
        QCOMPARE(Current(), QPoint(6, 2));
        MouseTo(CellCentre(45, 5), Qt::LeftButton);
        QCOMPARE(Current(), QPoint(45, 5));
        // Column 45 is the low digit of byte 14 in its row, and row 5 starts at 64: 64 + 14 = 78.
        QCOMPARE(Selection(), QPoint(0, 78));
        QTest::mouseRelease(grid.viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(45, 5));
        MouseTo(CellCentre(2, 6), Qt::NoButton);  // moving without the button does nothing
        QCOMPARE(Current(), QPoint(45, 5));
        QCOMPARE(Selection(), QPoint(0, 78));

        // A click drops the selection; Shift+click selects from the current byte.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(9, 3));
        QVERIFY(!grid.HasSelection());
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ShiftModifier, CellCentre(3, 2));
        QCOMPARE(Current(), QPoint(3, 2));
        // The click before left byte 34 current (row 3, column 9), and column 3 in row 2 is byte
        // 16. The selection is given in rising order although it was made backwards.
        QCOMPARE(Selection(), QPoint(16, 34));
        QCOMPARE(grid.Data(), Bytes(516));
    }

    // Shift with a move selects whole bytes from the one where the selection began to the current
    // one, both included. Three steps right from column 8 pass 9, 11 and 12, that is from byte 2
    // into byte 3, and select (2, 3).
    void keysSelect_data() {
        QTest::addColumn<int>("bytes");
        QTest::addColumn<QPoint>("start");
        QTest::addColumn<QList<QKeyCombination>>("keys");
        QTest::addColumn<QPoint>("selection");  // first and last byte, or (-1, -1)
        QTest::addColumn<QPoint>("end");
        const auto shift = [](Qt::Key key) { return QKeyCombination(Qt::ShiftModifier, key); };
        const QKeyCombination right = shift(Qt::Key_Right);
        const QPoint none(-1, -1);
        using K = QList<QKeyCombination>;
        // Column 8 is the high digit of byte 2.
        QTest::newRow("within a byte: that byte") << 12 << QPoint(8, 1) << K{right} << QPoint(2, 2) << QPoint(9, 1);
        QTest::newRow("over the next bytes") << 12 << QPoint(8, 1) << K{right, right, right} << QPoint(2, 3)
                                             << QPoint(12, 1);
        QTest::newRow("backwards") << 12 << QPoint(11, 1) << K{shift(Qt::Key_Left), shift(Qt::Key_Left)}
                                   << QPoint(2, 3) << QPoint(8, 1);
        QTest::newRow("a row down") << 32 << QPoint(5, 1) << K{shift(Qt::Key_Down)} << QPoint(1, 17) << QPoint(5, 2);
        QTest::newRow("to the row's end") << 32 << QPoint(2, 1) << K{shift(Qt::Key_End)} << QPoint(0, 15)
                                          << QPoint(48, 1);
        QTest::newRow("a page down") << 516 << QPoint(2, 1) << K{shift(Qt::Key_PageDown), shift(Qt::Key_PageDown),
                                                                 shift(Qt::Key_PageDown)}
                                     << QPoint(0, 512) << QPoint(2, 33);
        QTest::newRow("a move without Shift drops it") << 12 << QPoint(8, 1) << K{right, right, Qt::Key_Right}
                                                       << none << QPoint(12, 1);
        // Right and Left with Shift return to column 2 with byte 0 still selected. The plain Left
        // then has nowhere to go, and drops the selection all the same.
        QTest::newRow("so does a move that is refused") << 12 << QPoint(2, 1)
                                                        << K{right, shift(Qt::Key_Left), Qt::Key_Left} << none
                                                        << QPoint(2, 1);
        QTest::newRow("a refused Shift move starts none") << 12 << QPoint(2, 1) << K{shift(Qt::Key_Up)} << none
                                                          << QPoint(2, 1);
        // After two steps the current cell is column 11, the high digit of byte 3. The 7 is
        // written there, not over the selected range, and the cell moves on to 12.
        QTest::newRow("typing drops it") << 12 << QPoint(8, 1) << K{right, right, Qt::Key_7} << none
                                         << QPoint(12, 1);
    }
    void keysSelect() {
        QFETCH(int, bytes);
        QFETCH(QPoint, start);
        QFETCH(QList<QKeyCombination>, keys);
        QFETCH(QPoint, selection);
        QFETCH(QPoint, end);
        THexGridEditor& grid = MakeGrid(bytes, true);
        QVERIFY(grid.SetCurrentCell(start.x(), start.y()));
        for (const QKeyCombination& key : keys) Press(key.key(), key.keyboardModifiers());
        QCOMPARE(Selection(), selection);
        QCOMPARE(grid.HasSelection(), selection.x() >= 0);
        QCOMPARE(Current(), end);
        QVERIFY(keysSeenByParent_.isEmpty());
    }

    // Selected bytes and the spacers between them are drawn on the selection
    // colour; changed bytes in the changed colour until they hold the bytes
    // last set again.
    void selectedAndChangedBytesAreDrawnApart() {
        THexGridEditor& grid = MakeGrid(32, true);
        const QColor selection(160, 200, 255);
        grid.SetSelectionColor(selection);
        grid.SetChangedDataColor(QColor(255, 0, 0));
        grid.SetSelection(14, 17);
        QCOMPARE(Selection(), QPoint(14, 17));
        QCOMPARE(Current(), QPoint(2 + 3 * 1, 2));  // the high digit of byte 17
        next_->setFocus();  // the caret stays lit without the focus: keep it off the cells looked at
        QImage shot = Shot();
        // Looks at the cell's top left pixel, which shows the background beside the digit. The
        // lambda holds shot by reference, as hasRed does, so both follow when shot is taken again.
        const auto background = [&](int col, int row) { return shot.pixelColor(grid.CellRect(col, row).topLeft()); };
        QCOMPARE(background(44, 1), selection);  // high digit of byte 14
        QCOMPARE(background(46, 1), selection);  // the spacer between bytes 14 and 15
        QCOMPARE(background(3, 2), selection);   // low digit of byte 16
        QCOMPARE(background(6, 2), selection);   // low digit of byte 17, beside the caret
        QCOMPARE(background(41, 1), kWhite);     // byte 13
        // The selection colours the spacers between its bytes but ends with the last digit, so
        // this spacer has the control's own colour.
        QCOMPARE(background(7, 2), grid.Color());  // the spacer after byte 17

        const auto hasRed = [&](int col, int row) {
            const QRect cell = grid.CellRect(col, row);
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                for (int x = cell.left(); x <= cell.right(); ++x) {
                    const QColor c = shot.pixelColor(x, y);
                    // Smoothed glyph edges mix the text colour with the background, so a clear
                    // lean towards red is enough and an exact match is not asked for.
                    if (c.red() > 150 && c.green() < 90 && c.blue() < 90) return true;
                }
            return false;
        };
        // Byte 3 has its digits in columns 11 and 12, and column 14 is the first digit of byte 4,
        // which must stay in its normal colour. Both digits change here, from 0x18 to 0x99.
        grid.OverwriteData(3, QByteArray("\x99", 1));
        shot = Shot();
        QVERIFY(grid.IsByteChanged(3));
        QVERIFY(hasRed(11, 1) && hasRed(12, 1));
        QVERIFY(!hasRed(14, 1));
        // Puts 0x18 back. The mark depends on comparing the byte with the data last set, not on
        // whether it was ever written, so it goes out again.
        grid.OverwriteData(3, Bytes(32).mid(3, 1));
        shot = Shot();
        QVERIFY(!grid.IsByteChanged(3));
        QVERIFY(!hasRed(11, 1));

        grid.OverwriteData(5, QByteArray("\x99", 1));
        // Passes the grid its own current bytes. The content stays the same, but it becomes the
        // new reference, and the selection is dropped too.
        grid.SetData(grid.Data());  // new data: its bytes are the ones to compare with
        QVERIFY(!grid.IsByteChanged(5));
        QVERIFY(!grid.HasSelection());
    }

    // Whatever arrives, the data keeps its length and the current cell holds a byte.
    void lengthSurvivesAStormOfInput_data() {
        QTest::addColumn<int>("bytes");
        QTest::addColumn<bool>("dialog");
        QTest::newRow("12, dialog") << 12 << true;
        QTest::newRow("17, full grid") << 17 << false;
        QTest::newRow("516, dialog") << 516 << true;
        QTest::newRow("516, full grid") << 516 << false;
    }
    void lengthSurvivesAStormOfInput() {
        QFETCH(int, bytes);
        QFETCH(bool, dialog);
        THexGridEditor& grid = MakeGrid(bytes, dialog);
        // Mixes digits that write, a letter that does not, moves, and editing keys such as Delete
        // and Insert that could change the length in an ordinary text field.
        const int keys[] = {Qt::Key_0,      Qt::Key_9,        Qt::Key_A,     Qt::Key_F,    Qt::Key_X,
                            Qt::Key_Left,   Qt::Key_Right,    Qt::Key_Up,    Qt::Key_Down, Qt::Key_Home,
                            Qt::Key_End,    Qt::Key_PageUp,   Qt::Key_PageDown, Qt::Key_Tab, Qt::Key_Backspace,
                            Qt::Key_Delete, Qt::Key_Insert,   Qt::Key_Return, Qt::Key_Space};
        // NoModifier stands twice to give plain keys two chances in five, as digits with Ctrl or
        // Alt write nothing.
        const Qt::KeyboardModifiers modifiers[] = {Qt::NoModifier, Qt::NoModifier, Qt::ShiftModifier,
                                                   Qt::ControlModifier, Qt::AltModifier};
        // The seed depends on the byte count alone, so a run that fails can be repeated with the
        // same random numbers.
        QRandomGenerator random(20240611u + bytes);
        for (int step = 0; step < 3000; ++step) {
            if (random.bounded(10) == 0) {
                const QPoint point(random.bounded(grid.viewport()->width()), random.bounded(grid.viewport()->height()));
                QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, point);
            } else {
                Press(keys[random.bounded(int(std::size(keys)))], modifiers[random.bounded(int(std::size(modifiers)))]);
            }
            // Tab can hand the focus to next_ in the dialog's set-up, whose options leave out
            // goTabs. Taking it back lets each step begin with a focused grid.
            grid.setFocus();
            QCOMPARE(grid.Data().size(), bytes);
            // The current cell must pass the same test that a new one would, which rules out
            // spacers, offsets, the heading and cells past the end.
            QVERIFY(grid.SelectCell(grid.Col(), grid.Row()));
        }
        QVERIFY(grid.Data() != Bytes(bytes));  // the storm did type
    }

    void overwriteKeepsTheLength() {
        THexGridEditor& grid = MakeGrid(12);
        QSignalSpy edited(&grid, &THexGridEditor::ByteEdited);
        grid.SetCurrentCell(9, 1);
        // Four bytes offered at index 10 of 12: the first two fit, the other two are dropped and
        // do not lengthen the data.
        grid.OverwriteData(10, QByteArray("\x11\x22\x33\x44", 4));
        QByteArray expected = Bytes(12);
        expected[10] = '\x11';
        expected[11] = '\x22';
        QCOMPARE(grid.Data(), expected);
        grid.OverwriteData(0, QByteArray(30, '\0'));
        QCOMPARE(grid.Data(), QByteArray(12, '\0'));
        QCOMPARE(Current(), QPoint(9, 1));
        // ByteEdited reports typing by the user. A change made through OverwriteData sends
        // nothing, and it leaves the current cell alone as well.
        QCOMPARE(edited.count(), 0);
    }

    void newDataLeavesNoCurrentCellPastTheEnd() {
        THexGridEditor& grid = MakeGrid(516);
        grid.SetCurrentCell(44, 30);
        grid.SetData(Bytes(12));
        // Cell (44, 30) stood for byte 29 * 16 + 14 = 478, which 12 bytes do not have, so the grid
        // falls back to its first digit.
        QCOMPARE(Current(), QPoint(2, 1));
        grid.SetCurrentCell(36, 1);
        grid.SetData(Bytes(516));
        QCOMPARE(Current(), QPoint(36, 1));  // still holds a byte: kept
    }

    // With no bytes there is no valid current cell, and every handler has to cope with that:
    // typing, moving, clicking and painting. The point (100, 5) lies in the heading, the only row
    // left.
    void emptyDataTakesNoInput() {
        THexGridEditor& grid = MakeGrid(0);
        QCOMPARE(grid.RowCount(), 1);
        QTest::keyClicks(grid_, "12AB");
        for (int key : {Qt::Key_Right, Qt::Key_Left, Qt::Key_Down, Qt::Key_End, Qt::Key_PageDown})
            Press(key);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 5));
        QVERIFY(grid.Data().isEmpty());
        QVERIFY(!Shot().isNull());
    }

    void offsetTexts() {
        // 496 is 31 * 16, or 0x1F0. Both forms are padded with zeros to eight digits, and the
        // decimal one ends in a d.
        QCOMPARE(hexgrid::HexOffsetText(496), QStringLiteral("000001F0"));
        QCOMPARE(hexgrid::DecOffsetText(496), QStringLiteral("00000496d"));
        QCOMPARE(hexgrid::HexOffsetText(0), QStringLiteral("00000000"));
    }

    // Headings show a position only while the current row holds that byte;
    // digit cells past the end are plain in the control's colour.
    void headingsOfAShortRow() {
        THexGridEditor& grid = MakeGrid(20, true);
        auto headingBlank = [&](int position) {
            // The low digit column of that position is the one looked at for the heading's text. A
            // new picture is taken on each call, so the answer follows the current row.
            const int col = 3 + 3 * position;
            return IsPlain(Shot(), grid.CellRect(col, 0), grid.HexHeadingColor());
        };
        QVERIFY(!headingBlank(3));
        QVERIFY(!headingBlank(15));
        // Row 2 has four bytes, at positions 0 to 3. Position 3 keeps its heading, and those from
        // 4 on go blank.
        grid.SetCurrentCell(2, 2);  // the row of bytes 16..19
        QVERIFY(!headingBlank(3));
        QVERIFY(headingBlank(4));
        QVERIFY(headingBlank(15));
        QVERIFY(IsPlain(Shot(), grid.CellRect(14, 2), grid.Color()));  // high digit of byte 20
    }

    void caretInvertsTheCurrentCellAndKeepsItsSize() {
        THexGridEditor& grid = MakeGrid(20);
        next_->setFocus();  // without the focus the caret does not blink
        // The caret may not exist yet before the first painting; if it does, it already has the
        // size of a digit cell. The Shot below forces a painting, after which the size is certain.
        QVERIFY(!grid.HasCaret() || grid.CaretSize() == QSize(9, 13));
        Shot();
        QCOMPARE(grid.CaretSize(), QSize(9, 13));
        grid.SetHexColor(kWhite);
        grid.SetCurrentCell(5, 1);
        QImage shot = Shot();
        const QRect current = grid.CellRect(5, 1);
        QCOMPARE(shot.pixelColor(current.topLeft()), QColor(0, 0, 0));  // white inverted
        QCOMPARE(shot.pixelColor(grid.CellRect(8, 1).topLeft()), kWhite);

        grid.SetCurrentCell(51, 1);  // a wider cell: the caret keeps its size
        Shot();
        QCOMPARE(grid.CaretSize(), QSize(9, 13));
        // Dropping the caret is what lets its size change: the next painting makes a new one from
        // the current cell, now a character cell 10 pixels wide.
        grid.ReleaseCaret();
        QVERIFY(!grid.HasCaret());
        Shot();
        QCOMPARE(grid.CaretSize(), QSize(10, 13));
    }

    void caretBlinksWhileFocused() {
        THexGridEditor& grid = MakeGrid(12, true);
        QVERIFY(grid.hasFocus());
        const QPoint corner = grid.CellRect(2, 1).topLeft();
        // The cell is white, so black in its corner means that the caret is inverting it at that
        // moment.
        auto lit = [&] { return Shot().pixelColor(corner) == QColor(0, 0, 0); };
        QVERIFY(lit());
        // Runs the event loop until the blink timer has put the caret out, for at most three
        // seconds. The key is then pressed in the dark phase, so a lit cell right after it shows
        // that the move restarted the blinking.
        QTRY_VERIFY_WITH_TIMEOUT(!lit(), 3000);
        Press(Qt::Key_Right);  // a move lights the caret at once in its new place
        QCOMPARE(Shot().pixelColor(grid.CellRect(3, 1).topLeft()), QColor(0, 0, 0));
    }

    void twinCellHasADottedFrame() {
        // Wide enough for both panes at once: 72 + 72 + 48 * 9 + 16 * 10 = 736 pixels. At the
        // usual 505 the character cells would be out of view and have no pixels to check.
        THexGridEditor& grid = MakeGrid(20, false, QSize(760, 200));
        grid.SetCurrentCell(5, 1);
        // The twin is the same byte in the other pane. Byte 1 is column 5 and 51; from the
        // character side, column 52 is byte 2, whose twin is the high digit in column 8.
        QCOMPARE(grid.TwinCol(), 51);
        QImage shot = Shot();
        const QColor text = grid.viewport()->palette().color(QPalette::Text);
        // The dotted frame starts with a dot in the corner, drawn in the text colour.
        QCOMPARE(shot.pixelColor(grid.CellRect(51, 1).topLeft()), text);
        QCOMPARE(shot.pixelColor(grid.CellRect(50, 1).topLeft()), grid.AscColor());
        grid.SetCurrentCell(52, 1);
        QCOMPARE(grid.TwinCol(), 8);
        shot = Shot();
        QCOMPARE(shot.pixelColor(grid.CellRect(8, 1).topLeft()), text);
    }

    // The key itself decides first. Only when it is not a Latin letter or a digit does the
    // physical key count: the scan code on X11 and Wayland, the virtual key on Windows.
    void hexDigitOfKey_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<uint>("scanCode");
        QTest::addColumn<uint>("virtualKey");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<int>("digit");
        const QString xcb = QStringLiteral("xcb");
        QTest::newRow("digit") << int(Qt::Key_7) << 0 << 0u << 0u << xcb << 7;
        QTest::newRow("letter") << int(Qt::Key_D) << 0 << 0u << 0u << xcb << 13;
        QTest::newRow("shifted 1 on X11") << int(Qt::Key_Exclam) << int(Qt::ShiftModifier) << 10u << 0u << xcb << 1;
        QTest::newRow("Cyrillic ef on the A key") << 0x0424 << 0 << 38u << 0u << xcb << 10;
        QTest::newRow("Cyrillic on Wayland") << 0x0421 << 0 << 54u << 0u << QStringLiteral("wayland") << 12;
        // Q is a Latin letter, so it is taken at its word and is no digit, even though its scan
        // code is that of the A key in the Cyrillic row above.
        QTest::newRow("Q on the A key (AZERTY)") << int(Qt::Key_Q) << 0 << 38u << 0u << xcb << -1;
        QTest::newRow("keypad") << int(Qt::Key_5) << int(Qt::KeypadModifier) << 84u << 0u << xcb << -1;
        // The scan code 10 would mean 1 on X11. The expected 9 comes from the virtual key 0x39,
        // which shows that Windows goes by that value.
        QTest::newRow("shifted 9 on Windows") << int(Qt::Key_ParenLeft) << int(Qt::ShiftModifier) << 10u << 0x39u
                                              << QStringLiteral("windows") << 9;
        QTest::newRow("Windows letter key") << 0x0412 << 0 << 0u << 0x42u << QStringLiteral("windows") << 11;
        // Both codes would give 1 on a platform that knows them. On any other name neither is
        // used, so a changed symbol gives no digit.
        QTest::newRow("other platform") << int(Qt::Key_Exclam) << 0 << 10u << 0x31u << QStringLiteral("offscreen")
                                        << -1;
    }
    void hexDigitOfKey() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(uint, scanCode);
        QFETCH(uint, virtualKey);
        QFETCH(QString, platform);
        QFETCH(int, digit);
        QCOMPARE(HexDigitForKey(key, Qt::KeyboardModifiers(modifiers), scanCode, virtualKey, platform), digit);
    }

    // Pictures to look at, written only when TEMBREL_SHOTS_DIR names a folder.
    void shots() {
        const QString folder = qEnvironmentVariable("TEMBREL_SHOTS_DIR");
        if (folder.isEmpty()) QSKIP("TEMBREL_SHOTS_DIR is not set");
        MakeGrid(12, true);
        // The grab takes in the whole window with the line edit, unlike Shot. Saving fails when
        // the folder does not exist, and the test fails with it.
        QVERIFY(window_->grab().save(folder + QStringLiteral("/hexgrid-dialog-12.png")));
        MakeGrid(516, true);
        // Shows a selection with two changed bytes inside it, so that both colours can be judged
        // together.
        grid_->SetSelection(20, 37);
        grid_->OverwriteData(30, QByteArray("\xC0\xDE", 2));
        QVERIFY(window_->grab().save(folder + QStringLiteral("/hexgrid-dialog-516.png")));
        MakeGrid(516, false, QSize(760, 300));
        // Column 54 in row 2 is byte 16 + 4 = 20 in the character pane, the first byte of the
        // range marked next.
        grid_->SetCurrentCell(54, 2);
        grid_->SetMarkedRange(20, 27);
        grid_->SetBookmark(3, 40);
        QVERIFY(window_->grab().save(folder + QStringLiteral("/hexgrid-default-516.png")));
    }
};

// The test class is declared in a source file, so the code that moc generates for its Q_OBJECT has
// to be included here, after the class.
TEMBREL_GUI_TEST_MAIN(TestHexGridEditor)
#include "test_hex_grid_editor.moc"
