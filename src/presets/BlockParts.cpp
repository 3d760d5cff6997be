/*
 * Moves a block between its place in the profile image and hexadecimal text. Both directions take
 * offsets and sizes from the kind's catalogue row, and the row is looked up first, so a kind it
 * rejects throws before a byte of the image changes.
 */
#include "presets/BlockParts.h"

#include "document/BlockCatalogue.h"
#include "presets/HexText.h"

namespace tembrel {

BlockHex EncodeBlock(const ProfileImage& ProfileBuffer, BlockKind kind) {
    const BlockCatalogueRow& row = CatalogueRowOf(kind);
    // With AddSize 0 the second text comes out empty.
    return {EncodeHex(ProfileBuffer.data() + row.MainOffset, row.MainSize),
            EncodeHex(ProfileBuffer.data() + row.AddOffset, row.AddSize)};
}

void ApplyBlockHex(ProfileImage& ProfileBuffer, BlockKind kind, const BlockHex& texts) {
    const BlockCatalogueRow& row = CatalogueRowOf(kind);
    // Exactly MainSize bytes are written whatever the text's length: a short text leaves zeros
    // behind it, not the old bytes.
    DecodeHex(texts.MainHex, ProfileBuffer.data() + row.MainOffset, row.MainSize);
    DecodeHex(texts.AddHex, ProfileBuffer.data() + row.AddOffset, row.AddSize);
}

void ApplyPreset(ProfileImage& ProfileBuffer, BlockKind kind, const TDProfile& preset) {
    ApplyBlockHex(ProfileBuffer, kind, BlockHex{preset.Data, preset.Unknown});
}

}  // namespace tembrel
