/*
 * Holds the state and geometry of a hex grid widget: the bytes, the current cell, the caret and
 * the marks, with one HexGridAxis for columns and one for rows. CellRect and CellAt translate
 * between cells and pixels through the axes, and CellToIndex leads from a cell to its byte.
 * Whatever changes a size, a count or the options ends in UpdateScrollBars, which clamps the
 * scroll position and copies it to the bars; scrollContentsBy carries the user's scrolling the
 * other way.
 */
#include "HexGridEditor.h"

#include <QApplication>
#include <QFontDatabase>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "HexGridAxis.h"
#include "HexGridCells.h"

namespace tembrel {

namespace {

// The two offset columns on the left and the heading row on top do not scroll.
constexpr int kFixedCols = 2;
constexpr int kFixedRows = 1;
// Sets only the number of rows before the first SetData; no bytes are created for it.
constexpr int kCreatedByteCount = 1028;
constexpr int kLogicalDpi = 96;

// The fonts that are not set otherwise: the platform's sans-serif face at 8
// points (11 pixels).
QFont DefaultGridFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(11);
    return font;
}

// Sizes are counted as on a 96 dpi screen, whichever way the font was given.
int PointSize(const QFont& font) {
    // Qt reports a point size of -1 for a font set in pixels, so such a font is converted: 11
    // pixels give 11 * 72 / 96 = 8.25, rounded to 8.
    if (font.pointSizeF() > 0) return static_cast<int>(std::lround(font.pointSizeF()));
    return static_cast<int>(std::lround(font.pixelSize() * 72.0 / kLogicalDpi));
}

// The counterpart of PointSize, for heights: a font of 8 points gives 8 * 96 / 72 = 10.67, rounded
// to 11 pixels.
int PixelHeight(const QFont& font) {
    if (font.pixelSize() > 0) return font.pixelSize();
    return static_cast<int>(std::lround(font.pointSizeF() * kLogicalDpi / 72.0));
}

}  // namespace

THexGridEditor::THexGridEditor(QWidget* parent)
    : QAbstractScrollArea(parent),
      hexBackColor_(192, 192, 192),
      hexColor_(192, 192, 192),
      ascColor_(192, 192, 192),
      markedHexColor_(255, 255, 0),
      markedAscColor_(128, 128, 128),
      hexOffsetColor_(192, 192, 192),
      decOffsetColor_(192, 192, 192),
      hexHeadingColor_(0, 0, 255),
      ascHeadingColor_(255, 0, 0),
      selectionColor_(160, 200, 255),
      changedDataColor_(200, 0, 0),
      wingdings_(QStringLiteral("Webdings"), 8),
      hexOffsetFont_(DefaultGridFont()),
      ascOffsetFont_(DefaultGridFont()),
      hexDataFont_(DefaultGridFont()),
      ascDataFont_(DefaultGridFont()),
      hexHeaderFont_(DefaultGridFont()),
      ascHeaderFont_(DefaultGridFont()),
      options_(goHorzLine | goTabs | goThumbTracking),
      blinkTimer_(new QTimer(this)) {
    // -1 marks an empty bookmark slot, since 0 is a valid byte index.
    bookmarks_.fill(-1);
    const int colWidth = std::abs(PointSize(DefaultGridFont()));
    cols_ = std::make_unique<HexGridAxis>(kFullColCount, kFixedCols, colWidth);
    rows_ = std::make_unique<HexGridAxis>(RowCountFor(kCreatedByteCount), kFixedRows, PixelHeight(DefaultGridFont()));
    cols_->SetSize(0, 9 * colWidth);
    cols_->SetSize(1, 9 * colWidth);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(false);
    // Each tick repaints only the caret's rectangle, not the whole grid.
    connect(blinkTimer_, &QTimer::timeout, this, [this] {
        caretOn_ = !caretOn_;
        viewport()->update(CaretRect());
    });
    // The options were stored by the initializer, but they take effect only here, because
    // SetOptions needs rows_ and the scroll bars. UpdateLayout then replaces the provisional
    // column widths with ones taken from the fonts.
    SetOptions(options_);
    UpdateLayout();
}

