// The modal dialog in which the user edits one part of a data block byte by
// byte: the hex grid, an undo of everything since the dialog opened, and copy
// and paste of the whole block as hexadecimal text through the clipboard.
// One instance serves the whole run; every use starts on the high digit of
// byte 0.
#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>

#include "ui/common/OnDemandDialog.h"

class QPushButton;

namespace tembrel {

class Prompter;
class THexGridEditor;

class THexEditForm : public TOnDemandDialog {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 523;
    static constexpr int ClientHeight = 475;

    // Messages go through `prompter`, which must outlive the dialog.
    explicit THexEditForm(Prompter& prompter, ControlCreation controls = ControlCreation::AtOnce,
                          QWidget* parent = nullptr);
    ~THexEditForm() override;

    // Edits `length` bytes at `block` (inside the profile image) modally and
    // copies the result back over them however the dialog was closed. The
    // block is not touched while the dialog is open: undo reads it.
    void EditBlock(std::uint8_t* block, std::size_t length);

    // Null until the controls are made.
    THexGridEditor* HexGrid = nullptr;
    // The block as it was when the dialog opened; BUndoClick restores it.
    const std::uint8_t* UndoSource = nullptr;
    std::size_t UndoLength = 0;
    // The text of the last copy or paste.
    QString ClipText;

public slots:
    void BUndoClick();
    void BCopyClick();
    void BPasteClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void CreateControls() override;
    void CreateGrid();
    void FitOffsetColumn();
    void CreateButtons();
    void CreateShortcuts();
    void FormHide();

    Prompter& prompter_;
    QPushButton* BUndo = nullptr;
    QPushButton* BCopy = nullptr;
    QPushButton* BPaste = nullptr;
    QPushButton* BClose = nullptr;
};

}  // namespace tembrel
