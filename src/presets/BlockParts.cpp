#include "presets/BlockParts.h"

#include <algorithm>
#include <stdexcept>

#include "presets/BlockCatalogue.h"
#include "presets/HexText.h"

namespace tembrel {

void SetBlockSizes(BlockBytes& block, int kind) {
    if (!IsBlockKind(kind)) return;
    const BlockCatalogueRow& row = CatalogueRowOf(kind);
    block.MainBytes.resize(row.MainSize);
    block.AddBytes.resize(row.AddSize);
}

BlockBytes ReadBlock(const ProfileImage& ProfileBuffer, int kind) {
    const BlockCatalogueRow& row = CatalogueRowOf(kind);
    const auto* main = ProfileBuffer.data() + row.MainOffset;
    const auto* add = ProfileBuffer.data() + row.AddOffset;
    return {{main, main + row.MainSize}, {add, add + row.AddSize}};
}

void WriteBlock(ProfileImage& ProfileBuffer, int kind, const BlockBytes& block) {
    const BlockCatalogueRow& row = CatalogueRowOf(kind);
    if (block.MainBytes.size() != row.MainSize || block.AddBytes.size() != row.AddSize)
        throw std::invalid_argument("block parts do not have the sizes of kind " + std::to_string(kind));
    std::copy(block.MainBytes.begin(), block.MainBytes.end(), ProfileBuffer.begin() + row.MainOffset);
    std::copy(block.AddBytes.begin(), block.AddBytes.end(), ProfileBuffer.begin() + row.AddOffset);
}

BlockHex EncodeBlock(const ProfileImage& ProfileBuffer, int kind) {
    const BlockCatalogueRow& row = CatalogueRowOf(kind);
    return {EncodeHex(ProfileBuffer.data() + row.MainOffset, row.MainSize),
            EncodeHex(ProfileBuffer.data() + row.AddOffset, row.AddSize)};
}

void ApplyBlockHex(ProfileImage& ProfileBuffer, int kind, const BlockHex& texts) {
    const BlockCatalogueRow& row = CatalogueRowOf(kind);
    DecodeHex(texts.MainHex, ProfileBuffer.data() + row.MainOffset, row.MainSize);
    DecodeHex(texts.AddHex, ProfileBuffer.data() + row.AddOffset, row.AddSize);
}

}  // namespace tembrel
