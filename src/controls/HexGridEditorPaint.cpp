// Painting of THexGridEditor: every cell is drawn here, column by column.
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "HexGridAxis.h"
#include "HexGridCells.h"
#include "HexGridEditor.h"

namespace tembrel {

using hexgrid::ColumnKind;
using hexgrid::KindOfColumn;

namespace {

const QColor kGridLineColor(192, 192, 192);
// The caret depends on this being pure white: in Difference mode it turns each colour channel d
// into 255 - d, and any other value would no longer invert fully.
const QColor kWhite(255, 255, 255);

// Takes one nibble, 0..15: 7 gives "7", 11 gives 'A' + 1, that is "B". Callers mask or shift
// first, as nothing here checks the range.
QString HexDigit(int value) { return QString(QChar(value < 10 ? '0' + value : 'A' + value - 10)); }

// Fills the cell and draws the text centred in it, clipped to the cell.
void DrawCentred(QPainter& painter, const QRect& rect, const QColor& background, const QFont& font,
                 const QString& text) {
    // The pen is not set here, so the text takes the colour the caller left in the painter; that
    // is how changed bytes get theirs.
    painter.fillRect(rect, background);
    painter.setFont(font);
    const QFontMetrics metrics = painter.fontMetrics();
    // With left 10, width 20 and a text 8 wide, the centre is 20 and the text starts at 16. Text
    // wider than the cell starts left of it and is cut by the clip set in DrawCell.
    const int x = (2 * rect.left() + rect.width()) / 2 - metrics.horizontalAdvance(text) / 2;
    const int y = (2 * rect.top() + rect.height()) / 2 - metrics.height() / 2;
    painter.drawText(x, y + metrics.ascent(), text);
}

}  // namespace

void THexGridEditor::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QRect dirty = event->rect();
    // Some cells draw nothing, such as the headings of the offset columns and character cells past
    // the data; this fill is what shows there.
    painter.fillRect(dirty, Color());
    const QSize extent = viewport()->size();
    const int lineWidth = rows_->LineWidth();
    rows_->ForEachVisible(extent.height(), [&](int row, int y) {
        cols_->ForEachVisible(extent.width(), [&](int col, int x) {
            const QRect rect(x, y, cols_->Size(col), rows_->Size(row));
            // The test reaches lineWidth below the cell because the grid line lies outside rect: a
            // repaint touching only that strip must still redraw it. Columns of zero width stop
            // here.
            if (rect.isEmpty() || !rect.adjusted(0, 0, 0, lineWidth).intersects(dirty)) return;
            if (row >= FixedRows() && col >= FixedCols() && lineWidth > 0)
                painter.fillRect(QRect(x, rect.bottom() + 1, rect.width(), lineWidth), kGridLineColor);
            DrawCell(painter, col, row, rect);
        });
    });
    // Last, because the caret inverts finished pixels, and because on the first paint it is
    // DrawCell that gives it its size.
    DrawCaret(painter);
}

void THexGridEditor::DrawCell(QPainter& painter, int col, int row, const QRect& rect) {
    // The helpers change pen, font, brush and clip freely; the matching restore keeps all that
    // from reaching the next cell. The heading line is drawn after the restore, since the clip
    // would cut it off.
    painter.save();
    painter.setClipRect(rect);
    painter.setPen(viewport()->palette().color(QPalette::Text));
    switch (KindOfColumn(col)) {
        case ColumnKind::HexOffset:
        case ColumnKind::DecOffset: DrawOffsetCell(painter, col, row, rect); break;
        case ColumnKind::HighDigit:
        case ColumnKind::LowDigit:
        case ColumnKind::Spacer: DrawHexCell(painter, col, row, rect); break;
        case ColumnKind::Character: DrawAscCell(painter, col, row, rect); break;
    }
    if (row == row_ && col == TwinCol()) DrawFocusFrame(painter, rect);
    painter.restore();

    // The line under the headings lies in the grid line below the cell.
    if (row < FixedRows() && col >= 2) {
        painter.setPen(kWhite);
        painter.drawLine(rect.left(), rect.bottom() + 1, rect.right(), rect.bottom() + 1);
    }
    if (col == col_ && row == row_) EnsureCaret(rect);
}

void THexGridEditor::DrawOffsetCell(QPainter& painter, int col, int row, const QRect& rect) {
    if (row < FixedRows()) return;
    // With one heading row, row 3 starts at byte 16 * 2 = 32.
    const int offset = kBytesPerRow * (row - FixedRows());
    if (col == 0) {
        DrawCentred(painter, rect, hexOffsetColor_, hexOffsetFont_,
                    hexgrid::HexOffsetText(offset));
        return;
    }
    DrawCentred(painter, rect, decOffsetColor_, ascOffsetFont_,
                hexgrid::DecOffsetText(offset));
    painter.setPen(kWhite);
    painter.drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
}

void THexGridEditor::DrawHexCell(QPainter& painter, int col, int row, const QRect& rect) {
    const int position = hexgrid::PositionOfColumn(col);
    // The headings depend on row_, so a change of row must repaint them as well as the cells;
    // SetCurrentCell updates the whole viewport for this.
    if (row < FixedRows()) {
        // A position heading shows only while the current row holds that byte.
        const bool shown = KindOfColumn(col) == ColumnKind::LowDigit && IsHexDataCell(col, row_);
        DrawCentred(painter, rect, hexHeadingColor_, hexHeaderFont_,
                    shown ? HexDigit(position) : QStringLiteral(" "));
        return;
    }
    if (!IsHexDataCell(col, row)) {
        DrawSymbolCell(painter, col, row, rect);
        return;
    }
    const int index = CellToIndex(col, row);
    // Unsigned, so that the shift brings in no sign bits: 0xA7 gives 10 for the high digit and 7
    // for the low one.
    const auto byte = static_cast<unsigned char>(data_.at(index));
    const int nibble = KindOfColumn(col) == ColumnKind::HighDigit ? byte >> 4 : byte & 0x0F;
    if (IsByteChanged(index)) painter.setPen(changedDataColor_);
    // Selection wins over the mark, and the mark over the plain colour. A change shows in the text
    // colour instead, so it stays visible on all three.
    const QColor background = IsSelected(index) ? selectionColor_ : IsMarked(index) ? markedHexColor_ : hexColor_;
    DrawCentred(painter, rect, background, hexDataFont_, HexDigit(nibble));
}

