// The open profile's flows, without a window: opening, saving, closing,
// reverting and reloading it, the checks of the disk before a write, the
// undo history and the profile it is compared with. Its questions and
// messages go through the prompter; the window shows what it reports.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "core/compare/ProfileComparison.h"
#include "core/profile/ProfileLayout.h"

class QUndoStack;
class QWidget;

namespace tembrel {

class ProfileDocument;
class Prompter;
class TProfileHistory;
enum class DiskChange;

// A profile compared with the open one: read once, never locked or written.
struct ComparedProfile {
    ProfileImage Image{};
    std::uint64_t FileLength = 0;
    QString Name;  // the name part of its path
};

class EditorSession : public QObject {
    Q_OBJECT
public:
    EditorSession(ProfileDocument& document, Prompter& prompter, QObject* parent = nullptr);
    ~EditorSession() override;

    // The window the questions and messages belong to; none in tests.
    void SetDialogOwner(QWidget* owner) { owner_ = owner; }
    // Puts the edits that controls hold and the image does not yet into the image.
    void SetGatherEdits(std::function<void()> gather) { gather_ = std::move(gather); }

    ProfileDocument& Document() const { return document_; }
    bool IsOpen() const;
    // The image differs from what the file held when last read or written;
    // edits still in the controls count once gathered.
    bool Modified() const;
    void GatherEdits();
    // The name part of the open profile's path.
    QString ProfileName() const;

    // ---- Opening and closing ----
    // Профиль > Открыть: the question about changes, the dialog, the file
    // (created when missing, as the dialog's choice).
    void Open();
    // A name from the command line or a drop: a missing file is created only
    // when the user agrees.
    void OpenNamed(const QString& path);
    // A recently opened profile; false, after a message, when it is gone.
    bool OpenRecent(const QString& path);
    // Opens `path` without questions: the open profile is let go first.
    void OpenAt(const std::string& path);
    void Close();
    // Before the program ends: false when the window must stay open.
    bool CloseForExit();
    // Offers to save a changed profile. False: the command stops, on Отмена
    // or when the save chosen did not reach the disk.
    bool AskSaveChanges();

    // ---- Saving ----
    bool Save();
    bool SaveAs();
    // Отменить изменения в профиле: the image as the file held it.
    void Revert();
    // On return to the window: once per change of the file by another
    // program, the offer to load it again.
    void OfferReload();

    // ---- The undo history ----
    QUndoStack* History() const;
    // Makes a step when the image changed since the last one.
    void RecordEdit();
    void Undo();
    void Redo();
    // Changes the image as one step of the history.
    void ApplyEdit(const std::function<void(ProfileImage&)>& edit);

    // ---- Comparison ----
    // Asks for the other profile and reads it; false when none was read.
    bool ChooseCompared();
    const std::optional<ComparedProfile>& Compared() const { return compared_; }
    // Takes ranges of the compared profile over, as one step.
    void TakeFromCompared(const std::vector<ImageRange>& ranges);

signals:
    // A profile was opened or closed: the controls, caption and menus start anew.
    void ProfileSwitched();
    // The image changed apart from the controls: they show it anew.
    void ImageReplaced();
    // The profile's name or its unsaved state may have changed.
    void CaptionChanged();
    // The profile is open under `path`, a whole path: it was opened, or
    // saved under a new name.
    void FileNamed(const QString& path);

private:
    // Writes the image after the checks of the disk; reports a failure.
    bool WriteProfile();
    // Asks what to do when another program changed, replaced or deleted the
    // file, and looks again after every answer. False: nothing is to be written.
    bool ConfirmWriteOverDisk();
    bool AskAboutDiskChange(DiskChange change);
    void ReportSaved();
    void ReportFileError(const std::error_code& error);
    // The name the user gave for Save as, asked until an existing other file
    // may be replaced; empty when cancelled.
    std::string AskSaveAsPath();
    void StartHistory();
    void ReportFileNamed();

    ProfileDocument& document_;
    Prompter& prompter_;
    QWidget* owner_ = nullptr;
    std::function<void()> gather_;
    TProfileHistory* history_;
    std::optional<ComparedProfile> compared_;
};

}  // namespace tembrel
