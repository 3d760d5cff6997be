// The question on return to the window when another program changed the
// open profile's file.
#include <QEvent>
#include <QTimer>

#include "TMainForm.h"
#include "core/profile/ProfileDocument.h"
#include "ui/common/GuardedHandler.h"
#include "ui/common/Prompter.h"

namespace tembrel {

void TMainForm::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Asked after the activation has settled, not inside its event.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        QTimer::singleShot(0, this, Guarded([this] { AskReloadChangedProfile(); }));
}

void TMainForm::AskReloadChangedProfile() {
    ProfileDocument& document = context_.Document;
    DiskChange change = DiskChange::None;
    // A file that cannot be looked at now is reported when it is saved.
    if (!document.IsOpen() || document.TakeNewDiskChange(change)) return;
    // A deleted file has nothing to load; Save asks where to write.
    if (change != DiskChange::ChangedInPlace && change != DiskChange::Replaced) return;
    ControlsToProfile();
    QString question = QStringLiteral("Файл аудио-профиля ") + ProfileNameText() +
                       (change == DiskChange::Replaced ? QStringLiteral(" заменён") : QStringLiteral(" изменён")) +
                       QStringLiteral(" другой программой. Загрузить его заново?");
    if (document.ProfileModified())
        question += QStringLiteral("\nНесохранённые изменения в аудио-профиле будут потеряны.");
    if (!AskYesNo(context_.prompter, this, question)) return;
    const std::string path = document.ProfileFileName;
    OpenProfileAtNativePath(path);
}

}  // namespace tembrel
