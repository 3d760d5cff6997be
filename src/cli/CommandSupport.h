// What several commands share: reading a profile as the editor reads it,
// loading the preset library, naming categories and presets.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "Commands.h"
#include "core/presets/PresetLabels.h"
#include "core/presets/PresetTable.h"
#include "core/profile/BlockCatalogue.h"
#include "core/profile/ProfileLayout.h"

namespace tembrel::cli {

// «Файл "<path>"», or «Стандартный ввод» for "-": an input as a message names it.
std::string InputName(const std::string& path);
// The image of the profile file, its missing bytes zero; a file shorter or
// longer than an image is remarked on `err`. "-" is standard input, and a
// pipe (such as the shell's <(...)) is read as a stream.
ProfileImage ReadProfileImage(const std::string& path, std::ostream& err);
// The whole of a profile or a text: of the file, or of standard input for
// "-", at most InputByteLimit bytes.
std::string ReadInput(const std::string& path);
// The image of a profile's first bytes, remarked on `err` as
// ReadProfileImage does when its `length` is not an image's.
ProfileImage ProfileImageOf(std::string_view bytes, std::uint64_t length, const std::string& path,
                            std::ostream& err);
// Says on `err` that the profile is shorter or longer than an image, when it is.
void RemarkOnLength(const std::string& path, std::uint64_t length, std::ostream& err);
// Changes the profile file in place as the editor's Save does, and
// remarks on a file shorter or longer than an image as ReadProfileImage does.
void EditProfile(const std::string& path, std::ostream& err, const std::function<void(ProfileImage&)>& change);
// Refuses "-" for a command that changes the profile file.
void RefuseStandardInput(const std::string& path, const std::string& command);

// The library in --presets DIR or the editor's folder; with `only`, just
// that category is loaded.
PresetTable LoadPresets(const Invocation& invocation, const CommandContext& context,
                        std::optional<BlockKind> only = std::nullopt);

// The category whose preset file has that stem, such as "DRC".
BlockKind CategoryNamed(const std::string& name);

// The position of the one preset that `idOrCaption` names in the category.
int PresetNamed(const PresetTable& presets, BlockKind kind, const std::string& idOrCaption);

// {"id": ..., "caption": ...} of the preset at `position`, or null for -1.
std::string PresetJson(const PresetTable& presets, BlockKind kind, int position);
// "07": two upper-case hexadecimal digits.
std::string ByteHex(std::uint8_t value);

// «Не удалось <action> файл "<path>": <reason>.»
std::string FileErrorMessage(const char* action, const std::string& path, const std::error_code& error);

}  // namespace tembrel::cli
