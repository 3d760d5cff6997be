// Справка > Руководство пользователя (F1): the guide in a window of its own.
#include "TMainForm.h"
#include "ui/common/NativePath.h"
#include "ui/common/Prompter.h"
#include "ui/help/THelpForm.h"

namespace tembrel {

void TMainForm::NHelpGuideClick() {
    if (!helpForm_) helpForm_ = new THelpForm(this);
    if (!helpForm_->ShowGuide(FromNativePath(context_.GuidePath)))
        ShowError(context_.prompter, this,
                  QStringLiteral("Руководство пользователя не найдено. Оно есть в папке docs/guide исходных текстов "
                                 "программы, а у установленной программы — в /usr/share/doc/tembrel/guide "
                                 "(или /usr/local/share/doc/tembrel/guide после cmake --install)."));
}

}  // namespace tembrel
