// A data block of the profile image in its hexadecimal text form: read from
// the image, and written into it from a preset's texts.
#pragma once

#include <string>

#include "core/presets/PresetRecords.h"
#include "core/profile/BlockCatalogue.h"
#include "core/profile/ProfileLayout.h"

namespace tembrel {

// A block's two parts as hexadecimal text; AddHex is empty for kinds 8 to 12.
// Compared with a preset's Data and Unknown texts, exactly.
struct BlockHex {
    std::string MainHex;
    std::string AddHex;

    bool operator==(const BlockHex& other) const { return MainHex == other.MainHex && AddHex == other.AddHex; }
    bool operator!=(const BlockHex& other) const { return !(*this == other); }
};

// The block's two parts as hexadecimal text.
BlockHex EncodeBlock(const ProfileImage& ProfileBuffer, BlockKind kind);

// Decodes the texts of a preset into the block's two parts: padded with "0",
// surplus ignored, zero from the first pair that is no hexadecimal number on.
// For kinds 8 to 12 the additional text is not used.
void ApplyBlockHex(ProfileImage& ProfileBuffer, BlockKind kind, const BlockHex& texts);

// Sets the block from a preset of its kind, as ApplyBlockHex does with its
// Data and Unknown texts.
void ApplyPreset(ProfileImage& ProfileBuffer, BlockKind kind, const PresetList& presets, std::size_t position);

}  // namespace tembrel