// Defined here, where HexGridAxis is a complete type, as deleting the two axes requires.
THexGridEditor::~THexGridEditor() = default;

// --- Data ---

void THexGridEditor::SetData(const QByteArray& data) {
    data_ = data;
    // Gives the grid its own copy of the caller's bytes. original_ then shares that copy until the
    // first write through data_.data() separates them, so original_ keeps the loaded state that
    // IsByteChanged compares with.
    data_.detach();
    original_ = data_;
    anchor_ = -1;
    SetRowCount(RowCountFor(static_cast<int>(data_.size())));
    // Rows added by SetRowCount start at the default height, which lacks the interline spacing.
    for (int row = FixedRows(); row < RowCount(); ++row) rows_->SetSize(row, dataRowHeight_);
    // SelectCell only tests the cell. When the current one holds no byte of the new data, the
    // position falls back to the first hex digit, even if the data is empty.
    if (!SelectCell(col_, row_)) {
        col_ = 2;
        row_ = FixedRows();
        emit CurrentCellChanged(col_, row_);
    }
    UpdateScrollBars();
    viewport()->update();
}

// Never lengthens the data: what would go past the end is dropped. With 20 bytes loaded, writing 4
// at offset 18 stores 2, and an offset of 20 or more stores nothing. original_ stays as loaded, so
// bytes that now differ count as changed.
void THexGridEditor::OverwriteData(int offset, const QByteArray& bytes) {
    if (offset < 0) return;
    const qsizetype count = std::min<qsizetype>(bytes.size(), data_.size() - offset);
    if (count <= 0) return;
    std::copy_n(bytes.constData(), count, data_.data() + offset);
    viewport()->update();
}

bool THexGridEditor::IsByteChanged(int index) const {
    return index >= 0 && index < data_.size() && index < original_.size() && data_.at(index) != original_.at(index);
}

// --- Colours, flags, fonts ---

namespace {
// Stores and repaints, but measures nothing. The font setters use it too, so cell sizes follow a
// new font only at the next UpdateLayout.
template <typename Value>
void Assign(Value& member, const Value& value, QWidget* viewport) {
    member = value;
    viewport->update();
}
}  // namespace

void THexGridEditor::SetHexColor(const QColor& color) { Assign(hexColor_, color, viewport()); }
void THexGridEditor::SetAscColor(const QColor& color) { Assign(ascColor_, color, viewport()); }
void THexGridEditor::SetMarkedHexColor(const QColor& color) { Assign(markedHexColor_, color, viewport()); }
void THexGridEditor::SetMarkedAscColor(const QColor& color) { Assign(markedAscColor_, color, viewport()); }
void THexGridEditor::SetHexOffsetColor(const QColor& color) { Assign(hexOffsetColor_, color, viewport()); }
void THexGridEditor::SetDecOffsetColor(const QColor& color) { Assign(decOffsetColor_, color, viewport()); }
void THexGridEditor::SetHexHeadingColor(const QColor& color) { Assign(hexHeadingColor_, color, viewport()); }
void THexGridEditor::SetAscHeadingColor(const QColor& color) { Assign(ascHeadingColor_, color, viewport()); }
void THexGridEditor::SetSelectionColor(const QColor& color) { Assign(selectionColor_, color, viewport()); }
void THexGridEditor::SetChangedDataColor(const QColor& color) { Assign(changedDataColor_, color, viewport()); }
void THexGridEditor::SetFixedHorz(bool value) { Assign(fixedHorz_, value, viewport()); }
void THexGridEditor::SetFixedVert(bool value) { Assign(fixedVert_, value, viewport()); }
void THexGridEditor::SetWingdings(const QFont& font) { Assign(wingdings_, font, viewport()); }
void THexGridEditor::SetHexOffsetFont(const QFont& font) { Assign(hexOffsetFont_, font, viewport()); }
void THexGridEditor::SetAscOffsetFont(const QFont& font) { Assign(ascOffsetFont_, font, viewport()); }
void THexGridEditor::SetHexDataFont(const QFont& font) { Assign(hexDataFont_, font, viewport()); }
void THexGridEditor::SetAscDataFont(const QFont& font) { Assign(ascDataFont_, font, viewport()); }
void THexGridEditor::SetHexHeaderFont(const QFont& font) { Assign(hexHeaderFont_, font, viewport()); }
void THexGridEditor::SetAscHeaderFont(const QFont& font) { Assign(ascHeaderFont_, font, viewport()); }

