// export and import: a profile as text and back.
#include <algorithm>

#include "CliError.h"
#include "CommandSupport.h"
#include "Commands.h"
#include "core/profile/ProfileFileEdit.h"
#include "core/profile/ProfileText.h"

namespace tembrel::cli {

// The file's full bytes are passed on beside the image, because the image alone does not hold what
// a longer file has after it.
int ExportCommand(const Invocation& invocation, const CommandContext& context) {
    const std::string& path = invocation.Operands[0];
    const std::string fileBytes = ReadInput(path);
    // The text carries a longer file's tail: only a short file is remarked on.
    const ProfileImage image = ProfileImageOf(
        fileBytes, std::min<std::uint64_t>(fileBytes.size(), ProfileImageSize), path, context.err);
    const PresetTable presets = LoadPresets(invocation, context);
    context.out += ExportProfileText(image, fileBytes, presets);
    return 0;
}

// The whole text is parsed before EditProfile is called, so an error in any line leaves the
// profile unchanged. Only the profile is refused as standard input; the text may come from there.
int ImportCommand(const Invocation& invocation, const CommandContext& context) {
    const std::string& path = invocation.Operands[0];
    const std::string& textPath = invocation.Operands[1];
    RefuseStandardInput(path, invocation.Command);
    const std::string text = ReadInput(textPath);
    ProfileTextError error;
    const std::optional<ProfileTextChanges> changes = ReadProfileText(text, error);
    if (!changes)
        throw CliError(InputName(textPath) + ", строка " + std::to_string(error.Line) + ": " + error.Reason + ".");
    EditProfile(path, context.err, [&](ProfileImage& image) {
        // Only the bytes listed in the changes are written; the others keep the values they have
        // in the profile.
        for (const auto& [offset, value] : changes->Bytes) image[offset] = value;
    });
    return 0;
}

}  // namespace tembrel::cli
