/*
 * Puts presets into words for people to read. The export hands over a callback that encodes the
 * block of the kind asked for, looks for a preset matching it and labels the position found.
 */
#include "core/presets/PresetLabels.h"

#include "core/files/PlainText.h"
#include "core/presets/BlockParts.h"
#include "core/presets/PresetTable.h"
#include "core/profile/ProfileText.h"

namespace tembrel {

std::string PresetLabel(const PresetTable& presets, BlockKind kind, int position) {
    // Tested before the cast below, which would turn -1 into a huge index.
    if (position < 0) return "нет совпадающего пресета";
    const PresetList& profiles = presets[kind].Presets;
    const auto at = static_cast<std::size_t>(position);
    return EscapedText(profiles.Id(at)) + " \"" + EscapedText(profiles.Caption(at)) + "\"";
}

std::string ExportProfileText(const ProfileImage& image, std::string_view fileBytes, const PresetTable& presets) {
    return WriteProfileText(image, fileBytes, [&](BlockKind kind) {
        return PresetLabel(presets, kind, presets.FindMatchingPreset(kind, EncodeBlock(image, kind)));
    });
}

}  // namespace tembrel
