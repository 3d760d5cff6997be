// The channel routing grids on "Параметры каналов и др." and their cell
// editor: a hidden value field laid over the cell being edited, committed
// when it loses the focus unless Escape cancelled it.
#include <QGroupBox>
#include <QKeyEvent>

#include "TMainForm.h"
#include "controls/HexNumberText.h"
#include "controls/HexSpinEdit.h"
#include "document/ProfileDocument.h"
#include "presets/HexText.h"
#include "ui/common/WindowFont.h"
#include "ui/main/RoutingGrid.h"

namespace tembrel {

namespace {

// The first two characters of a cell as one byte, high digit first; false
// when they are not two hexadecimal digits.
bool CellByte(const QString& text, std::uint8_t& byte) {
    if (text.size() < 2) return false;
    const int value = HexPairValue(text.at(0).unicode(), text.at(1).unicode());
    if (value < 0) return false;
    byte = static_cast<std::uint8_t>(value);
    return true;
}

// Calls visit(grid, col, row, offset) for every data cell of both grids,
// SG_ABL first, row by row.
template <typename Visit>
void ForEachCell(TRoutingGrid* abl, TRoutingGrid* mux, Visit visit) {
    const struct {
        TRoutingGrid* grid;
        const std::size_t* offsets;
    } grids[] = {{abl, ABLCellOffsets.data()}, {mux, MUXCellOffsets.data()}};
    for (const auto& table : grids) {
        const int columns = table.grid->ColCount() - 1;
        for (int row = 1; row < table.grid->RowCount(); ++row)
            for (int col = 1; col <= columns; ++col)
                visit(table.grid, col, row, table.offsets[(row - 1) * columns + (col - 1)]);
    }
}

}  // namespace

void TMainForm::CreateRoutingGrids() {
    GB_Channels = CreateGroupBox(TSOthers, "GB_Channels", "Параметры каналов [AUXO*, BEAR*, LINE*, MUX*]",
                                 QRect(8, 8, 617, 201));
    const struct {
        TRoutingGrid** grid;
        const char* name;
        QPoint place;
        int cols, rows, colWidth;
    } grids[] = {
        {&SG_ABL, "SG_ABL", {16, 20}, 4, 7, 78},
        {&SG_MUX, "SG_MUX", {352, 20}, 3, 3, 80},
    };
    for (const auto& shape : grids) {
        auto* grid = new TRoutingGrid(shape.cols, shape.rows, shape.colWidth, 22, GB_Channels);
        grid->setObjectName(QLatin1String(shape.name));
        grid->setFont(WindowFont());
        grid->move(shape.place);
        connect(grid, &TRoutingGrid::EditRequested, this,
                [this, grid](int col, int row) { SGGetEditText(grid, col, row); });
        *shape.grid = grid;
    }

    HSEdit = CreateValueField(GB_Channels, QStringLiteral("HSEdit"));
    HSEdit->setGeometry(328, 52, 41, 22);
    HSEdit->hide();
    connect(HSEdit, &THexSpinEdit::Exit, this, &TMainForm::HSEditExit);
    connect(HSEdit, &THexSpinEdit::KeyDown, this, [this](int key, Qt::KeyboardModifiers) { HSEditKeyDown(key); });
    setTabOrder(SG_ABL, HSEdit);
    setTabOrder(HSEdit, SG_MUX);
}

void TMainForm::WriteGridHeadings() {
    const struct {
        TRoutingGrid* grid;
        const char* const* columns;
        const char* const* rows;
    } headings[] = {
        {SG_ABL, ABLColumnNames.data(), ABLRowNames.data()},
        {SG_MUX, MUXColumnNames.data(), MUXRowNames.data()},
    };
    for (const auto& heading : headings) {
        TRoutingGrid* grid = heading.grid;
        for (int col = 1; col < grid->ColCount(); ++col)
            grid->SetCell(col, 0, QLatin1String(heading.columns[col - 1]));
        for (int row = 1; row < grid->RowCount(); ++row) {
            grid->SetCell(0, row, QLatin1String(heading.rows[row - 1]));
            for (int col = 1; col < grid->ColCount(); ++col) grid->SetCell(col, row, QStringLiteral("00"));
        }
    }
}

void TMainForm::GridsToControls() {
    // An edit still open belongs to the image being replaced.
    CloseCellEditor(false);
    const ProfileImage& image = context_.Document.ProfileBuffer;
    ForEachCell(SG_ABL, SG_MUX, [&image](TRoutingGrid* grid, int col, int row, std::size_t offset) {
        grid->SetCell(col, row, HexNumberText(image[offset]));
    });
}

void TMainForm::GridsToProfile() {
    // What the user sees in an open editor is what gets stored.
    CloseCellEditor(true);
    ProfileImage& image = context_.Document.ProfileBuffer;
    ForEachCell(SG_ABL, SG_MUX, [&image](TRoutingGrid* grid, int col, int row, std::size_t offset) {
        std::uint8_t byte = 0;
        if (CellByte(grid->Cell(col, row), byte)) image[offset] = byte;
    });
}

void TMainForm::SGGetEditText(TRoutingGrid* Sender, int ACol, int ARow) {
    FEditGrid = Sender;
    const QString value = Sender->Cell(ACol, ARow);
    HSEdit->setGeometry(Sender->x() + TRoutingGrid::BorderWidth + ACol * (Sender->DefaultColWidth() + 1),
                        Sender->y() + TRoutingGrid::BorderWidth + ARow * (Sender->DefaultRowHeight() + 1),
                        Sender->DefaultColWidth(), Sender->DefaultRowHeight());
    FEditRow = ARow;
    FEditCol = ACol;
    std::uint8_t byte = 0;
    CellByte(value, byte);
    HSEdit->SetValue(byte);
    HSEdit->SetTag(0);
    HSEdit->show();
    HSEdit->raise();
    HSEdit->setFocus(Qt::OtherFocusReason);
}

void TMainForm::HSEditKeyDown(int Key) {
    if (!FEditGrid) return;
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
        FEditGrid->setFocus(Qt::OtherFocusReason);
    } else if (Key == Qt::Key_Escape) {
        HSEdit->SetTag(1);
        FEditGrid->setFocus(Qt::OtherFocusReason);
    }
}

void TMainForm::HSEditExit() {
    // Hiding the editor takes the focus from it, which reports here again.
    // (It may already be out of sight with its page, which still commits.)
    if (HSEdit->isHidden() || !FEditGrid) return;
    if ((HSEdit->Tag() & 1) == 0) FEditGrid->SetCell(FEditCol, FEditRow, HSEdit->HexValue());
    HSEdit->hide();
}

void TMainForm::CloseCellEditor(bool commit) {
    if (HSEdit->isHidden()) return;
    if (!commit) HSEdit->SetTag(1);
    HSEditExit();
}

}  // namespace tembrel