QColor THexGridEditor::Color() const { return viewport()->palette().color(QPalette::Base); }

// The background has no member of its own: it lives in the Base role of the viewport's palette,
// where Color reads it.
void THexGridEditor::SetColor(const QColor& color) {
    QPalette palette = viewport()->palette();
    palette.setColor(QPalette::Base, color);
    viewport()->setPalette(palette);
    viewport()->update();
}

// --- Layout ---

void THexGridEditor::SetInterlineSpacing(int pixels) {
    interlineSpacing_ = pixels;
    UpdateLayout();
}

// Derives all cell sizes from the fonts and the interline spacing, overwriting widths and heights
// set one by one. The default fonts, 8 points or 11 pixels, give offset columns of 72 pixels, hex
// columns of 9 and text columns of 10.
void THexGridEditor::UpdateLayout() {
    // Nine characters: the decimal offset has eight digits and the letter d, and the hex column
    // gets the same room.
    cols_->SetSize(0, 9 * PointSize(hexOffsetFont_));
    cols_->SetSize(1, 9 * PointSize(ascOffsetFont_));
    for (int col = 2; col < ColCount(); ++col)
        cols_->SetSize(col, col < kFirstAscCol ? PointSize(hexDataFont_) + 1 : PointSize(ascDataFont_) + 2);

    const int lineHeight = std::max({PixelHeight(hexOffsetFont_), PixelHeight(hexDataFont_),
                                     PixelHeight(ascOffsetFont_), PixelHeight(ascDataFont_)});
    // This resets every row, the heading included, so it has to come before the single heights are
    // set. The tallest of the four data and offset fonts decides, since they share a row.
    rows_->SetDefaultSize(lineHeight);
    dataRowHeight_ = lineHeight + interlineSpacing_;
    for (int row = FixedRows(); row < RowCount(); ++row) rows_->SetSize(row, dataRowHeight_);
    rows_->SetSize(0, std::max(PixelHeight(hexHeaderFont_), PixelHeight(ascHeaderFont_)) + interlineSpacing_);
    UpdateScrollBars();
    viewport()->update();
}

int THexGridEditor::ColCount() const { return cols_->Count(); }

// At least one column after the offsets always remains. If the current cell is cut off, the
// position moves to the first hex digit of the same row, provided that cell has a byte.
void THexGridEditor::SetColCount(int count) {
    cols_->SetCount(std::clamp(count, kFixedCols + 1, kFullColCount));
    if (!SelectCell(col_, row_) && SelectCell(2, row_)) col_ = 2;
    UpdateScrollBars();
    viewport()->update();
}

int THexGridEditor::RowCount() const { return rows_->Count(); }

// The heading row always stays. row_ is pulled back to the last row but never into the heading, so
// with no data rows it is 1, one past the end.
void THexGridEditor::SetRowCount(int count) {
    rows_->SetCount(std::max(count, kFixedRows));
    if (row_ >= RowCount()) row_ = std::max(RowCount() - 1, kFixedRows);
    UpdateScrollBars();
    viewport()->update();
}

int THexGridEditor::FixedCols() const { return cols_->Fixed(); }
int THexGridEditor::FixedRows() const { return rows_->Fixed(); }
int THexGridEditor::DefaultColWidth() const { return cols_->DefaultSize(); }
int THexGridEditor::DefaultRowHeight() const { return rows_->DefaultSize(); }
int THexGridEditor::ColWidth(int col) const { return cols_->Size(col); }
int THexGridEditor::RowHeight(int row) const { return rows_->Size(row); }

// Also discards the widths set for single columns, those of the offset columns among them.
void THexGridEditor::SetDefaultColWidth(int width) {
    cols_->SetDefaultSize(width);
    UpdateScrollBars();
    viewport()->update();
}

void THexGridEditor::SetDefaultRowHeight(int height) {
    rows_->SetDefaultSize(height);
    UpdateScrollBars();
    viewport()->update();
}

