#include "ui/session/EditorSession.h"

#include <QFileInfo>
#include <QUndoStack>

#include "core/files/FileAccess.h"
#include "core/files/FileErrors.h"
#include "core/profile/ProfileDocument.h"
#include "core/profile/ProfileFile.h"
#include "core/profile/ProfilePath.h"
#include "ui/common/NativePath.h"
#include "ui/common/Prompter.h"
#include "ui/session/ProfileFileTexts.h"
#include "ui/session/ProfileHistory.h"

namespace tembrel {

EditorSession::EditorSession(ProfileDocument& document, Prompter& prompter, QObject* parent)
    : QObject(parent),
      document_(document),
      prompter_(prompter),
      history_(new TProfileHistory(
          [this] {
              GatherEdits();
              return document_.ProfileBuffer;
          },
          [this](const ProfileImage& image) {
              document_.ProfileBuffer = image;
              emit ImageReplaced();
          },
          this)) {
    history_->Reset(document_.ProfileBuffer);
}

EditorSession::~EditorSession() = default;

bool EditorSession::IsOpen() const { return document_.IsOpen(); }

bool EditorSession::Modified() const { return document_.IsOpen() && document_.ProfileModified(); }

void EditorSession::GatherEdits() {
    if (gather_ && document_.IsOpen()) gather_();
}

QString EditorSession::ProfileName() const { return FromNativePath(FileNamePart(document_.ProfileFileName)); }

void EditorSession::ReportFileError(const std::error_code& error) {
    ShowError(prompter_, owner_,
              QString::fromUtf8(FileErrorText) + QLatin1Char('\n') + QString::fromStdString(ErrorReasonText(error)));
}

// ---- Opening and closing ----

bool EditorSession::AskSaveChanges() {
    GatherEdits();
    if (!Modified()) return true;
    switch (AskYesNoCancel(prompter_, owner_, QStringLiteral("Сохранить изменения в аудио-профиле?"))) {
        case MessageAnswer::Yes: return Save();
        case MessageAnswer::No: return true;
        default: return false;
    }
}

void EditorSession::Open() {
    if (!AskSaveChanges()) return;
    const QString chosen =
        prompter_.AskOpenFileName(owner_, FileDialogRequest{QString::fromUtf8(ProfileFilter), QString()});
    if (chosen.isEmpty()) return;
    OpenAt(ToNativePath(chosen));
}

void EditorSession::OpenNamed(const QString& path) {
    const std::string native = ToNativePath(path);
    if (!PathExists(native) && !AskYesNo(prompter_, owner_,
                                         QStringLiteral("Файл %1 не найден. Создать новый аудио-профиль?")
                                             .arg(FromNativePath(FileNamePart(native)))))
        return;
    if (!AskSaveChanges()) return;
    OpenAt(native);
}

bool EditorSession::OpenRecent(const QString& path) {
    const std::string native = ToNativePath(path);
    if (!PathExists(native)) {
        ShowError(prompter_, owner_,
                  QStringLiteral("Файл %1 не найден. Он убран из списка недавних файлов.").arg(path));
        return false;
    }
    if (AskSaveChanges()) OpenAt(native);
    return true;
}

void EditorSession::OpenAt(const std::string& path) {
    document_.CloseProfileFile();
    document_.ProfileFileName = path;
    std::error_code error = document_.OpenProfileFile();
    if (!error) {
        error = document_.ReadProfile();
        // Never show, and later save, an image that could not be read.
        if (error) document_.CloseProfileFile();
    }
    if (error) ReportFileError(error);
    StartHistory();
    ReportFileNamed();
}

void EditorSession::ReportFileNamed() {
    if (document_.IsOpen()) emit FileNamed(QFileInfo(FromNativePath(document_.ProfileFileName)).absoluteFilePath());
}

void EditorSession::Close() {
    if (!AskSaveChanges()) return;
    document_.CloseProfileFile();
    StartHistory();
}

bool EditorSession::CloseForExit() {
    if (!AskSaveChanges()) return false;
    document_.CloseProfileFile();
    return true;
}

void EditorSession::StartHistory() {
    // A profile opened or closed starts a new history; a comparison ends
    // with the profile.
    history_->Reset(document_.ProfileBuffer);
    if (!document_.IsOpen()) compared_.reset();
    emit ProfileSwitched();
    emit CaptionChanged();
}

// ---- The undo history ----

QUndoStack* EditorSession::History() const { return history_->Stack(); }

void EditorSession::RecordEdit() {
    if (!document_.IsOpen() || history_->Applying()) return;
    history_->Record();
    emit CaptionChanged();
}

void EditorSession::Undo() {
    // An edit still in the controls counts first, so that Undo takes it back.
    history_->Record();
    History()->undo();
    emit CaptionChanged();
}

void EditorSession::Redo() {
    History()->redo();
    emit CaptionChanged();
}

void EditorSession::ApplyEdit(const std::function<void(ProfileImage&)>& edit) {
    if (!document_.IsOpen()) return;
    GatherEdits();
    edit(document_.ProfileBuffer);
    emit ImageReplaced();
    RecordEdit();
}

// ---- Comparison ----

bool EditorSession::ChooseCompared() {
    if (!document_.IsOpen()) return false;
    const QString chosen =
        prompter_.AskOpenFileName(owner_, FileDialogRequest{QString::fromUtf8(ProfileFilter), QString()});
    if (chosen.isEmpty()) return false;
    const std::string path = ToNativePath(chosen);
    ComparedProfile other;
    std::size_t count = 0;
    FileStatus status;
    std::error_code error = ReadFileStart(path, other.Image.data(), other.Image.size(), count);
    if (!error) error = PathStatus(path, status);
    if (error) {
        ReportFileError(error);
        return false;
    }
    other.FileLength = status.Size;
    other.Name = FromNativePath(FileNamePart(path));
    compared_ = std::move(other);
    return true;
}

void EditorSession::TakeFromCompared(const std::vector<ImageRange>& ranges) {
    if (!compared_) return;
    ApplyEdit([this, &ranges](ProfileImage& image) { CopyRanges(compared_->Image, image, ranges); });
}

}  // namespace tembrel
