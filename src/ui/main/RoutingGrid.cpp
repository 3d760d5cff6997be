/*
 * Draws a grid of text cells and turns keys and clicks into moves of one current cell or into
 * requests to edit it. Keys and clicks both move through SetCurrentCell, which keeps the position
 * among the data cells and repaints what changed. Painting and hit testing share the same
 * geometry: a border, then steps of one cell plus one grid line. The texts lie row by row in one
 * vector, heading cells included.
 */
#include "ui/main/RoutingGrid.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <qdrawutil.h>

namespace tembrel {

TRoutingGrid::TRoutingGrid(int colCount, int rowCount, int colWidth, int rowHeight, QWidget* parent)
    : QWidget(parent),
      colCount_(colCount),
      rowCount_(rowCount),
      colWidth_(colWidth),
      rowHeight_(rowHeight),
      cells_(static_cast<std::size_t>(colCount * rowCount)) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    resize(sizeHint());
}

QSize TRoutingGrid::sizeHint() const {
    // Each cell brings one grid line with it: 4 columns of 78 pixels need 2 * 2 + 4 * 79 = 320.
    return {2 * BorderWidth + colCount_ * (colWidth_ + GridLineWidth),
            2 * BorderWidth + rowCount_ * (rowHeight_ + GridLineWidth)};
}

QString TRoutingGrid::Cell(int col, int row) const {
    // A position outside the grid reads as an empty text, and SetCell ignores it likewise.
    if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_) return {};
    return cells_[static_cast<std::size_t>(Index(col, row))];
}

void TRoutingGrid::SetCell(int col, int row, const QString& text) {
    if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_) return;
    QString& cell = cells_[static_cast<std::size_t>(Index(col, row))];
    if (cell == text) return;
    cell = text;
    update(CellRect(col, row));
}

void TRoutingGrid::SetCurrentCell(int col, int row) {
    // Clamping here lets callers overshoot: with 4 columns, Home in column 2 asks for 2 - 99 = -97
    // and gets 1, End asks for 101 and gets 3. Column 0 and row 0 hold headings and cannot become
    // current.
    col = qBound(1, col, colCount_ - 1);
    row = qBound(1, row, rowCount_ - 1);
    if (col == col_ && row == row_) return;
    // The old cell has to be marked for repainting before col_ and row_ change, or its highlight
    // would stay behind.
    update(CellRect(col_, row_));
    col_ = col;
    row_ = row;
    update(CellRect(col_, row_));
}

QRect TRoutingGrid::CellRect(int col, int row) const {
    return {BorderWidth + col * (colWidth_ + GridLineWidth), BorderWidth + row * (rowHeight_ + GridLineWidth),
            colWidth_, rowHeight_};
}

bool TRoutingGrid::CellAt(const QPoint& point, int& col, int& row) const {
    const int x = point.x() - BorderWidth;
    const int y = point.y() - BorderWidth;
    // Checked before dividing, because integer division rounds towards zero and would put a point
    // on the border into cell 0.
    if (x < 0 || y < 0) return false;
    // A grid line counts as part of the cell before it: with 78 pixel columns, x = 78 still gives
    // column 0 and x = 79 gives column 1.
    col = x / (colWidth_ + GridLineWidth);
    row = y / (rowHeight_ + GridLineWidth);
    return col < colCount_ && row < rowCount_;
}

void TRoutingGrid::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& colours = palette();
    // The grid lines are not drawn one by one: they are this background, left showing in the gaps
    // between the cells.
    painter.fillRect(rect(), colours.color(QPalette::Mid));
    qDrawShadePanel(&painter, rect(), colours, true, BorderWidth);
    painter.setFont(font());
    for (int row = 0; row < rowCount_; ++row) {
        for (int col = 0; col < colCount_; ++col) {
            const QRect cell = CellRect(col, row);
            const bool fixed = col == 0 || row == 0;
            const bool selected = !fixed && col == col_ && row == row_;
            QColor brush = colours.color(QPalette::Base);
            QColor text = colours.color(QPalette::Text);
            if (fixed) {
                brush = colours.color(QPalette::Button);
                text = colours.color(QPalette::ButtonText);
            } else if (selected) {
                brush = colours.color(QPalette::Highlight);
                text = colours.color(QPalette::HighlightedText);
            }
            painter.fillRect(cell, brush);
            if (fixed) qDrawShadePanel(&painter, cell, colours, false, 1);
            painter.setPen(text);
            painter.drawText(cell, Qt::AlignCenter | Qt::TextSingleLine, Cell(col, row));
            if (selected && hasFocus()) {
                QStyleOptionFocusRect focus;
                focus.initFrom(this);
                focus.rect = cell;
                focus.backgroundColor = brush;
                style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
            }
        }
    }
}