void THexGridEditor::SetColWidth(int col, int width) {
    cols_->SetSize(col, width);
    UpdateScrollBars();
    viewport()->update();
}

void THexGridEditor::SetRowHeight(int row, int height) {
    rows_->SetSize(row, height);
    UpdateScrollBars();
    viewport()->update();
}

// The horizontal line takes a pixel after each row, so switching it changes how many rows fit, and
// the scroll ranges have to be worked out again.
void THexGridEditor::SetOptions(GridOptions options) {
    options_ = options;
    rows_->SetLineWidth(options_.testFlag(goHorzLine) ? 1 : 0);
    const bool tracking = options_.testFlag(goThumbTracking);
    verticalScrollBar()->setTracking(tracking);
    horizontalScrollBar()->setTracking(tracking);
    UpdateScrollBars();
    viewport()->update();
}

int THexGridEditor::TopRow() const { return rows_->First(); }

void THexGridEditor::SetTopRow(int row) {
    rows_->SetFirst(row, viewport()->height());
    UpdateScrollBars();
    viewport()->update();
}

int THexGridEditor::VisibleRowCount() const { return rows_->FullyVisibleCount(viewport()->height()); }

// Empty for a cell that is scrolled away or past the viewport's edge. The row's grid line is not
// part of the rectangle.
QRect THexGridEditor::CellRect(int col, int row) const {
    const int x = cols_->Start(col, viewport()->width());
    const int y = rows_->Start(row, viewport()->height());
    if (x < 0 || y < 0) return {};
    return QRect(x, y, cols_->Size(col), rows_->Size(row));
}

// Both outputs are written even when the result is false; the one without a cell is then -1.
bool THexGridEditor::CellAt(const QPoint& point, int& col, int& row) const {
    col = cols_->IndexAt(point.x(), viewport()->width());
    row = rows_->IndexAt(point.y(), viewport()->height());
    return col >= 0 && row >= 0;
}

// Must run after any change of viewport size, cell size or count. The flag keeps scrollContentsBy,
// which Qt calls while the bars are being set, from writing a half-updated position back to the
// axes.
void THexGridEditor::UpdateScrollBars() {
    const QSize extent = viewport()->size();
    updatingScrollBars_ = true;
    // Setting the position to itself clamps it to what the new extent allows.
    rows_->SetFirst(rows_->First(), extent.height());
    cols_->SetFirst(cols_->First(), extent.width());
    QScrollBar* vertical = verticalScrollBar();
    // The bars count scrollable cells from 0 while the axes count the fixed ones too: with one
    // heading row, top row 5 is bar value 4.
    vertical->setRange(0, rows_->MaxFirst(extent.height()) - FixedRows());
    vertical->setPageStep(std::max(VisibleRowCount(), 1));
    vertical->setValue(rows_->First() - FixedRows());
    QScrollBar* horizontal = horizontalScrollBar();
    horizontal->setRange(0, cols_->MaxFirst(extent.width()) - FixedCols());
    horizontal->setPageStep(std::max(cols_->FullyVisibleCount(extent.width()), 1));
    horizontal->setValue(cols_->First() - FixedCols());
    updatingScrollBars_ = false;
}

// The user moved a scroll bar. (While UpdateScrollBars sets both bars, one
// of them is briefly out of date and must not be read.)
void THexGridEditor::scrollContentsBy(int, int) {
    if (updatingScrollBars_) return;
    rows_->SetFirst(FixedRows() + verticalScrollBar()->value(), viewport()->height());
    cols_->SetFirst(FixedCols() + horizontalScrollBar()->value(), viewport()->width());
    viewport()->update();
}

void THexGridEditor::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

// --- Cell arithmetic ---

int THexGridEditor::RowCountFor(int byteCount) {
    // A partly filled row counts as a whole one, and the heading is added: with 16 bytes to a row,
    // 1028 bytes need 64 + 1 + 1 = 66 rows, and no bytes leave just the heading.
    return byteCount / kBytesPerRow + (byteCount % kBytesPerRow > 0 ? 1 : 0) + kFixedRows;
}

