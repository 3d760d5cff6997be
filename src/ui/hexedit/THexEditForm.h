// The modal dialog in which the user edits one part of a data block byte by
// byte: the hex grid, undo and redo of each edit (Ctrl+Z, Ctrl+Y), a return
// to the block as it was when the dialog opened, and copy and paste of
// hexadecimal text through the clipboard (the selection, or the whole block;
// pasted at the cursor). One instance serves the whole run; every use starts
// on the high digit of byte 0.
#pragma once

#include <QByteArray>
#include <QString>

#include "ui/common/OnDemandDialog.h"
#include "ui/hexedit/HexEditHistory.h"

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

    // Edits a copy of `block` modally under `title` and returns the bytes as
    // the dialog was left with them, however it was closed; the caller stores
    // them. An empty block is returned at once.
    QByteArray EditBlock(const QByteArray& block, const QString& title);
    // What EditBlock does before the modal loop: the block, the title, and a
    // history of its own.
    void LoadBlock(const QByteArray& block, const QString& title);

    // Null until the controls are made.
    THexGridEditor* HexGrid = nullptr;
    // The block as it was when the dialog opened; BUndoClick restores it.
    QByteArray UndoData;
    // The text of the last copy or paste.
    QString ClipText;

public slots:
    void BUndoClick();
    void BCopyClick();
    void BPasteClick();
    // Takes back the last edit, or makes the last one taken back again.
    void UndoStep();
    void RedoStep();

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
    // Overwrites bytes from `offset` on as one step of the history.
    void RecordAndApply(int offset, const QByteArray& bytes);
    void ApplyStep(const HexEditStep& step, const QByteArray& bytes);

    Prompter& prompter_;
    HexEditHistory history_;
    QPushButton* BUndo = nullptr;
    QPushButton* BCopy = nullptr;
    QPushButton* BPaste = nullptr;
    QPushButton* BClose = nullptr;
};

}  // namespace tembrel
