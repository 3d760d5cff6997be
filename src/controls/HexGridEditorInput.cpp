// Input of THexGridEditor: the current cell, the moves, keys and mouse.
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <algorithm>

#include "HexGridAxis.h"
#include "HexGridCells.h"
#include "HexGridEditor.h"
#include "HexGridKeys.h"

namespace tembrel {

using hexgrid::ColumnKind;
using hexgrid::KindOfColumn;

// --- Current cell and moves ---

void THexGridEditor::SetCol(int col) { SetCurrentCell(col, row_); }
void THexGridEditor::SetRow(int row) { SetCurrentCell(col_, row); }

bool THexGridEditor::SetCurrentCell(int col, int row) {
    if (!SelectCell(col, row)) return false;
    const bool moved = col != col_ || row != row_;
    // A move that extends starts the selection at the byte it leaves; a
    // click that stays in its cell selects nothing.
    if (!extending_)
        anchor_ = -1;
    else if (moved && anchor_ < 0)
        anchor_ = CurrentIndex();
    col_ = col;
    row_ = row;
    ScrollIntoView(col, row);
    RestartBlink();
    viewport()->update();
    if (moved) emit CurrentCellChanged(col_, row_);
    return true;
}

// --- Selection ---

int THexGridEditor::SelectionStart() const { return HasSelection() ? std::min(anchor_, CurrentIndex()) : -1; }
int THexGridEditor::SelectionEnd() const { return HasSelection() ? std::max(anchor_, CurrentIndex()) : -1; }

bool THexGridEditor::IsSelected(int index) const {
    return HasSelection() && index >= SelectionStart() && index <= SelectionEnd();
}

void THexGridEditor::SetSelection(int first, int last) {
    const int size = static_cast<int>(data_.size());
    first = std::max(first, 0);
    last = std::min(last, size - 1);
    if (first > last) return;
    const QScopedValueRollback<bool> extend(extending_, true);
    anchor_ = first;
    const int position = last % kBytesPerRow;
    SetCurrentCell(hexgrid::HighDigitColumn(position), FixedRows() + last / kBytesPerRow);
}

void THexGridEditor::ClearSelection() {
    anchor_ = -1;
    viewport()->update();
}

void THexGridEditor::ScrollIntoView(int col, int row) {
    cols_->ScrollIntoView(col, viewport()->width());
    rows_->ScrollIntoView(row, viewport()->height());
    UpdateScrollBars();
}

// A move to the next or previous row checks that the whole target cell
// exists, so that a wrap from a short last row cannot land in the wrong
// column.
void THexGridEditor::MoveRight() {
    if (!SelectCell(col_, row_)) return;
    const bool hexPane = col_ < kFirstAscCol;
    const int lastCol = hexPane ? kLastHexDigitCol : kFullColCount - 1;
    if (col_ == lastCol) {
        SetCurrentCell(hexPane ? 2 : kFirstAscCol, row_ + 1);
        return;
    }
    int next = col_ + 1;
    if (hexPane && KindOfColumn(next) == ColumnKind::Spacer) ++next;
    SetCurrentCell(next, row_);
}

void THexGridEditor::MoveLeft() {
    const bool hexPane = col_ < kFirstAscCol;
    const int firstCol = hexPane ? 2 : kFirstAscCol;
    if (col_ == firstCol) {  // on byte 0 there is no previous row, and the move is refused
        SetCurrentCell(hexPane ? kLastHexDigitCol : kFullColCount - 1, row_ - 1);
        return;
    }
    int previous = col_ - 1;
    if (hexPane && KindOfColumn(previous) == ColumnKind::Spacer) --previous;
    SetCurrentCell(previous, row_);
}

void THexGridEditor::MoveUp() { SetCurrentCell(col_, row_ - 1); }
void THexGridEditor::MoveDown() { SetCurrentCell(col_, row_ + 1); }

void THexGridEditor::PageDown() {
    int target = row_ + std::max(VisibleRowCount(), 1);
    while (target > row_ && !SelectCell(col_, target)) --target;
    SetCurrentCell(col_, target);
}

void THexGridEditor::PageUp() {
    int target = row_ - std::max(VisibleRowCount(), 1);
    while (target < row_ && !SelectCell(col_, target)) ++target;
    SetCurrentCell(col_, target);
}

void THexGridEditor::MoveHome() { SetCurrentCell(col_ < kFirstAscCol ? 2 : kFirstAscCol, row_); }

void THexGridEditor::MoveEnd() {
    const int firstCol = col_ < kFirstAscCol ? 2 : kFirstAscCol;
    int col = col_ < kFirstAscCol ? kLastHexDigitCol : kFullColCount - 1;
    while (col > firstCol && !SelectCell(col, row_)) --col;
    SetCurrentCell(col, row_);
}

// --- Keys ---

bool THexGridEditor::event(QEvent* event) {
    // With goTabs the Tab key stays here (and does nothing) instead of moving the focus.
    if (event->type() == QEvent::KeyPress && options_.testFlag(goTabs)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void THexGridEditor::keyPressEvent(QKeyEvent* event) {
    event->setAccepted(KeyDown(*event));
}

bool THexGridEditor::KeyDown(const QKeyEvent& event) {
    using Move = void (THexGridEditor::*)();
    static const std::pair<int, Move> kNavigation[] = {
        {Qt::Key_PageUp, &THexGridEditor::PageUp}, {Qt::Key_PageDown, &THexGridEditor::PageDown},
        {Qt::Key_End, &THexGridEditor::MoveEnd},   {Qt::Key_Home, &THexGridEditor::MoveHome},
        {Qt::Key_Left, &THexGridEditor::MoveLeft}, {Qt::Key_Up, &THexGridEditor::MoveUp},
        {Qt::Key_Right, &THexGridEditor::MoveRight}, {Qt::Key_Down, &THexGridEditor::MoveDown},
    };
    const Qt::KeyboardModifiers modifiers =
        event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);

    if (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier) {
        for (const auto& [key, move] : kNavigation) {
            if (event.key() == key) {
                // With Shift the move extends the selection; without, even
                // a move that is refused drops it.
                const QScopedValueRollback<bool> extend(extending_, modifiers == Qt::ShiftModifier);
                if (!extending_) ClearSelection();
                (this->*move)();
                RestartBlink();
                return true;
            }
        }
    }
    if (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier) return false;
    if (!SelectCell(col_, row_)) return false;

    // Typing writes at the current cell and drops the selection.
    if (col_ < kFirstAscCol) {
        const int digit = HexDigitForKey(event);
        if (digit < 0) return false;
        ClearSelection();
        WriteDigit(digit);
    } else {
        // The character pane takes the characters it shows: one byte each.
        const QString text = event.text();
        if (text.size() != 1 || !text.at(0).isPrint() || text.at(0).unicode() > 0xFF) return false;
        ClearSelection();
        WriteByte(text.at(0).unicode());
    }
    MoveRight();
    RestartBlink();
    return true;
}

void THexGridEditor::WriteDigit(int digit) {
    const auto old = static_cast<unsigned char>(data_.at(CellToIndex(col_, row_)));
    const bool high = KindOfColumn(col_) == ColumnKind::HighDigit;
    WriteByte(high ? (old & 0x0F) | (digit << 4) : (old & 0xF0) | digit);
}

void THexGridEditor::WriteByte(int value) {
    const int index = CellToIndex(col_, row_);
    const char byte = static_cast<char>(value);
    const char previous = data_.at(index);
    if (previous == byte) return;
    data_[index] = byte;
    viewport()->update();
    emit ByteEdited(index, static_cast<unsigned char>(previous));
}

// --- Mouse ---

void THexGridEditor::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    setFocus(Qt::MouseFocusReason);
    selecting_ = true;
    SelectCellAt(event->position().toPoint(), event->modifiers().testFlag(Qt::ShiftModifier));
}

// A drag selects from the cell where the button went down.
void THexGridEditor::mouseMoveEvent(QMouseEvent* event) {
    if (selecting_ && (event->buttons() & Qt::LeftButton)) SelectCellAt(event->position().toPoint(), true);
}

void THexGridEditor::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) selecting_ = false;
}

void THexGridEditor::SelectCellAt(const QPoint& point, bool extend) {
    int col = 0;
    int row = 0;
    const QScopedValueRollback<bool> extending(extending_, extend);
    if (CellAt(point, col, row)) SetCurrentCell(col, row);
}

}  // namespace tembrel