// Does no range check, so callers test the cell themselves. Both digits of a byte and its
// character give the same index: column 8 in row 3 is position (8 - 2) / 3 = 2, so index 2 + 16 *
// 2 = 34. A spacer yields the byte to its left.
int THexGridEditor::CellToIndex(int col, int row) const {
    const int position = col >= kFirstAscCol ? col - kFirstAscCol : (col - FixedCols()) / 3;
    return position + kBytesPerRow * (row - FixedRows());
}

// Spacers are not data cells, nor are the cells after the last byte in a partly filled row.
bool THexGridEditor::IsHexDataCell(int col, int row) const {
    return col >= 2 && col < kFirstAscCol && hexgrid::IsDigitColumn(col) && row >= FixedRows() &&
           row < RowCount() && CellToIndex(col, row) < data_.size();
}

bool THexGridEditor::IsAscDataCell(int col, int row) const {
    return col >= kFirstAscCol && col < kFullColCount && row >= FixedRows() && row < RowCount() &&
           CellToIndex(col, row) < data_.size();
}

// Despite its name this moves nothing: it tells whether the cell can be current, and the caller
// sets col_ and row_.
bool THexGridEditor::SelectCell(int col, int row) const {
    return row >= FixedRows() && row < RowCount() && col >= FixedCols() && col < ColCount() &&
           (IsHexDataCell(col, row) || IsAscDataCell(col, row));
}

// Finds the same byte in the other half of the grid. From low digit column 9 it gives character
// column 52, but from there it leads back to the high digit, column 8.
int THexGridEditor::TwinCol() const {
    const int position = hexgrid::PositionOfColumn(col_);
    if (IsHexDataCell(col_, row_)) return hexgrid::CharColumn(position);
    if (IsAscDataCell(col_, row_)) return hexgrid::HighDigitColumn(position);
    return 2;
}

// --- Caret ---

void THexGridEditor::EnsureCaret(const QRect& cellRect) {
    // An existing caret keeps its size, and the empty rectangle of a cell out of view creates
    // none.
    if (HasCaret() || cellRect.isEmpty()) return;
    caretSize_ = cellRect.size();
    RestartBlink();
}

void THexGridEditor::ReleaseCaret() {
    caretSize_ = QSize();
    blinkTimer_->stop();
    viewport()->update();
}

// The caret shows at once after every key and move, then blinks while the
// control has the focus.
void THexGridEditor::RestartBlink() {
    caretOn_ = true;
    // cursorFlashTime covers a full on and off cycle, so each phase gets half: 1000 ms make a 500
    // ms timer. At zero or below the caret stays on without blinking.
    const int interval = QApplication::cursorFlashTime() / 2;
    if (HasCaret() && hasFocus() && interval > 0)
        blinkTimer_->start(interval);
    else
        blinkTimer_->stop();
}

void THexGridEditor::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    RestartBlink();
    viewport()->update();
}

void THexGridEditor::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    // The focus is already gone here, so this stops the timer and leaves the caret in its shown
    // phase.
    RestartBlink();
    viewport()->update();
}

// --- Marks ---

void THexGridEditor::SetMarkedRange(int first, int last) {
    // A negative end is stored as -1, and IsMarked then finds no byte marked.
    markStart_ = first < 0 ? -1 : first;
    markEnd_ = last < 0 ? -1 : last;
    viewport()->update();
}

// -1 stands both for an empty slot and for a slot number out of range.
int THexGridEditor::Bookmark(int slot) const {
    return slot >= 0 && slot < kBookmarkSlots ? bookmarks_[slot] : -1;
}

// A negative index clears the slot; a slot number out of range is ignored.
void THexGridEditor::SetBookmark(int slot, int index) {
    if (slot < 0 || slot >= kBookmarkSlots) return;
    bookmarks_[slot] = index < 0 ? -1 : index;
    viewport()->update();
}

// Both ends belong to the range: 4 to 7 marks four bytes. A start above the end marks none.
bool THexGridEditor::IsMarked(int index) const {
    return markStart_ >= 0 && markEnd_ >= 0 && markStart_ <= index && index <= markEnd_;
}

}  // namespace tembrel
