// Профиль > Экспорт в текст... and Импорт из текста...: the open profile as
// the text of tembrel-cli export, and a text's values put into it as one
// step of the history.
#include <QFileInfo>

#include "TMainForm.h"
#include "core/files/FileAccess.h"
#include "core/presets/PresetLabels.h"
#include "core/profile/ProfileDocument.h"
#include "core/profile/ProfileText.h"
#include "ui/common/NativePath.h"
#include "ui/common/Prompter.h"
#include "ui/session/EditorSession.h"

namespace tembrel {

namespace {

// Labels and patterns alternate between the bars. The literal holds Cyrillic text, so both dialogs
// take it through fromUtf8.
const char* const TextFilter = "Текст аудио-профиля (*.txt)|*.txt|Все файлы (*.*)|*.*";

}  // namespace

void TMainForm::NExportTextClick() {
    ProfileDocument& document = context_.Document;
    if (!document.IsOpen()) return;
    // The suggested name lies beside the profile and loses only the last suffix: /home/u/a.b.apf
    // gives /home/u/a.b.txt.
    const QFileInfo profile(FromNativePath(document.ProfileFileName));
    const QString chosen = context_.prompter.AskSaveFileName(
        this,
        FileDialogRequest{QString::fromUtf8(TextFilter),
                          profile.path() + QLatin1Char('/') + profile.completeBaseName() + QStringLiteral(".txt")});
    if (chosen.isEmpty()) return;
    // This comes before the buffer is read, so that the text is made from the image as it stands
    // after the call. A cancelled dialog returns before it.
    session_->GatherEdits();
    const ProfileImage& image = document.ProfileBuffer;
    // The image goes in twice, as itself and as a view of its raw bytes. The view borrows the
    // buffer, which must stay unchanged until the text is made.
    const std::string text = ExportProfileText(
        image, std::string_view(reinterpret_cast<const char*>(image.data()), image.size()), context_.Presets);
    ReplaceFileContents(ToNativePath(chosen), text);
}

void TMainForm::NImportTextClick() {
    ProfileDocument& document = context_.Document;
    if (!document.IsOpen()) return;
    const QString chosen =
        context_.prompter.AskOpenFileName(this, FileDialogRequest{QString::fromUtf8(TextFilter), QString()});
    if (chosen.isEmpty()) return;
    const std::optional<std::string> text = ReadFileIfExists(ToNativePath(chosen));
    ProfileTextError error;
    // A missing file and a text that cannot be read both end with no changes; whether text is set
    // then picks the message, and error is used only when a text was read.
    const std::optional<ProfileTextChanges> changes =
        text ? ReadProfileText(*text, error) : std::optional<ProfileTextChanges>();
    if (!changes) {
        ShowError(context_.prompter, this,
                  text ? QStringLiteral("Файл \"%1\", строка %2: %3.")
                             .arg(chosen)
                             .arg(error.Line)
                             .arg(QString::fromStdString(error.Reason))
                       : QStringLiteral("Файл \"%1\" не найден.").arg(chosen));
        return;
    }
    // The whole text has been read by now, so a bad line leaves the profile untouched. Only the
    // offsets listed are written: a pair of 5 and 16 sets byte 5 to 16 and leaves its neighbours.
    session_->ApplyEdit([&changes](ProfileImage& image) {
        for (const auto& [offset, value] : changes->Bytes) image[offset] = value;
    });
}

}  // namespace tembrel
