// Two profile images side by side: every named byte whose values differ and
// every data block whose bytes differ, with the preset each side's block
// matches. The one comparison behind the command line's diff and the
// editor's comparison window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/profile/BlockCatalogue.h"
#include "core/profile/NamedBytes.h"
#include "core/profile/ProfileLayout.h"

namespace tembrel {

class PresetTable;

struct ByteDifference {
    NamedByte Byte;
    std::uint8_t A;
    std::uint8_t B;
};

struct BlockDifference {
    BlockKind Kind;
    int PresetA;  // position in the category of the first matching preset, or -1
    int PresetB;
    std::size_t DifferingBytes;  // over both parts
};

struct ProfileDifferences {
    std::vector<ByteDifference> Fields;   // by offset
    std::vector<ByteDifference> Routing;  // by offset
    std::vector<BlockDifference> Blocks;  // in catalogue order

    bool Empty() const { return Fields.empty() && Routing.empty() && Blocks.empty(); }
};

// Bytes outside every named byte and block (the leading bytes) are not compared.
ProfileDifferences CompareProfiles(const ProfileImage& a, const ProfileImage& b, const PresetTable& presets);

// The bytes a difference covers: the named byte, or both parts of the block.
std::vector<ImageRange> RangesOf(const ByteDifference& difference);
std::vector<ImageRange> RangesOf(const BlockDifference& difference);

// Copies those runs of `from` into `to`.
void CopyRanges(const ProfileImage& from, ProfileImage& to, const std::vector<ImageRange>& ranges);

}  // namespace tembrel
