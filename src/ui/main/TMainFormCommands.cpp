// The profile commands of the main window: open, save, save as, close,
// cancel changes, exit and the question before changes are lost.
#include <QFile>
#include <QTabWidget>

#include "TMainForm.h"
#include "core/profile/ProfileDocument.h"
#include "core/profile/ProfilePath.h"
#include "ui/common/Prompter.h"
#include "ui/main/ProfileFileTexts.h"

namespace tembrel {

bool TMainForm::OpenProfileFile() {
    if (!context_.Document.OpenProfileFile()) return true;
    ShowError(context_.prompter, this, QString::fromUtf8(FileErrorText));
    return false;
}

bool TMainForm::ConfirmWriteOverDisk() {
    ProfileDocument& document = context_.Document;
    DiskChange change = DiskChange::None;
    if (document.CheckDisk(change)) {
        ShowError(context_.prompter, this, QString::fromUtf8(FileErrorText));
        return false;
    }
    const QString file = QStringLiteral("Файл аудио-профиля ") + ProfileNameText();
    switch (change) {
    case DiskChange::None:
        return true;
    case DiskChange::ChangedInPlace:
        return AskYesNo(context_.prompter, this, file + QStringLiteral(" изменён другой программой. Перезаписать его?"));
    case DiskChange::Replaced:
    case DiskChange::Deleted:
        // The open file is no longer the one at the path: writing it would
        // reach no file anyone sees. Open the path afresh, as Save as does.
        if (!AskYesNo(context_.prompter, this,
                      file + QStringLiteral(" удалён или заменён другой программой. "
                                            "Записать аудио-профиль в файл с этим именем?")))
            return false;
        if (document.ReplaceProfileFile(document.ProfileFileName)) {
            ShowError(context_.prompter, this, QString::fromUtf8(FileErrorText));
            return false;
        }
        return true;
    }
    return false;
}

bool TMainForm::WriteProfile() {
    if (!ConfirmWriteOverDisk()) return false;
    if (!context_.Document.WriteProfile()) return true;
    ShowError(context_.prompter, this, QString::fromUtf8(FileErrorText));
    return false;
}

QString TMainForm::ProfileNameText() const { return FromNativePath(FileNamePart(context_.Document.ProfileFileName)); }

void TMainForm::ReportSaved() {
    ShowInformation(context_.prompter, this,
                    QStringLiteral("Аудио-профиль ") + ProfileNameText() + QStringLiteral(" сохранён."));
}

bool TMainForm::AskSaveChanges() {
    ControlsToProfile();
    if (!context_.Document.IsOpen() || !context_.Document.ProfileModified()) return true;
    if (!AskYesNo(context_.prompter, this, QStringLiteral("Сохранить изменения в аудио-профиле?"))) return true;
    NSaveAPFClick();
    // A failed save has shown its error and left the profile changed.
    return !context_.Document.ProfileModified();
}

void TMainForm::NOpenAPFClick() {
    if (!AskSaveChanges()) return;
    const QString chosen =
        context_.prompter.AskOpenFileName(this, FileDialogRequest{QString::fromUtf8(ProfileFilter), QString()});
    if (chosen.isEmpty()) return;
    OpenProfileAt(chosen);
}

void TMainForm::OpenProfileAt(const QString& path) { OpenProfileAtNativePath(ToNativePath(path)); }

void TMainForm::OpenProfileAtNativePath(const std::string& path) {
    // Built while their tabs are hidden, so that their controls show with them.
    EnsurePagesBuilt();
    ProfileDocument& document = context_.Document;
    document.CloseProfileFile();
    document.ProfileFileName = path;
    if (OpenProfileFile() && document.ReadProfile()) {
        // Never show, and later save, an image that could not be read.
        document.CloseProfileFile();
        ShowError(context_.prompter, this, QString::fromUtf8(FileErrorText));
    }
    UpdateCaptionAndPages();
    if (document.IsOpen() && PageControl->currentWidget() == TSAbout) PageControl->setCurrentWidget(TSBase);
    ProfileToControls();
    UpdateProfileMenus();
}

void TMainForm::NSaveAPFClick() {
    ControlsToProfile();
    if (!WriteProfile()) return;
    UpdateCaptionAndPages();
    ReportSaved();
}

void TMainForm::NSaveAPFAsClick() {
    ProfileDocument& document = context_.Document;
    const QString chosen = context_.prompter.AskSaveFileName(
        this, FileDialogRequest{QString::fromUtf8(ProfileFilter), FromNativePath(document.ProfileFileName)});
    if (chosen.isEmpty()) return;
    // The new file is opened before the old one is let go, so that a file
    // that cannot be opened leaves the profile open with its changes.
    if (document.ReplaceProfileFile(WithProfileExtension(ToNativePath(chosen)))) {
        ShowError(context_.prompter, this, QString::fromUtf8(FileErrorText));
        return;
    }
    ControlsToProfile();
    const bool written = WriteProfile();
    UpdateCaptionAndPages();
    if (written) ReportSaved();
}

void TMainForm::NCloseAPFClick() {
    if (!AskSaveChanges()) return;
    context_.Document.CloseProfileFile();
    UpdateCaptionAndPages();
    UpdateProfileMenus();
}

void TMainForm::NExitClick() { close(); }

bool TMainForm::FormCloseQuery() {
    if (!AskSaveChanges()) return false;
    context_.Document.CloseProfileFile();
    SaveChangedSettings();
    return true;
}

void TMainForm::NCancelChangesClick() {
    context_.Document.RevertToSnapshot();
    ProfileToControls();
    ShowInformation(context_.prompter, this, QStringLiteral("Все изменения в аудиопрофиле отменены."));
}

}  // namespace tembrel
