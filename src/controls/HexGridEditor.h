// THexGridEditor: a hex dump grid that shows a string of bytes sixteen to a
// row and lets the user overwrite them by typing hexadecimal digits. It never
// changes the length of its data.
//
// Cells: row 0 is the heading row, data row r (from 1) holds bytes
// 16 * (r - 1) .. 16 * (r - 1) + 15. Column 0 is the hexadecimal offset,
// column 1 the decimal offset, columns 2 + 3k / 3 + 3k / 4 + 3k the high
// digit, low digit and spacer of byte k, columns 50 + k byte k as a
// character. A grid of fewer columns (the hex dialog uses 49) simply has no
// character pane.
//
// Configuring it in code: set ColCount, the fonts and the colours, then run
// UpdateLayout() (or set InterlineSpacing, which runs it), then adjust single
// column widths (SetColWidth(1, 0) hides the decimal offsets), then set Data.
#pragma once

#include <QAbstractScrollArea>
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QSize>
#include <array>
#include <memory>

class QTimer;

namespace tembrel {

class HexGridAxis;

class THexGridEditor : public QAbstractScrollArea {
    Q_OBJECT
    Q_PROPERTY(QByteArray Data READ Data WRITE SetData)
    Q_PROPERTY(QColor HexBackColor READ HexBackColor)
    Q_PROPERTY(QColor HexColor READ HexColor WRITE SetHexColor)
    Q_PROPERTY(QColor AscColor READ AscColor WRITE SetAscColor)
    Q_PROPERTY(QColor MarkedHexColor READ MarkedHexColor WRITE SetMarkedHexColor)
    Q_PROPERTY(QColor MarkedAscColor READ MarkedAscColor WRITE SetMarkedAscColor)
    Q_PROPERTY(QColor HexOffsetColor READ HexOffsetColor WRITE SetHexOffsetColor)
    Q_PROPERTY(QColor DecOffsetColor READ DecOffsetColor WRITE SetDecOffsetColor)
    Q_PROPERTY(QColor HexHeadingColor READ HexHeadingColor WRITE SetHexHeadingColor)
    Q_PROPERTY(QColor AscHeadingColor READ AscHeadingColor WRITE SetAscHeadingColor)
    Q_PROPERTY(QColor SelectionColor READ SelectionColor WRITE SetSelectionColor)
    Q_PROPERTY(QColor ChangedDataColor READ ChangedDataColor WRITE SetChangedDataColor)
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)
    Q_PROPERTY(bool FixedHorz READ FixedHorz WRITE SetFixedHorz)
    Q_PROPERTY(bool FixedVert READ FixedVert WRITE SetFixedVert)
    Q_PROPERTY(QFont Wingdings READ Wingdings WRITE SetWingdings)
    Q_PROPERTY(QFont HexOffsetFont READ HexOffsetFont WRITE SetHexOffsetFont)
    Q_PROPERTY(QFont AscOffsetFont READ AscOffsetFont WRITE SetAscOffsetFont)
    Q_PROPERTY(QFont HexDataFont READ HexDataFont WRITE SetHexDataFont)
    Q_PROPERTY(QFont AscDataFont READ AscDataFont WRITE SetAscDataFont)
    Q_PROPERTY(QFont HexHeaderFont READ HexHeaderFont WRITE SetHexHeaderFont)
    Q_PROPERTY(QFont AscHeaderFont READ AscHeaderFont WRITE SetAscHeaderFont)
    Q_PROPERTY(int InterlineSpacing READ InterlineSpacing WRITE SetInterlineSpacing)
    Q_PROPERTY(int ColCount READ ColCount WRITE SetColCount)
    Q_PROPERTY(int RowCount READ RowCount WRITE SetRowCount)
    Q_PROPERTY(int FixedCols READ FixedCols)
    Q_PROPERTY(int FixedRows READ FixedRows)
    Q_PROPERTY(int DefaultColWidth READ DefaultColWidth WRITE SetDefaultColWidth)
    Q_PROPERTY(int DefaultRowHeight READ DefaultRowHeight WRITE SetDefaultRowHeight)
    Q_PROPERTY(GridOptions Options READ Options WRITE SetOptions)
    Q_PROPERTY(int Col READ Col WRITE SetCol)
    Q_PROPERTY(int Row READ Row WRITE SetRow)
    Q_PROPERTY(int VisibleRowCount READ VisibleRowCount)

public:
    enum GridOption {
        goHorzLine = 0x1,       // a grid line below every row
        goTabs = 0x2,           // the Tab key stays in the control instead of moving the focus
        goThumbTracking = 0x4,  // the view follows the scroll box while it is dragged
    };
    Q_DECLARE_FLAGS(GridOptions, GridOption)
    Q_FLAG(GridOptions)

