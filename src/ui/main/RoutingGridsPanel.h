// The channel routing grids SG_ABL and SG_MUX in the group box GB_Channels,
// and their cell editor HSEdit: a hidden value field laid over the cell being
// edited, committed when it loses the focus unless Escape cancelled it.
#pragma once

#include <QObject>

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

    // Ends an open edit unsaved, then shows the image's routing bytes.
    void ImageToGrids(const ProfileImage& image);
    // Commits an open edit, then stores the cells into the image.
    void GridsToImage(ProfileImage& image);
    // Ends an open cell edit before the cells are read or rewritten.
    void CloseCellEditor(bool commit);

    // Opens the editor over a cell of `Sender`.
    void SGGetEditText(TRoutingGrid* Sender, int ACol, int ARow);
    void HSEditExit();
    void HSEditKeyDown(int Key);

    TRoutingGrid* SG_ABL = nullptr;
    TRoutingGrid* SG_MUX = nullptr;
    THexSpinEdit* HSEdit = nullptr;

signals:
    // The user committed a cell edit.
    void CellEdited();

private:
    void WriteGridHeadings();

    TRoutingGrid* FEditGrid = nullptr;
    int FEditCol = 0;
    int FEditRow = 0;
};

}  // namespace tembrel
