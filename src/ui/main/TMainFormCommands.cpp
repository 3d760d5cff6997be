// The commands of the main window, each carried out by the session, the keys
// that reach them, and what the window shows of the session's changes.
#include <QAction>
#include <QCloseEvent>
#include <QMenuBar>
#include <QTimer>
#include <QUndoStack>

#include "TMainForm.h"
#include "ui/common/GuardedHandler.h"
#include "ui/help/GuideWindow.h"
#include "ui/hexedit/THexEditForm.h"
#include "ui/main/ParameterPages.h"
#include "ui/presets/TPresetsForm.h"
#include "ui/session/EditorSession.h"

namespace tembrel {

void TMainForm::ConnectSession() {
    session_.SetDialogOwner(this);
    connect(&session_, &EditorSession::ProfileSwitched, this, &TMainForm::ShowProfile);
    connect(&session_, &EditorSession::ImageChanged, this, &TMainForm::ShowImage);
    connect(&session_, &EditorSession::CaptionChanged, this, &TMainForm::UpdateCaption);
    QUndoStack* history = session_.History();
    connect(history, &QUndoStack::canUndoChanged, this, &TMainForm::UpdateUndoActions);
    connect(history, &QUndoStack::canRedoChanged, this, &TMainForm::UpdateUndoActions);
    UpdateUndoActions();
}

void TMainForm::UpdateUndoActions() {
    const QUndoStack* history = session_.History();
    NUndo->setEnabled(history->canUndo() || (pages_ && pages_->TypedEditOpen()));
    NRedo->setEnabled(history->canRedo());
}

void TMainForm::CreateKeys() {
    // F10 opens the first menu, as on other desktops; the arrows go on from there.
    auto* menuKey = new QAction(this);
    menuKey->setObjectName(QStringLiteral("NMenuKey"));
    menuKey->setShortcut(Qt::Key_F10);
    connect(menuKey, &QAction::triggered, this, [this] {
        menuBar()->setFocus(Qt::ShortcutFocusReason);
        menuBar()->setActiveAction(NProfile->menuAction());
    });
    addAction(menuKey);
    const QString guide = QString::fromStdString(context_.GuidePath);
    AddGuideKey(&context_.PresetsForm, guide, PresetsWindowPage, context_.prompter);
    AddGuideKey(&context_.HexEditForm, guide, HexDialogPage, context_.prompter);
}

void TMainForm::NNewAPFClick() { session_.New(); }

void TMainForm::NOpenAPFClick() { session_.Open(); }

void TMainForm::NSaveAPFClick() { session_.Save(); }

void TMainForm::NSaveAPFAsClick() { session_.SaveAs(); }

void TMainForm::NExportTextClick() { session_.ExportText(context_.Presets); }

void TMainForm::NImportTextClick() { session_.ImportText(); }

void TMainForm::NCloseAPFClick() { session_.Close(); }

void TMainForm::NExitClick() { close(); }

void TMainForm::NCancelChangesClick() { session_.Revert(); }

void TMainForm::NUndoClick() { session_.Undo(); }

void TMainForm::NRedoClick() { session_.Redo(); }

void TMainForm::NHelpGuideClick() {
    ShowGuidePage(this, QString::fromStdString(context_.GuidePath), MainWindowPage, context_.prompter);
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // Only unsaved changes keep the window open: the user's Отмена, a save
    // that failed, or an error on the way there.
    bool close = false;
    bool asked = false;
    RunGuarded([&] {
        CommitTypedEdits();
        close = session_.CloseForExit();
        asked = true;
    });
    if (!asked) close = !session_.Modified();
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
        QTimer::singleShot(0, this, Guarded([this] { session_.OfferReload(); }));
}

}  // namespace tembrel