    static constexpr int kBytesPerRow = 16;
    static constexpr int kFullColCount = 66;
    static constexpr int kFirstAscCol = 50;  // columns 50..65: the character pane
    static constexpr int kLastHexDigitCol = 48;
    static constexpr int kBookmarkSlots = 10;

    explicit THexGridEditor(QWidget* parent = nullptr);
    ~THexGridEditor() override;

    // The edited bytes. SetData stores a copy, sizes the grid to it, drops
    // the selection and repaints; a current cell that no longer holds a byte
    // goes back to the high digit of byte 0. Changed bytes are counted from
    // the data set here.
    const QByteArray& Data() const { return data_; }
    void SetData(const QByteArray& data);
    bool IsByteChanged(int index) const;
    // Overwrites bytes in place from `offset` on (undo, paste); bytes that
    // would fall past the end are dropped, so the length never changes.
    // Repaints; does not emit ByteEdited.
    void OverwriteData(int offset, const QByteArray& bytes);

    QColor HexBackColor() const { return hexBackColor_; }
    QColor HexColor() const { return hexColor_; }
    void SetHexColor(const QColor& color);
    QColor AscColor() const { return ascColor_; }
    void SetAscColor(const QColor& color);
    QColor MarkedHexColor() const { return markedHexColor_; }
    void SetMarkedHexColor(const QColor& color);
    QColor MarkedAscColor() const { return markedAscColor_; }
    void SetMarkedAscColor(const QColor& color);
    QColor HexOffsetColor() const { return hexOffsetColor_; }
    void SetHexOffsetColor(const QColor& color);
    QColor DecOffsetColor() const { return decOffsetColor_; }
    void SetDecOffsetColor(const QColor& color);
    QColor HexHeadingColor() const { return hexHeadingColor_; }
    void SetHexHeadingColor(const QColor& color);
    QColor AscHeadingColor() const { return ascHeadingColor_; }
    void SetAscHeadingColor(const QColor& color);
    // The background of selected bytes, and the text colour of changed ones.
    QColor SelectionColor() const { return selectionColor_; }
    void SetSelectionColor(const QColor& color);
    QColor ChangedDataColor() const { return changedDataColor_; }
    void SetChangedDataColor(const QColor& color);
    // The control's own colour: spacers and cells past the end of the data.
    QColor Color() const;
    void SetColor(const QColor& color);

    bool FixedHorz() const { return fixedHorz_; }
    void SetFixedHorz(bool value);
    bool FixedVert() const { return fixedVert_; }
    void SetFixedVert(bool value);

    // Font setters copy the font and repaint; only UpdateLayout() sizes
    // columns and rows from them. A font's point size counts as pixels for
    // column widths; its pixel height sizes the rows.
    QFont Wingdings() const { return wingdings_; }
    void SetWingdings(const QFont& font);
    QFont HexOffsetFont() const { return hexOffsetFont_; }
    void SetHexOffsetFont(const QFont& font);
    QFont AscOffsetFont() const { return ascOffsetFont_; }
    void SetAscOffsetFont(const QFont& font);
    QFont HexDataFont() const { return hexDataFont_; }
    void SetHexDataFont(const QFont& font);
    QFont AscDataFont() const { return ascDataFont_; }
    void SetAscDataFont(const QFont& font);
    QFont HexHeaderFont() const { return hexHeaderFont_; }
    void SetHexHeaderFont(const QFont& font);
    QFont AscHeaderFont() const { return ascHeaderFont_; }
    void SetAscHeaderFont(const QFont& font);

    int InterlineSpacing() const { return interlineSpacing_; }
    void SetInterlineSpacing(int pixels);  // runs UpdateLayout()
    // Sizes the columns and rows from the fonts and InterlineSpacing.
    void UpdateLayout();

    // Grid geometry.
    int ColCount() const;
    void SetColCount(int count);  // 3..66
    int RowCount() const;
    void SetRowCount(int count);  // at least 1; SetData sets it to RowCountFor(length)
    int FixedCols() const;
    int FixedRows() const;
    int DefaultColWidth() const;
    void SetDefaultColWidth(int width);
    int DefaultRowHeight() const;
    void SetDefaultRowHeight(int height);
    int ColWidth(int col) const;
    void SetColWidth(int col, int width);
    int RowHeight(int row) const;
    void SetRowHeight(int row, int height);
    GridOptions Options() const { return options_; }
    void SetOptions(GridOptions options);
    int TopRow() const;
    void SetTopRow(int row);
    int VisibleRowCount() const;  // fully visible data rows
    // The cell's rectangle in viewport coordinates; empty when not shown.
    QRect CellRect(int col, int row) const;
    // The cell under a viewport point; false when there is none.
    bool CellAt(const QPoint& point, int& col, int& row) const;

