/*
 * Keeps the open profile's bytes in the document and moves them between disk, user edits and the
 * undo history. Opening, closing or starting a profile first settles unsaved changes, then
 * replaces the document's state and ends in StartHistory, which empties the history and signals
 * the views. Edits are worked out on a copy of the image and go through Change, which records the
 * step and emits the changed range; undo and redo come back through ShowReplacedImage. openRun_
 * ties these paths together: it holds the run that the next edit may join, so anything that
 * interrupts typing has to clear it.
 */
#include "ui/session/EditorSession.h"

#include <QFileInfo>
#include <QUndoStack>
#include <algorithm>

#include "core/compare/ProfileComparison.h"
#include "core/files/FileAccess.h"
#include "core/files/FileErrors.h"
#include "core/profile/ProfileDocument.h"
#include "core/profile/ProfileFile.h"
#include "core/profile/ProfileLength.h"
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
          [this](const ProfileImage& image, ImageRange changed) {
              // History() hands the stack out, so an undo can arrive without passing through
              // Undo(). Clearing the run here as well keeps the next keystroke from joining a step
              // the history has already moved past.
              openRun_ = nullptr;
              ShowReplacedImage(image, changed);
          },
          this)) {}

EditorSession::~EditorSession() = default;

// A new profile counts as open although the document has no file yet; notYetOnDisk_ stands in for
// it until the profile is saved or let go.
bool EditorSession::IsOpen() const { return document_.IsOpen() || notYetOnDisk_; }

const ProfileImage& EditorSession::Image() const { return document_.ProfileBuffer; }

// A new profile counts as modified even without an edit, so dropping it still brings up the save
// question.
bool EditorSession::Modified() const { return notYetOnDisk_ || (document_.IsOpen() && document_.ProfileModified()); }

bool EditorSession::ReadOnly() const { return document_.IsReadOnly(); }

QString EditorSession::ProfileName() const { return FromNativePath(FileNamePart(document_.ProfilePath)); }

void EditorSession::ReportFileError(const std::error_code& error) {
    ShowError(prompter_, owner_,
              QString::fromUtf8(FileErrorText) + QLatin1Char('\n') + QString::fromStdString(ErrorReasonText(error)));
}

// ---- Opening and closing ----

