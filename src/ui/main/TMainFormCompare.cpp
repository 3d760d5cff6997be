// Comparing the open profile with another one: the menu command, the window
// that lists the differences and follows the open profile, and taking
// differences over.
#include "TMainForm.h"
#include "controls/HexSpinEdit.h"
#include "core/profile/ProfileDocument.h"
#include "core/profile/ProfileFile.h"
#include "core/profile/ProfilePath.h"
#include "ui/common/Prompter.h"
#include "ui/compare/TCompareForm.h"
#include "ui/main/ProfileFileTexts.h"

namespace tembrel {

void TMainForm::NCompareAPFClick() {
    if (!context_.Document.IsOpen()) return;
    const QString chosen =
        context_.prompter.AskOpenFileName(this, FileDialogRequest{QString::fromUtf8(ProfileFilter), QString()});
    if (chosen.isEmpty()) return;
    // Read once, never locked and never written: only its bytes are shown.
    ProfileImage other{};
    std::size_t count = 0;
    if (ReadFileStart(ToNativePath(chosen), other.data(), other.size(), count)) {
        ShowError(context_.prompter, this, QString::fromUtf8(FileErrorText));
        return;
    }
    if (!compareForm_) {
        compareForm_ = new TCompareForm(context_.Presets, this);
        connect(compareForm_, &TCompareForm::TakeRequested, this, &TMainForm::TakeFromOther);
    }
    compareForm_->SetOther(other, FromNativePath(FileNamePart(ToNativePath(chosen))));
    compareForm_->show();
    compareForm_->raise();
    RefreshComparison();
}

void TMainForm::RefreshComparison() {
    if (!compareForm_ || !compareForm_->isVisible()) return;
    if (!context_.Document.IsOpen()) {
        compareForm_->hide();
        return;
    }
    ControlsToProfile();
    compareForm_->ShowDifferences(context_.Document.ProfileBuffer);
}

void TMainForm::TakeFromOther(const std::vector<ImageRange>& ranges) {
    if (!context_.Document.IsOpen()) return;
    ControlsToProfile();
    CopyRanges(compareForm_->Other(), context_.Document.ProfileBuffer, ranges);
    ProfileToControls();
    RefreshComparison();
}

}  // namespace tembrel
