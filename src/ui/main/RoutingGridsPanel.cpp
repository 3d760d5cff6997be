/*
 * Shows the routing bytes of a profile image in two grids and lets the user change them through
 * one hidden field that both share. A grid's EditRequested leads to SGGetEditText, which lays the
 * field over the cell; the field's Exit leads to HSEditExit, which stores the text in the grid and
 * reports offset and byte through CellEdited. The image itself is not written here. FEditGrid,
 * FEditCol, FEditRow and editCancelled_ carry an edit from its opening to its end.
 */
#include "ui/main/RoutingGridsPanel.h"

#include <QGroupBox>

#include "controls/HexNumberText.h"
#include "controls/HexSpinEdit.h"
#include "core/presets/HexText.h"
#include "core/profile/RoutingCatalogue.h"
#include "ui/common/WindowFont.h"
#include "ui/common/WindowUndoKeys.h"
#include "ui/main/RoutingGrid.h"
#include "ui/main/ValueField.h"

namespace tembrel {

namespace {

// The first two characters of a cell as one byte, high digit first; false
// when they are not two hexadecimal digits.
bool CellByte(const QString& text, std::uint8_t& byte) {
    // On failure `byte` keeps its value, which SGGetEditText relies on for its default of 0.
    if (text.size() < 2) return false;
    const int value = HexPairValue(text.at(0).unicode(), text.at(1).unicode());
    if (value < 0) return false;
    byte = static_cast<std::uint8_t>(value);
    return true;
}

// The byte of the image that a data cell shows.
std::size_t CellOffset(const TRoutingGrid* grid, const TRoutingGrid* abl, int col, int row) {
    const RoutingTableId table = grid == abl ? RoutingTableId::ABL : RoutingTableId::MUX;
    // The catalogue counts data cells from 0, the grid has its headings there: catalogue column 0,
    // row 2 is grid column 1, row 3.
    for (const RoutingCell& cell : RoutingCells)
        if (cell.Table == table && cell.Column + 1 == col && cell.Row + 1 == row) return cell.Offset;
    return ProfileImageSize;  // not reached: every data cell has its byte
}

}  // namespace

TRoutingGridsPanel::TRoutingGridsPanel(QGroupBox* box, Prompter& prompter, QObject* parent) : QObject(parent) {
    const struct {
        TRoutingGrid** grid;
        const char* name;
        RoutingTableId table;
        QPoint place;
        int colWidth;
    } grids[] = {
        {&SG_ABL, "SG_ABL", RoutingTableId::ABL, {16, 20}, 78},
        {&SG_MUX, "SG_MUX", RoutingTableId::MUX, {352, 20}, 80},
    };
    for (const auto& shape : grids) {
        const RoutingTable& table = RoutingTableOf(shape.table);
        // One heading column and one heading row besides the cells.
        auto* grid = new TRoutingGrid(table.ColumnCount + 1, table.RowCount + 1, shape.colWidth, 22, box);
        grid->setObjectName(QLatin1String(shape.name));
        grid->setFont(WindowFont());
        grid->move(shape.place);
        connect(grid, &TRoutingGrid::EditRequested, this,
                [this, grid](int col, int row) { SGGetEditText(grid, col, row); });
        *shape.grid = grid;
    }

    HSEdit = CreateValueField(box, QStringLiteral("HSEdit"), prompter);
    // This place is provisional, as each edit moves the field over its cell.
    HSEdit->setGeometry(328, 52, FieldWidth, FieldHeight);
    HSEdit->hide();
    LeaveUndoKeysToWindow(HSEdit);
    connect(HSEdit, &THexSpinEdit::Exit, this, &TRoutingGridsPanel::HSEditExit);
    connect(HSEdit, &THexSpinEdit::KeyDown, this, [this](int key, Qt::KeyboardModifiers) { HSEditKeyDown(key); });
    // Puts the field between the two grids in the tab order, so that Tab from an edit in either
    // leads on to SG_MUX.
    QWidget::setTabOrder(SG_ABL, HSEdit);
    QWidget::setTabOrder(HSEdit, SG_MUX);
    // Needs both grids to exist already, as it takes their sizes from them.
    WriteGridHeadings();
}

void TRoutingGridsPanel::WriteGridHeadings() {
    const std::pair<TRoutingGrid*, RoutingTableId> headings[] = {{SG_ABL, RoutingTableId::ABL},
                                                                 {SG_MUX, RoutingTableId::MUX}};
    for (const auto& [grid, id] : headings) {
        const RoutingTable& table = RoutingTableOf(id);
        for (int col = 1; col < grid->ColCount(); ++col)
            grid->SetCell(col, 0, QLatin1String(table.ColumnNames[col - 1]));
        for (int row = 1; row < grid->RowCount(); ++row) {
            grid->SetCell(0, row, QLatin1String(table.RowNames[row - 1]));
            // Every data cell gets a valid byte text until ImageToGrids brings the real ones.
            for (int col = 1; col < grid->ColCount(); ++col) grid->SetCell(col, row, QStringLiteral("00"));
        }
    }
}

void TRoutingGridsPanel::ImageToGrids(const ProfileImage& image, ImageRange changed) {
    for (const RoutingCell& cell : RoutingCells) {
        // Cells whose single byte lies outside the changed range keep their text.
        if (!changed.Overlaps({cell.Offset, 1})) continue;
        TRoutingGrid* grid = cell.Table == RoutingTableId::ABL ? SG_ABL : SG_MUX;
        grid->SetCell(cell.Column + 1, cell.Row + 1, HexNumberText(image[cell.Offset]));
    }
}

void TRoutingGridsPanel::SGGetEditText(TRoutingGrid* Sender, int ACol, int ARow) {
    FEditGrid = Sender;
    const QString value = Sender->Cell(ACol, ARow);
    // The same sum as CellRect, moved by the grid's place in the box, since field and grid share
    // that parent. For column 2 of a grid at x = 16 with 78 pixel columns: 16 + 2 + 2 * 79 = 176.
    HSEdit->setGeometry(Sender->x() + TRoutingGrid::BorderWidth + ACol * (Sender->DefaultColWidth() + 1),
                        Sender->y() + TRoutingGrid::BorderWidth + ARow * (Sender->DefaultRowHeight() + 1),
                        Sender->DefaultColWidth(), Sender->DefaultRowHeight());
    FEditRow = ARow;
    FEditCol = ACol;
    std::uint8_t byte = 0;
    CellByte(value, byte);
    HSEdit->SetValue(byte);
    // Forgets an earlier Escape, which would otherwise discard this edit too.
    editCancelled_ = false;
    HSEdit->show();
    HSEdit->raise();
    HSEdit->setFocus(Qt::OtherFocusReason);
    emit CellEditorShown(true);
}

void TRoutingGridsPanel::HSEditKeyDown(int Key) {
    if (!FEditGrid) return;
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
        // Enter does not store anything itself: moving the focus away makes the field report Exit,
        // and HSEditExit commits.
        FEditGrid->setFocus(Qt::OtherFocusReason);
    } else if (Key == Qt::Key_Escape) {
        // Set before the focus moves, because HSEditExit runs on that move and reads it.
        editCancelled_ = true;
        FEditGrid->setFocus(Qt::OtherFocusReason);
    }
}