    // The current cell. SetCol / SetRow / SetCurrentCell move it only to a
    // cell for which SelectCell is true, scroll it into view and emit
    // CurrentCellChanged. Called from outside, they drop the selection.
    int Col() const { return col_; }
    int Row() const { return row_; }
    void SetCol(int col);
    void SetRow(int row);
    bool SetCurrentCell(int col, int row);
    // The byte of the current cell.
    int CurrentIndex() const { return CellToIndex(col_, row_); }

    // The selected bytes, first..last, or -1 for both when none is selected.
    bool HasSelection() const { return anchor_ >= 0; }
    int SelectionStart() const;
    int SelectionEnd() const;
    // Selects bytes first..last (clamped to the data) with the current cell
    // on the high digit of `last`; nothing for an empty range.
    void SetSelection(int first, int last);
    void ClearSelection();

    // Cell arithmetic.
    static int RowCountFor(int byteCount);
    int CellToIndex(int col, int row) const;
    bool IsHexDataCell(int col, int row) const;
    bool IsAscDataCell(int col, int row) const;
    bool SelectCell(int col, int row) const;
    int TwinCol() const;

    // The moves of the navigation keys. None leaves the data.
    void MoveRight();
    void MoveLeft();
    void MoveUp();
    void MoveDown();
    void PageUp();
    void PageDown();
    void MoveHome();
    void MoveEnd();

    // The caret: the current cell drawn inverted, blinking while the control
    // has the focus. It is made on the first paint of the current cell with
    // that cell's size and keeps the size until ReleaseCaret().
    void ReleaseCaret();
    bool HasCaret() const { return caretSize_.isValid(); }
    QSize CaretSize() const { return caretSize_; }

    // A marked byte range and ten bookmarks (slots 0..9), shown by symbols
    // in the spacer cells and by the marked colours. -1 means none.
    int MarkStart() const { return markStart_; }
    int MarkEnd() const { return markEnd_; }
    void SetMarkedRange(int first, int last);
    int Bookmark(int slot) const;
    void SetBookmark(int slot, int index);

signals:
    // The user changed the byte at `index`, which held `previous`, by typing
    // a digit; the current cell is still the one typed in.
    void ByteEdited(int index, int previous);
    void CurrentCellChanged(int col, int row);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    // All key handling of the control; false for keys it leaves to its parent.
    bool KeyDown(const QKeyEvent& event);
    // Makes the caret for a current cell of the given rectangle unless one
    // exists. An empty rectangle makes no caret; the next paint tries again.
    void EnsureCaret(const QRect& cellRect);

private:
    void DrawCell(QPainter& painter, int col, int row, const QRect& rect);
    void DrawOffsetCell(QPainter& painter, int col, int row, const QRect& rect);
    void DrawHexCell(QPainter& painter, int col, int row, const QRect& rect);
    void DrawAscCell(QPainter& painter, int col, int row, const QRect& rect);
    void DrawSymbolCell(QPainter& painter, int col, int row, const QRect& rect);
    void DrawFocusFrame(QPainter& painter, const QRect& rect);
    void DrawCaret(QPainter& painter);
    QRect CaretRect() const;
    void WriteDigit(int digit);
    void WriteByte(int value);
    void SelectCellAt(const QPoint& point, bool extend);
    bool IsSelected(int index) const;
    void ScrollIntoView(int col, int row);
    void UpdateScrollBars();
    void RestartBlink();
    bool IsMarked(int index) const;

    QByteArray data_;
    QByteArray original_;  // the data as last set, against which changes show
    QColor hexBackColor_;
    QColor hexColor_;
    QColor ascColor_;
    QColor markedHexColor_;
    QColor markedAscColor_;
    QColor hexOffsetColor_;
    QColor decOffsetColor_;
    QColor hexHeadingColor_;
    QColor ascHeadingColor_;
    QColor selectionColor_;
    QColor changedDataColor_;
    bool fixedHorz_ = false;
    bool fixedVert_ = false;
    QFont wingdings_;
    QFont hexOffsetFont_;
    QFont ascOffsetFont_;
    QFont hexDataFont_;
    QFont ascDataFont_;
    QFont hexHeaderFont_;
    QFont ascHeaderFont_;
    int interlineSpacing_ = 2;
    int dataRowHeight_ = 0;
    GridOptions options_;
    std::unique_ptr<HexGridAxis> cols_;
    std::unique_ptr<HexGridAxis> rows_;
    int col_ = 2;
    int row_ = 1;
    bool selecting_ = false;
    int anchor_ = -1;         // the selection's fixed end, -1 without one
    bool extending_ = false;  // moves now extend the selection
    bool updatingScrollBars_ = false;
    QSize caretSize_;  // invalid while there is no caret
    bool caretOn_ = true;
    QTimer* blinkTimer_ = nullptr;
    int markStart_ = -1;
    int markEnd_ = -1;
    std::array<int, kBookmarkSlots> bookmarks_{};
};

Q_DECLARE_OPERATORS_FOR_FLAGS(THexGridEditor::GridOptions)

}  // namespace tembrel
