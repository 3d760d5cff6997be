// The channel routing grids SG_ABL and SG_MUX in the group box GB_Channels,
// and their cell editor HSEdit: a hidden value field laid over the cell being
// edited, committed when it loses the focus unless Escape cancelled it.
#pragma once

#include <QObject>
#include <cstddef>
#include <cstdint>

#include "core/profile/ProfileLayout.h"

class QGroupBox;

namespace tembrel {

class Prompter;
class THexSpinEdit;
class TRoutingGrid;

class TRoutingGridsPanel : public QObject {
    Q_OBJECT
public:
    // Creates the grids with their headings and "00" in every data cell, and
    // the editor, inside `box`; the editor beeps through `prompter`.
    TRoutingGridsPanel(QGroupBox* box, Prompter& prompter, QObject* parent);

    // Shows the image's routing bytes in `changed` in their cells.
    void ImageToGrids(const ProfileImage& image, ImageRange changed = WholeImage);
    // Ends an open cell edit: committed, it is reported as CellEdited.
    void CloseCellEditor(bool commit);

    // Opens the editor over a cell of `Sender`.
    void SGGetEditText(TRoutingGrid* Sender, int ACol, int ARow);
    void HSEditExit();
    void HSEditKeyDown(int Key);

    TRoutingGrid* SG_ABL = nullptr;
    TRoutingGrid* SG_MUX = nullptr;
    THexSpinEdit* HSEdit = nullptr;

signals:
    // The user committed a cell edit: the byte at `offset` of the image is `value`.
    void CellEdited(std::size_t offset, std::uint8_t value);
    // The editor opened over a cell, or closed.
    void CellEditorShown(bool shown);

private:
    void WriteGridHeadings();

    TRoutingGrid* FEditGrid = nullptr;
    // Escape pressed: leaving the editor discards the edit.
    bool editCancelled_ = false;
    int FEditCol = 0;
    int FEditRow = 0;
};

}  // namespace tembrel