// Spacers and digit cells past the end of the data carry the marks: a corner
// at the first and at the last marked byte, a numbered disc for a bookmark.
void THexGridEditor::DrawSymbolCell(QPainter& painter, int col, int row, const QRect& rect) {
    // A spacer belongs to the byte on its left. The spacer of position 15 is left out below
    // because the next byte is on another row: with bytes 14..17 selected, the spacers after 14
    // and 16 are filled, the one after 15 is not.
    const int index = CellToIndex(col, row);
    // A spacer between two selected bytes of a row keeps the selection whole.
    if (KindOfColumn(col) == ColumnKind::Spacer && hexgrid::PositionOfColumn(col) < kBytesPerRow - 1 &&
        IsSelected(index) && IsSelected(index + 1)) {
        painter.fillRect(rect, selectionColor_);
        return;
    }
    const QFontMetrics symbolMetrics(wingdings_);
    // The smallest of the three, less a pixel on each side, but at least 3: a cell 12 by 18 with a
    // font height of 15 gives 10.
    const int side = std::max(std::min({rect.width(), rect.height(), symbolMetrics.height()}) - 2, 3);
    const QRect symbol(rect.left() + 1, rect.top() + 1, side, side);
    if (index == markStart_ || index == markEnd_) {
        painter.fillRect(rect, hexBackColor_);
        // A range of one byte has both ends here and shows only the opening corner. Either corner
        // hides a bookmark on the same byte.
        if (index == markStart_)
            painter.drawPolyline(QPolygon({symbol.bottomLeft(), symbol.topLeft(), symbol.topRight()}));
        else
            painter.drawPolyline(QPolygon({symbol.topRight(), symbol.bottomRight(), symbol.bottomLeft()}));
        return;
    }
    painter.fillRect(rect, Color());
    // If several slots hold the same byte, the lowest one is found and its number shown.
    const auto slot = std::find(bookmarks_.begin(), bookmarks_.end(), index);
    if (slot == bookmarks_.end()) return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(painter.pen().color());
    painter.drawEllipse(symbol);
    QFont digitFont = wingdings_;
    digitFont.setPixelSize(std::max(side - 1, 5));
    painter.setFont(digitFont);
    // The digit takes the background colour, so that it stands out against the disc filled with
    // the text colour.
    painter.setPen(Color());
    painter.drawText(symbol, Qt::AlignCenter, QString::number(slot - bookmarks_.begin()));
}

void THexGridEditor::DrawAscCell(QPainter& painter, int col, int row, const QRect& rect) {
    const int position = hexgrid::PositionOfColumn(col);
    if (row < FixedRows()) {
        DrawCentred(painter, rect, ascHeadingColor_, ascHeaderFont_, HexDigit(position));
        return;
    }
    if (!IsAscDataCell(col, row)) return;
    const int index = CellToIndex(col, row);
    // Each byte becomes the character with the same code, 0..255, which matches the range KeyDown
    // accepts for typing in this pane.
    const QChar character(static_cast<unsigned char>(data_.at(index)));
    if (IsByteChanged(index)) painter.setPen(changedDataColor_);
    const QColor background = IsSelected(index) ? selectionColor_ : IsMarked(index) ? markedAscColor_ : ascColor_;
    DrawCentred(painter, rect, background, ascDataFont_, QString(character));
}

// A dotted frame along the inside of the rectangle: every other pixel,
// starting at the top left corner.
void THexGridEditor::DrawFocusFrame(QPainter& painter, const QRect& rect) {
    QPolygon dots;
    auto dot = [&](int x, int y) {
        // In a cell at (10, 20) the points (10, 20) and (12, 20) are drawn and (11, 20) is not.
        // Counting from the corner keeps the pattern the same wherever the cell is scrolled.
        if ((x - rect.left() + y - rect.top()) % 2 == 0) dots << QPoint(x, y);
    };
    for (int x = rect.left(); x <= rect.right(); ++x) {
        dot(x, rect.top());
        dot(x, rect.bottom());
    }
    // The corners belong to the loop above, so this one leaves out the top and bottom rows.
    for (int y = rect.top() + 1; y < rect.bottom(); ++y) {
        dot(rect.left(), y);
        dot(rect.right(), y);
    }
    painter.setPen(viewport()->palette().color(QPalette::Text));
    painter.drawPoints(dots);
}

QRect THexGridEditor::CaretRect() const {
    const QRect cell = CellRect(col_, row_);
    if (cell.isEmpty() || !HasCaret()) return {};
    // The position follows the cell, but the size is the stored one: after a change of column
    // width or row height the caret keeps its old size until ReleaseCaret().
    return QRect(cell.topLeft(), caretSize_);
}

// The caret inverts what lies under it. It blinks while the control has the
// focus and stays lit without it, so the current cell is always to be seen.
void THexGridEditor::DrawCaret(QPainter& painter) {
    if (hasFocus() && !caretOn_) return;
    const QRect caret = CaretRect();
    if (caret.isEmpty()) return;
    painter.setCompositionMode(QPainter::CompositionMode_Difference);
    painter.fillRect(caret, kWhite);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

}  // namespace tembrel
