// export and import: a profile as text and back.
#include <iostream>
#include <iterator>

#include "CliError.h"
#include "CommandSupport.h"
#include "Commands.h"
#include "core/files/DataFileError.h"
#include "core/files/FileAccess.h"
#include "core/profile/ProfileFileEdit.h"
#include "core/profile/ProfileText.h"

namespace tembrel::cli {

int ExportCommand(const Invocation& invocation, const CommandContext& context) {
    const std::string& path = invocation.Operands[0];
    const std::string fileBytes = ReadProfileBytes(path);
    const ProfileImage image = ProfileImageOf(fileBytes, path, context.err);
    const PresetTable presets = LoadPresets(invocation, context);
    context.out += ExportProfileText(image, fileBytes, presets);
    return 0;
}

int ImportCommand(const Invocation& invocation, const CommandContext& context) {
    (void)context;
    const std::string& path = invocation.Operands[0];
    const std::string& textPath = invocation.Operands[1];
    RefuseStandardInput(path, invocation.Command);
    std::string text;
    if (textPath == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else {
        std::optional<std::string> read;
        try {
            read = ReadFileIfExists(textPath);
        } catch (const DataFileError& error) {
            throw CliError(error.what());
        }
        if (!read) throw CliError("Файл \"" + textPath + "\" не найден.");
        text = std::move(*read);
    }
    ProfileTextError error;
    const std::optional<ProfileTextChanges> changes = ReadProfileText(text, error);
    if (!changes)
        throw CliError((textPath == "-" ? std::string("Стандартный ввод") : "Файл \"" + textPath + "\"") + ", строка " +
                       std::to_string(error.Line) + ": " + error.Reason + ".");
    if (const std::error_code failure = EditProfileFile(path, [&](ProfileImage& image) {
            for (const auto& [offset, value] : changes->Bytes) image[offset] = value;
        }))
        throw CliError(FileErrorMessage("изменить", path, failure));
    return 0;
}

}  // namespace tembrel::cli