void TRoutingGrid::keyPressEvent(QKeyEvent* event) {
    struct Move {
        int key;
        int dcol;
        int drow;
    };
    // The steps of 99 reach the edge of a grid with fewer than 100 columns or rows, as
    // SetCurrentCell clamps the target.
    static constexpr Move moves[] = {
        {Qt::Key_Left, -1, 0}, {Qt::Key_Right, 1, 0}, {Qt::Key_Up, 0, -1}, {Qt::Key_Down, 0, 1},
        {Qt::Key_Home, -99, 0}, {Qt::Key_End, 99, 0}, {Qt::Key_PageUp, 0, -99}, {Qt::Key_PageDown, 0, 99},
    };
    // Key combinations go to the base class first, so that a shortcut neither moves the cell nor
    // starts an edit. Shift is not among them, as it belongs to typing.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    for (const Move& move : moves) {
        if (event->key() == move.key) {
            SetCurrentCell(col_ + move.dcol, row_ + move.drow);
            return;
        }
    }
    if (event->key() == Qt::Key_F2) {
        emit EditRequested(col_, row_);
        return;
    }
    // A printable character starts editing and is the first one typed into
    // the editor that the owner opened, so that no digit typed is lost.
    const QString text = event->text();
    if (!text.isEmpty() && text.at(0).isPrint()) {
        emit EditRequested(col_, row_);
        // The signal's handler has run by now if it is connected directly, so the focus widget is
        // the editor it opened. When the focus is still on the grid, the character is dropped,
        // which also keeps it from being sent back here endlessly.
        QWidget* editor = window()->focusWidget();
        if (editor && editor != this) QCoreApplication::sendEvent(editor, event);
        return;
    }
    QWidget::keyPressEvent(event);
}

void TRoutingGrid::mousePressEvent(QMouseEvent* event) {
    // The application gives the focus before the press arrives; a click that
    // brought it only selects.
    const bool hadFocus = hasFocus() && !focusByClick_;
    // Cleared with the first press, so that the next click on the current cell can start an edit.
    focusByClick_ = false;
    int col = 0;
    int row = 0;
    if (event->button() != Qt::LeftButton || !CellAt(event->position().toPoint(), col, row) || col == 0 || row == 0) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Compared before SetCurrentCell moves the position, since afterwards every clicked cell would
    // look current.
    const bool wasCurrent = hadFocus && col == col_ && row == row_;
    setFocus(Qt::MouseFocusReason);
    SetCurrentCell(col, row);
    if (wasCurrent) emit EditRequested(col_, row_);
}

// Qt delivers the second press of a double click here and not to mousePressEvent, so the edit is
// requested once even when the first press only selected the cell.
void TRoutingGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    int col = 0;
    int row = 0;
    if (event->button() == Qt::LeftButton && CellAt(event->position().toPoint(), col, row) && col > 0 && row > 0) {
        SetCurrentCell(col, row);
        emit EditRequested(col_, row_);
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

void TRoutingGrid::focusInEvent(QFocusEvent* event) {
    focusByClick_ = event->reason() == Qt::MouseFocusReason;
    // The focus rectangle is drawn only while the grid has the focus, so the current cell is
    // repainted on gaining and on losing it.
    update(CellRect(col_, row_));
    QWidget::focusInEvent(event);
}

void TRoutingGrid::focusOutEvent(QFocusEvent* event) {
    focusByClick_ = false;
    update(CellRect(col_, row_));
    QWidget::focusOutEvent(event);
}

}  // namespace tembrel
