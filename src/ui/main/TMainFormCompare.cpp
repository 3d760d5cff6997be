// Comparing the open profile with another one: the window that lists the
// differences follows the open profile; a difference taken over is one step.
#include "TMainForm.h"
#include "ui/help/GuideWindow.h"
#include "ui/compare/TCompareForm.h"
#include "ui/session/EditorSession.h"

namespace tembrel {

void TMainForm::NCompareAPFClick() {
    if (!session_.ChooseCompared()) return;
    if (!compareForm_) {
        compareForm_ = new TCompareForm(context_.Presets, this);
        connect(compareForm_, &TCompareForm::TakeRequested, &session_, &EditorSession::TakeFromCompared);
        // Undo and redo of the profile work in this window too.
        compareForm_->addActions({NUndo, NRedo});
        AddGuideKey(compareForm_, QString::fromStdString(context_.GuidePath), ComparisonPage, context_.prompter);
    }
    const ComparedProfile& other = *session_.Compared();
    compareForm_->SetOpenFile(session_.ProfileName());
    compareForm_->SetOtherFile(other.Name, other.FileLength);
    compareForm_->show();
    compareForm_->raise();
    RefreshComparison();
}

void TMainForm::RefreshComparison() {
    if (!compareForm_ || !compareForm_->isVisible()) return;
    if (!session_.IsOpen() || !session_.Compared()) {
        compareForm_->hide();
        return;
    }
    // Save as may have given the open profile another name.
    compareForm_->SetOpenFile(session_.ProfileName());
    compareForm_->ShowDifferences(session_.Image(), session_.Compared()->Image);
}

}  // namespace tembrel