bool EditorSession::AskSaveChanges() {
    // The run ends whatever the answer, so typing resumed after a cancelled question starts a step
    // of its own.
    EndEditRun();
    if (!Modified()) return true;
    const MessageAnswer answer =
        AskYesNoCancel(prompter_, owner_, QStringLiteral("Сохранить изменения в аудио-профиле?"));
    switch (answer) {
        // A save that fails or is cancelled returns false, which stops the caller before it
        // replaces the profile and loses the changes.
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
    const std::string path = ToNativePath(chosen);
    if (PathExists(path))
        OpenAt(path);
    else if (AskCreateMissing(path))
        StartNew(WithProfileExtension(path));
}

void EditorSession::OpenNamed(const QString& path) {
    const std::string native = ToNativePath(path);
    const bool exists = PathExists(native);
    // Asked before the question about changes, so that refusing to create the file ends the
    // command with the open profile untouched and no second question.
    if (!exists && !AskCreateMissing(native)) return;
    if (!AskSaveChanges()) return;
    if (exists)
        OpenAt(native);
    else
        StartNew(WithProfileExtension(native));
}

bool EditorSession::OpenRecent(const QString& path) {
    const std::string native = ToNativePath(path);
    if (!PathExists(native)) {
        ShowError(prompter_, owner_,
                  QStringLiteral("Файл %1 не найден. Он убран из списка недавних файлов.").arg(path));
        return false;
    }
    // The result says only whether the file was found. It stays true when the user cancels here or
    // the opening fails, so false means the entry is gone from disk.
    if (AskSaveChanges()) OpenAt(native);
    return true;
}

void EditorSession::New() {
    if (!AskSaveChanges()) return;
    const std::string path = AskSaveAsPath(QString());
    if (!path.empty()) StartNew(path);
}

bool EditorSession::AskCreateMissing(const std::string& path) {
    return AskYesNo(prompter_, owner_,
                    QStringLiteral("Файл %1 не найден. Создать новый аудио-профиль?")
                        .arg(FromNativePath(FileNamePart(path))));
}

void EditorSession::StartNew(const std::string& path) {
    // Nothing is written before Save: a profile the user drops leaves no
    // empty file behind.
    document_.CloseProfileFile();
    document_.ProfilePath = path;
    document_.ProfileBuffer = {};
    document_.ProfileSnapshot = {};
    notYetOnDisk_ = true;
    StartHistory();
}

void EditorSession::OpenAt(const std::string& path) {
    std::uint64_t length = 0;
    // A file that cannot be opened or read leaves the open profile as it was.
    if (const std::error_code error = document_.OpenAndReadProfile(path, &length)) {
        ReportFileError(error);
        return;
    }
    // Cleared only after the read succeeded: on failure a new, unsaved profile must still count as
    // open. It must also precede StartHistory, whose listeners may ask for the state.
    notYetOnDisk_ = false;
    StartHistory();
    ReportFileNamed();
    if (const std::string remark = ProfileLengthRemark(length); !remark.empty())
        ShowInformation(prompter_, owner_,
                        QStringLiteral("Файл %1 %2. %3")
                            .arg(ProfileName(), QString::fromStdString(remark),
                                 length < ProfileImageSize
                                     ? QStringLiteral("Сохранение допишет их в файл.")
                                     : QStringLiteral("Сохранение запишет первые %1 байт, остальные останутся "
                                                      "в файле как есть.")
                                           .arg(ProfileImageSize)));
}

void EditorSession::ReportFileNamed() {
    // A new profile has no file in the document, so no name is reported for it here.
    if (document_.IsOpen()) emit FileNamed(QFileInfo(FromNativePath(document_.ProfilePath)).absoluteFilePath());
}

void EditorSession::Close() {
    if (!AskSaveChanges()) return;
    // Must come before StartHistory, which looks at IsOpen() to decide whether the comparison
    // ends.
    LetGo();
    StartHistory();
}

bool EditorSession::CloseForExit() {
    if (!AskSaveChanges()) return false;
    // Unlike Close, this sends no signals and leaves the history as it is.
    LetGo();
    return true;
}

void EditorSession::LetGo() {
    document_.CloseProfileFile();
    notYetOnDisk_ = false;
}

void EditorSession::StartHistory() {
    // A profile opened or closed starts a new history; a comparison ends
    // with the profile.
    openRun_ = nullptr;
    history_->Reset();
    // Going straight from one profile to another keeps the comparison; it is dropped only when
    // nothing is open any more.
    if (!IsOpen()) compared_.reset();
    emit ProfileSwitched();
    emit CaptionChanged();
}

// ---- Edits ----

void EditorSession::Change(const ProfileImage& after, ImageRange changed, const void* run) {
    // A null run never joins, and storing it below also ends the previous run. Two edits in a row
    // with the same non-null pointer give false, then true, and so make one step.
    const bool joinsLast = run && run == openRun_;
    openRun_ = run;
    // Copied because the next line overwrites the buffer, while the history needs both images.
    const ProfileImage before = document_.ProfileBuffer;
    document_.ProfileBuffer = after;
    history_->Record(before, after, changed, joinsLast);
    emit ImageChanged(changed);
    emit CaptionChanged();
}

// Does not call Record: the image comes from the history itself, and recording it would add a step
// for an undo.
void EditorSession::ShowReplacedImage(const ProfileImage& image, ImageRange changed) {
    document_.ProfileBuffer = image;
    emit ImageChanged(changed);
    emit CaptionChanged();
}

void EditorSession::SetByte(std::size_t offset, std::uint8_t value, const void* run) {
    if (!IsOpen() || offset >= ProfileImageSize) return;
    if (document_.ProfileBuffer[offset] == value) {
        // Nothing changed, but what comes next is no longer part of that run.
        if (run != openRun_) openRun_ = nullptr;
        return;
    }
    ProfileImage after = document_.ProfileBuffer;
    after[offset] = value;
    Change(after, {offset, 1}, run);
}

void EditorSession::SetBytes(std::size_t offset, const std::vector<std::uint8_t>& bytes) {
    // Also keeps the unsigned subtraction below from wrapping round.
    if (offset >= ProfileImageSize) return;
    // Bytes that would run past the end of the image are dropped: five bytes given two before the
    // end write only two.
    const std::size_t length = std::min(bytes.size(), ProfileImageSize - offset);
    ApplyEdit([&](ProfileImage& image) { std::copy_n(bytes.begin(), length, image.begin() + offset); });
}

void EditorSession::ApplyEdit(const std::function<void(ProfileImage&)>& edit) {
    if (!IsOpen()) return;
    ProfileImage after = document_.ProfileBuffer;
    edit(after);
    const ProfileImage& before = document_.ProfileBuffer;
    // The changed range is found by comparing from both ends. If bytes 10 and 14 differ, the
    // forward search stops at 10 and the backward one gives an end of 15, so the range is offset
    // 10, length 5, including the unchanged bytes between.
    const auto first = std::mismatch(before.begin(), before.end(), after.begin()).first;
    if (first == before.end()) {
        openRun_ = nullptr;
        return;
    }
    const auto last = std::mismatch(before.rbegin(), before.rend(), after.rbegin()).first;
    const auto offset = static_cast<std::size_t>(first - before.begin());
    const auto end = ProfileImageSize - static_cast<std::size_t>(last - before.rbegin());
    Change(after, {offset, end - offset}, nullptr);
}

void EditorSession::EndEditRun() { openRun_ = nullptr; }

// ---- The undo history ----

QUndoStack* EditorSession::History() const { return history_->Stack(); }

void EditorSession::Undo() {
    // Needed even when the stack has nothing to undo, since then no image comes back to end the
    // run.
    openRun_ = nullptr;
    History()->undo();
}

void EditorSession::Redo() {
    openRun_ = nullptr;
    History()->redo();
}

// ---- Comparison ----

bool EditorSession::ChooseCompared() {
    if (!IsOpen()) return false;
    const QString chosen =
        prompter_.AskOpenFileName(owner_, FileDialogRequest{QString::fromUtf8(ProfileFilter), QString()});
    if (chosen.isEmpty()) return false;
    const std::string path = ToNativePath(chosen);
    // Filled apart from compared_, so a cancelled dialog or a failed read leaves the earlier
    // comparison in place.
    ComparedProfile other;
    std::size_t count = 0;
    FileStatus status;
    std::error_code error = ReadFileStart(path, other.Image.data(), other.Image.size(), count);
    if (!error) error = PathStatus(path, status);
    if (error) {
        ReportFileError(error);
        return false;
    }
    // The size of the whole file, which may differ from the number of bytes held in Image.
    other.FileLength = status.Size;
    other.Name = FromNativePath(FileNamePart(path));
    compared_ = std::move(other);
    return true;
}

void EditorSession::TakeFromCompared(const std::vector<ImageRange>& ranges) {
    if (!compared_) return;
    // Going through ApplyEdit makes all the ranges one undo step, and no step at all when the
    // bytes already agree.
    ApplyEdit([this, &ranges](ProfileImage& image) { CopyRanges(compared_->Image, image, ranges); });
}

}  // namespace tembrel
