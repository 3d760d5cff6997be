/*
 * Moves a block of the profile image to and from hexadecimal text. The block's kind picks a
 * catalogue row, whose offsets and sizes place the main and additional parts in the image, and
 * nothing outside those two ranges is written.
 */
#include "core/presets/BlockParts.h"

#include "core/presets/HexText.h"
#include "core/profile/BlockCatalogue.h"

namespace tembrel {

BlockHex EncodeBlock(const ProfileImage& ProfileBuffer, BlockKind kind) {
    const BlockCatalogueRow& row = CatalogueRowOf(kind);
    return {EncodeHex(ProfileBuffer.data() + row.MainOffset, row.MainSize),
            EncodeHex(ProfileBuffer.data() + row.AddOffset, row.AddSize)};
}

void ApplyBlockHex(ProfileImage& ProfileBuffer, BlockKind kind, const BlockHex& texts) {
    const BlockCatalogueRow& row = CatalogueRowOf(kind);
    DecodeHex(texts.MainHex, ProfileBuffer.data() + row.MainOffset, row.MainSize);
    // With an AddSize of 0 this writes nothing, whatever AddHex holds.
    DecodeHex(texts.AddHex, ProfileBuffer.data() + row.AddOffset, row.AddSize);
}

void ApplyPreset(ProfileImage& ProfileBuffer, BlockKind kind, const PresetList& presets, std::size_t position) {
    const BlockCatalogueRow& row = CatalogueRowOf(kind);
    presets.DecodePart(position, PresetList::Part::Data, ProfileBuffer.data() + row.MainOffset, row.MainSize);
    presets.DecodePart(position, PresetList::Part::Unknown, ProfileBuffer.data() + row.AddOffset, row.AddSize);
}

}  // namespace tembrel
