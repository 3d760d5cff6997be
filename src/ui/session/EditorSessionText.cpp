// Профиль > Экспорт в текст... and Импорт из текста...: the open profile as
// the text of tembrel-cli export, and a text's values put into it as one
// step of the history.
#include <QFileInfo>

#include "core/files/BoundedInput.h"
#include "core/files/DataFileError.h"
#include "core/files/FileAccess.h"
#include "core/presets/PresetLabels.h"
#include "core/profile/ProfileDocument.h"
#include "core/profile/ProfileText.h"
#include "ui/common/NativePath.h"
#include "ui/common/Prompter.h"
#include "ui/session/EditorSession.h"

namespace tembrel {

namespace {

const char* const TextFilter = "Текст аудио-профиля (*.txt)|*.txt|Все файлы (*.*)|*.*";

}  // namespace

void EditorSession::ExportText(const PresetTable& presets) {
    if (!IsOpen()) return;
    // Only the last suffix is dropped: voice.old.apf is offered as voice.old.txt, in the profile's
    // own folder.
    const QFileInfo profile(FromNativePath(document_.ProfilePath));
    const QString chosen = prompter_.AskSaveFileName(
        owner_, FileDialogRequest{QString::fromUtf8(TextFilter),
                                  profile.path() + QLatin1Char('/') + profile.completeBaseName() + QStringLiteral(".txt")});
    if (chosen.isEmpty()) return;
    // The buffer holds the profile with its unsaved edits, unlike ProfileSnapshot, which Revert
    // puts back. So the text may differ from the file on disk.
    const ProfileImage& image = document_.ProfileBuffer;
    // The exporter gets the same bytes twice, as an image and as a character view. The view
    // borrows from the open document and copies nothing.
    const std::string text = ExportProfileText(
        image, std::string_view(reinterpret_cast<const char*>(image.data()), image.size()), presets);
    // The text is complete before the chosen file is touched. A DataFileError ends in a message
    // box; success is silent.
    try {
        ReplaceFileContents(ToNativePath(chosen), text);
    } catch (const DataFileError& error) {
        ShowError(prompter_, owner_, QString::fromStdString(error.what()));
    }
}

void EditorSession::ImportText() {
    if (!IsOpen()) return;
    const QString chosen =
        prompter_.AskOpenFileName(owner_, FileDialogRequest{QString::fromUtf8(TextFilter), QString()});
    if (chosen.isEmpty()) return;
    const std::string path = ToNativePath(chosen);
    std::string text;
    // A set error code means failure. A missing file gets its own wording, and other failures go
    // through DataFileError for theirs.
    if (const std::error_code failure = ReadWholeInput(path, text, InputKinds::RegularFileOnly)) {
        ShowError(prompter_, owner_,
                  failure == std::errc::no_such_file_or_directory
                      ? QStringLiteral("Файл \"%1\" не найден.").arg(chosen)
                      : QString::fromStdString(DataFileError::ReadFailed(path, ErrorReasonText(failure)).what()));
        return;
    }
    ProfileTextError error;
    // The whole text is parsed before the profile is touched, so a text refused at a late line
    // leaves no half-made import behind.
    const std::optional<ProfileTextChanges> changes = ReadProfileText(text, error);
    if (!changes) {
        ShowError(prompter_, owner_,
                  QStringLiteral("Файл \"%1\", строка %2: %3.")
                      .arg(chosen)
                      .arg(error.Line)
                      .arg(QString::fromStdString(error.Reason)));
        return;
    }
    // All values go in through one ApplyEdit call, which makes the import a single step to undo.
    // Bytes the text does not set keep their present values.
    ApplyEdit([&changes](ProfileImage& image) {
        for (const auto& [offset, value] : changes->Bytes) image[offset] = value;
    });
}

}  // namespace tembrel
