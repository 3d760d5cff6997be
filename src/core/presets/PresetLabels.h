// How presets are named in plain text: in the command line's output and in
// the comments of a profile's text form.
#pragma once

#include <string>
#include <string_view>

#include "core/profile/BlockCatalogue.h"
#include "core/profile/ProfileLayout.h"

namespace tembrel {

class PresetTable;

// 00000003 "Тихо" (escaped), or the words for no preset at -1.
std::string PresetLabel(const PresetTable& presets, BlockKind kind, int position);

// The text form of a profile (ProfileText.h) with the preset each block
// matches as the comment of its main part.
std::string ExportProfileText(const ProfileImage& image, std::string_view fileBytes, const PresetTable& presets);

}  // namespace tembrel
