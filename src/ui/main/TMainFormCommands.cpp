// The profile commands of the main window, each carried out by the session,
// and what the window shows of the session's changes.
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QTimer>
#include <QUndoStack>

#include "TMainForm.h"
#include "controls/HexSpinEdit.h"
#include "core/profile/ProfileDocument.h"
#include "ui/common/GuardedHandler.h"
#include "ui/main/ParameterPages.h"
#include "ui/session/EditorSession.h"

namespace tembrel {

void TMainForm::ConnectSession() {
    session_->SetDialogOwner(this);
    session_->SetGatherEdits([this] {
        if (pages_) pages_->GatherInto(context_.Document.ProfileBuffer);
    });
    connect(session_, &EditorSession::ProfileSwitched, this, &TMainForm::ShowProfile);
    connect(session_, &EditorSession::ImageReplaced, this, &TMainForm::ShowImage);
    connect(session_, &EditorSession::CaptionChanged, this, &TMainForm::UpdateCaption);
    QUndoStack* history = session_->History();
    connect(history, &QUndoStack::canUndoChanged, NUndo, &QAction::setEnabled);
    connect(history, &QUndoStack::canRedoChanged, NRedo, &QAction::setEnabled);
}

void TMainForm::NOpenAPFClick() { session_->Open(); }

void TMainForm::NSaveAPFClick() { session_->Save(); }

void TMainForm::NSaveAPFAsClick() { session_->SaveAs(); }

void TMainForm::NCloseAPFClick() { session_->Close(); }

void TMainForm::NExitClick() { close(); }

void TMainForm::NCancelChangesClick() { session_->Revert(); }

void TMainForm::NUndoClick() {
    // An edit still open in a field counts first, so that Undo takes it back.
    if (QWidget* focused = QApplication::focusWidget(); qobject_cast<THexSpinEdit*>(focused)) focused->clearFocus();
    session_->Undo();
}

void TMainForm::NRedoClick() { session_->Redo(); }

void TMainForm::closeEvent(QCloseEvent* event) {
    // Only unsaved changes keep the window open: the user's Отмена, a save
    // that failed, or an error on the way there.
    bool close = false;
    bool asked = false;
    RunGuarded([&] {
        close = session_->CloseForExit();
        asked = true;
    });
    if (!asked) close = !session_->Modified();
    if (!close) {
        event->ignore();
        return;
    }
    SaveChangedSettings();
    event->accept();
}

void TMainForm::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Asked after the activation has settled, not inside its event.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        QTimer::singleShot(0, this, Guarded([this] { session_->OfferReload(); }));
}

}  // namespace tembrel
