// The open profile's flows, without a window, and the only way to its bytes:
// opening, saving, closing, reverting and reloading it, the checks of the
// disk before a write, every edit as a step of the undo history, the text
// form and the profile it is compared with. Its questions and messages go
// through the prompter; the views show the image when it reports a change.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "core/profile/ProfileLayout.h"

class QUndoStack;

namespace tembrel {

class PresetTable;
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

    bool IsOpen() const;
    // The open profile's bytes as edited: what every view shows.
    const ProfileImage& Image() const;
    // The image differs from what the file held when last read or written.
    bool Modified() const;
    // The name part of the open profile's path.
    QString ProfileName() const;
    // The open profile's file may be read but not written: Save asks where
    // to save it, as Save as does.
    bool ReadOnly() const;

    // ---- Opening and closing ----
    // Профиль > Открыть: the question about changes, the dialog, the file.
    // A name that names no file begins a new profile when the user agrees.
    void Open();
    // A name from the command line or a drop, the same way.
    void OpenNamed(const QString& path);
    // Профиль > Новый: the question about changes, the name, then a new
    // profile of zero bytes under it, unsaved: its file is made by Save.
    void New();
    // A recently opened profile; false, after a message, when it is gone.
    bool OpenRecent(const QString& path);
    // Opens the existing file `path` without questions; the open profile is
    // let go once the new one is read. A file not of an image's length is
    // remarked on.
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

    // ---- Edits: each changes the image at once and is a step of the history ----
    // Sets one byte. Edits of one `run` (a field being typed into, a slider
    // being dragged) make one step together, until EndEditRun or an edit of
    // another run; none: a step of its own.
    void SetByte(std::size_t offset, std::uint8_t value, const void* run = nullptr);
    // Replaces the bytes from `offset` on with `bytes`.
    void SetBytes(std::size_t offset, const std::vector<std::uint8_t>& bytes);
    // Changes the image as one step; a change that leaves it as it was is none.
    void ApplyEdit(const std::function<void(ProfileImage&)>& edit);
    void EndEditRun();

    // ---- The undo history ----
    QUndoStack* History() const;
    void Undo();
    void Redo();

    // ---- The profile as text ----
    // Профиль > Экспорт в текст: asks for the file and writes the text of
    // every byte by name into it.
    void ExportText(const PresetTable& presets);
    // Профиль > Импорт из текста: asks for the file and puts the values it
    // names into the image, as one step.
    void ImportText();

    // ---- Comparison ----
    // Asks for the other profile and reads it; false when none was read.
    bool ChooseCompared();
    const std::optional<ComparedProfile>& Compared() const { return compared_; }
    // Takes ranges of the compared profile over, as one step.
    void TakeFromCompared(const std::vector<ImageRange>& ranges);

signals:
    // A profile was opened or closed: the controls, caption and menus start anew.
    void ProfileSwitched();
    // The bytes in `changed` may differ from what the views show.
    void ImageChanged(tembrel::ImageRange changed);
    // The profile's name or its unsaved state may have changed.
    void CaptionChanged();
    // The profile is open under `path`, a whole path: it was opened, or
    // saved under a new name.
    void FileNamed(const QString& path);

private:
    // Makes `after` the image, as one step of the history.
    void Change(const ProfileImage& after, ImageRange changed, const void* run);
    // Shows an image the history or the file gave, with no step of its own.
    void ShowReplacedImage(const ProfileImage& image, ImageRange changed);
    // Writes the image after the checks of the disk; reports a failure.
    bool WriteProfile();
    // Asks what to do when another program changed, replaced or deleted the
    // file, and looks again after every answer. False: nothing is to be written.
    bool ConfirmWriteOverDisk();
    bool AskAboutDiskChange(DiskChange change);
    void ReportSaved();
    void ReportFileError(const std::error_code& error);
    // The name the user gave for Save as or New, asked until an existing
    // other file may be replaced; empty when cancelled.
    std::string AskSaveAsPath(QString initial);
    bool AskCreateMissing(const std::string& path);
    // A new profile of zero bytes named `path`, not yet on disk.
    void StartNew(const std::string& path);
    // Makes `path` the profile's file for the save that follows.
    bool OpenFileForSave(const std::string& path);
    // The first save of a new profile makes its file.
    bool SaveNew();
    // Lets the profile go, open file or not.
    void LetGo();
    void StartHistory();
    void ReportFileNamed();

    ProfileDocument& document_;
    Prompter& prompter_;
    QPointer<QWidget> owner_;
    TProfileHistory* history_;
    // A new profile is open whose file Save has not made yet.
    bool notYetOnDisk_ = false;
    // The run the last edit belonged to; none once it ended.
    const void* openRun_ = nullptr;
    std::optional<ComparedProfile> compared_;
};

}  // namespace tembrel