void TRoutingGridsPanel::HSEditExit() {
    // Hiding the editor takes the focus from it, which reports here again.
    // (It may already be out of sight with its page, which still commits.)
    if (HSEdit->isHidden() || !FEditGrid) return;
    // Decided once at the start, so that the store into the grid and the report at the end agree
    // even if a handler in between begins a new edit.
    const bool commit = !editCancelled_;
    if (commit) FEditGrid->SetCell(FEditCol, FEditRow, HSEdit->HexValue());
    // Hiding the focused editor sends the focus on to the next control; it
    // goes back to its grid instead.
    const bool focused = HSEdit->hasFocus();
    HSEdit->hide();
    if (focused) FEditGrid->setFocus(Qt::OtherFocusReason);
    emit CellEditorShown(false);
    // Reported last, when the field is hidden and the grid holds the new text. A cancelled edit,
    // or a text that is no byte, reports nothing.
    std::uint8_t byte = 0;
    if (commit && CellByte(FEditGrid->Cell(FEditCol, FEditRow), byte))
        emit CellEdited(CellOffset(FEditGrid, SG_ABL, FEditCol, FEditRow), byte);
}

void TRoutingGridsPanel::CloseCellEditor(bool commit) {
    if (HSEdit->isHidden()) return;
    if (!commit) editCancelled_ = true;
    // Called directly, not by moving the focus, so that the edit also ends when the field does not
    // have it.
    HSEditExit();
}

}  // namespace tembrel
