// Saving the open profile: Save, Save as, the checks of the disk before a
// write, Cancel changes and the reload after another program's change.
#include "core/files/FileAccess.h"
#include "core/profile/ProfileDocument.h"
#include "core/profile/ProfilePath.h"
#include "ui/common/NativePath.h"
#include "ui/common/Prompter.h"
#include "ui/session/ProfileFileTexts.h"
#include "ui/session/EditorSession.h"

namespace tembrel {

bool EditorSession::Save() {
    EndEditRun();
    if (ReadOnly()) return SaveAs();
    if (notYetOnDisk_ && !SaveNew()) return false;
    const bool written = WriteProfile();
    emit CaptionChanged();
    if (written) ReportSaved();
    return written;
}

std::string EditorSession::AskSaveAsPath(QString initial) {
    for (;;) {
        const QString chosen =
            prompter_.AskSaveFileName(owner_, FileDialogRequest{QString::fromUtf8(ProfileFilter), initial});
        if (chosen.isEmpty()) return {};
        const std::string path = WithProfileExtension(ToNativePath(chosen));
        // The dialog does not ask before another file is replaced.
        if (!PathExists(path) || document_.IsOpenFile(path) ||
            AskYesNo(prompter_, owner_,
                     QStringLiteral("Файл %1 уже существует. Заменить его?").arg(FromNativePath(FileNamePart(path)))))
            return path;
        initial = chosen;
    }
}

bool EditorSession::SaveAs() {
    const std::string path = AskSaveAsPath(FromNativePath(document_.ProfilePath));
    if (path.empty()) return false;
    return OpenFileForSave(path) && Save();
}

bool EditorSession::OpenFileForSave(const std::string& path) {
    // The new file is opened before the old one is let go, so that a file
    // that cannot be opened leaves the profile open with its changes.
    if (const std::error_code error = document_.ReplaceProfileFile(path)) {
        // A read-only file that another editor took while it was opened again
        // for writing is gone from the profile: its bytes stay, for Save to
        // make a file of them.
        if (!document_.IsOpen() && !notYetOnDisk_) {
            notYetOnDisk_ = true;
            emit CaptionChanged();
        }
        ReportFileError(error);
        return false;
    }
    notYetOnDisk_ = false;
    ReportFileNamed();
    return true;
}

bool EditorSession::SaveNew() {
    const std::string path = document_.ProfilePath;
    // Another program may have made a file of that name since the profile was begun.
    if (PathExists(path) &&
        !AskYesNo(prompter_, owner_,
                  QStringLiteral("Файл %1 уже существует. Заменить его?").arg(ProfileName())))
        return false;
    return OpenFileForSave(path);
}

bool EditorSession::WriteProfile() {
    if (!ConfirmWriteOverDisk()) return false;
    if (const std::error_code error = document_.WriteProfile()) {
        ReportFileError(error);
        return false;
    }
    return true;
}

bool EditorSession::ConfirmWriteOverDisk() {
    DiskChange change = DiskChange::None;
    if (const std::error_code error = document_.AnnounceDiskChange(change)) {
        ReportFileError(error);
        return false;
    }
    // The file may change again while a question is open: the answer holds
    // only for the file as it was asked about.
    for (DiskChange answered = DiskChange::None; change != DiskChange::None;) {
        if (!AskAboutDiskChange(change)) return false;
        answered = change;
        if (const std::error_code error = document_.TakeNewDiskChange(change)) {
            ReportFileError(error);
            return false;
        }
        if (change != DiskChange::None) continue;
        if (answered == DiskChange::ChangedInPlace) return true;
        // The open file is no longer the one at the path: writing it would
        // reach no file anyone sees. Open the path afresh, as Save as does.
        if (const std::error_code error = document_.ReplaceProfileFile(document_.ProfilePath)) {
            ReportFileError(error);
            return false;
        }
    }
    return true;
}

bool EditorSession::AskAboutDiskChange(DiskChange change) {
    const QString file = QStringLiteral("Файл аудио-профиля ") + ProfileName();
    return AskYesNo(prompter_, owner_,
                    change == DiskChange::ChangedInPlace
                        ? file + QStringLiteral(" изменён другой программой. Перезаписать его?")
                        : file + QStringLiteral(" удалён или заменён другой программой. "
                                                "Записать аудио-профиль в файл с этим именем?"));
}

void EditorSession::ReportSaved() {
    ShowInformation(prompter_, owner_, QStringLiteral("Аудио-профиль ") + ProfileName() + QStringLiteral(" сохранён."));
}

void EditorSession::Revert() {
    if (!IsOpen()) return;
    ApplyEdit([this](ProfileImage& image) { image = document_.ProfileSnapshot; });
    // Every view shows the file's image anew, an edit of the views' own too.
    emit ImageChanged(WholeImage);
    ShowInformation(prompter_, owner_, QStringLiteral("Все изменения в аудиопрофиле отменены."));
}

void EditorSession::OfferReload() {
    DiskChange change = DiskChange::None;
    // A file that cannot be looked at now is reported when it is saved.
    if (!document_.IsOpen() || document_.TakeNewDiskChange(change)) return;
    // A deleted file has nothing to load; Save asks where to write.
    if (change != DiskChange::ChangedInPlace && change != DiskChange::Replaced) return;
    QString question = QStringLiteral("Файл аудио-профиля ") + ProfileName() +
                       (change == DiskChange::Replaced ? QStringLiteral(" заменён") : QStringLiteral(" изменён")) +
                       QStringLiteral(" другой программой. Загрузить его заново?");
    if (document_.ProfileModified())
        question += QStringLiteral("\nНесохранённые изменения в аудио-профиле будут потеряны.");
    if (!AskYesNo(prompter_, owner_, question)) return;
    const std::string path = document_.ProfilePath;
    OpenAt(path);
}

}  // namespace tembrel
