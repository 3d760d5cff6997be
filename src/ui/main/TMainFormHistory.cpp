// What happens after every edit of the open profile: the undo history takes
// a step and the comparison follows. Edit > Undo and Redo walk the history.
#include <QAbstractSlider>
#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QUndoStack>
#include <utility>

#include "TMainForm.h"
#include "controls/HexSpinEdit.h"
#include "core/profile/ProfileDocument.h"
#include "ui/common/GuardedHandler.h"
#include "ui/main/ProfileHistory.h"

namespace tembrel {

void TMainForm::CreateHistory() {
    history_ = new TProfileHistory(
        [this] {
            ControlsToProfile();
            return context_.Document.ProfileBuffer;
        },
        [this](const ProfileImage& image) {
            context_.Document.ProfileBuffer = image;
            ProfileToControls();
        },
        this);
    QUndoStack* stack = history_->Stack();
    connect(stack, &QUndoStack::canUndoChanged, NUndo, &QAction::setEnabled);
    connect(stack, &QUndoStack::canRedoChanged, NRedo, &QAction::setEnabled);
}

void TMainForm::ConnectProfileEdits() {
    for (THexSpinEdit* field : ParameterFields) {
        connect(field, &THexSpinEdit::Change, this, &TMainForm::ProfileEdited);
        // A value typed into a field is one step when the field is left,
        // wherever the focus goes.
        connect(field, &THexSpinEdit::Exit, this, [this] {
            fieldLeft_ = true;
            ProfileEdited();
        });
    }
    // A drag is one step when the slider is let go.
    for (QAbstractSlider* slider : findChildren<QAbstractSlider*>())
        connect(slider, &QAbstractSlider::sliderReleased, this, &TMainForm::ProfileEdited);
    connect(routingGrids_, &TRoutingGridsPanel::CellEdited, this, &TMainForm::ProfileEdited);
    connect(blockSelectors_, &TBlockSelectorsPanel::BlockChanged, this, &TMainForm::ProfileEdited);
}

void TMainForm::ProfileEdited() {
    // A change moves its partners and more fields follow; the step is taken
    // once, after all of them, from a whole image.
    if (profileEditPending_) return;
    profileEditPending_ = true;
    QTimer::singleShot(0, this, Guarded([this] {
        profileEditPending_ = false;
        const bool fieldLeft = std::exchange(fieldLeft_, false);
        if (!context_.Document.IsOpen() || history_->Applying() || (!fieldLeft && EditInProgress())) return;
        history_->Record();
        RefreshComparison();
    }));
}

bool TMainForm::EditInProgress() const {
    // Typing in a value field (the cell editor among them), or a slider held
    // down: the step comes when the field is left or the slider let go.
    if (qobject_cast<THexSpinEdit*>(QApplication::focusWidget())) return true;
    for (const QAbstractSlider* slider : findChildren<QAbstractSlider*>())
        if (slider->isSliderDown()) return true;
    return false;
}

void TMainForm::ResetHistory() {
    history_->Reset(context_.Document.ProfileBuffer);
    NUndo->setEnabled(false);
    NRedo->setEnabled(false);
}

void TMainForm::NUndoClick() {
    // An edit still open in a field counts first, so that Undo takes it back.
    if (QWidget* focused = QApplication::focusWidget(); qobject_cast<THexSpinEdit*>(focused)) focused->clearFocus();
    history_->Record();
    history_->Stack()->undo();
    RefreshComparison();
}

void TMainForm::NRedoClick() {
    history_->Stack()->redo();
    RefreshComparison();
}

}  // namespace tembrel
