// A small grid of text cells with one fixed heading row and one fixed heading
// column, every cell the same size, every text centred. The grid has no
// editor of its own: when the user starts editing a data cell it asks its
// owner through EditRequested, and the owner lays an editor over the cell.
#pragma once

#include <QStringList>
#include <QWidget>
#include <vector>

namespace tembrel {

class TRoutingGrid : public QWidget {
    Q_OBJECT
public:
    // Width of the sunken border round the cells, and of a grid line.
    static constexpr int BorderWidth = 2;
    static constexpr int GridLineWidth = 1;

    // colCount and rowCount include the heading column and row.
    TRoutingGrid(int colCount, int rowCount, int colWidth, int rowHeight, QWidget* parent = nullptr);

    int ColCount() const { return colCount_; }
    int RowCount() const { return rowCount_; }
    int DefaultColWidth() const { return colWidth_; }
    int DefaultRowHeight() const { return rowHeight_; }

    QString Cell(int col, int row) const;
    void SetCell(int col, int row, const QString& text);

    // The current cell, always a data cell (column and row 1 or more).
    int Col() const { return col_; }
    int Row() const { return row_; }
    void SetCurrentCell(int col, int row);

    // Where a cell stands inside the grid, grid lines left out.
    QRect CellRect(int col, int row) const;
    // The cell under a point of the grid; false when the point is on no cell.
    bool CellAt(const QPoint& point, int& col, int& row) const;

    QSize sizeHint() const override;

signals:
    // The user started editing the current cell: a typed character, F2, a
    // double click, or a click on the cell that is already current. A typed
    // character then goes on to the widget that has the focus afterwards.
    void EditRequested(int col, int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int Index(int col, int row) const { return row * colCount_ + col; }

    int colCount_;
    int rowCount_;
    int colWidth_;
    int rowHeight_;
    int col_ = 1;
    int row_ = 1;
    bool focusByClick_ = false;
    std::vector<QString> cells_;
};

}  // namespace tembrel
