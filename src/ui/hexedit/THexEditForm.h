// The modal dialog in which the user edits one part of a data block byte by
// byte: the hex grid, an undo of everything since the dialog opened, and copy
// and paste of the whole block as hexadecimal text through the clipboard.
// One instance serves the whole run; every use starts on the high digit of
// byte 0.
#pragma once

#include <QByteArray>
#include <QString>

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

    // Edits a copy of `block` modally and returns the bytes as the dialog was
    // left with them, however it was closed; the caller stores them. An empty
    // block is returned at once.
    QByteArray EditBlock(const QByteArray& block);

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
