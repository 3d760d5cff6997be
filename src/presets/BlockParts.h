// Reading and writing a data block of the profile image, and its
// hexadecimal text form.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "document/ProfileLayout.h"

namespace tembrel {

// A block's two parts as raw bytes; AddBytes is empty for kinds 8 to 12.
struct BlockBytes {
    std::vector<std::uint8_t> MainBytes;
    std::vector<std::uint8_t> AddBytes;
};

// A block's two parts as hexadecimal text; AddHex is empty for kinds 8 to 12.
// Compared with a preset's Data and Unknown texts, exactly.
struct BlockHex {
    std::string MainHex;
    std::string AddHex;

    bool operator==(const BlockHex& other) const { return MainHex == other.MainHex && AddHex == other.AddHex; }
    bool operator!=(const BlockHex& other) const { return !(*this == other); }
};

// Sizes the two parts for the kind (contents of a resized part are zero).
// A kind outside 0 to 12 changes nothing.
void SetBlockSizes(BlockBytes& block, int kind);

// The block's bytes as they stand in the image.
BlockBytes ReadBlock(const ProfileImage& ProfileBuffer, int kind);

// Overwrites the block's two parts in the image and nothing else. The parts
// must have the kind's sizes (std::invalid_argument otherwise).
void WriteBlock(ProfileImage& ProfileBuffer, int kind, const BlockBytes& block);

// The block's two parts as hexadecimal text.
BlockHex EncodeBlock(const ProfileImage& ProfileBuffer, int kind);

// Decodes the texts of a preset into the block's two parts: padded with "0",
// surplus ignored, zero from the first pair that is no hexadecimal number on.
// For kinds 8 to 12 the additional text is not used.
void ApplyBlockHex(ProfileImage& ProfileBuffer, int kind, const BlockHex& texts);

}  // namespace tembrel
