// A lookup of the first preset of a category whose Data and Unknown texts
// equal a block's texts, without comparing the block with every preset.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "presets/BlockParts.h"
#include "presets/PresetRecords.h"

namespace tembrel {

class PresetMatchIndex {
public:
    // Forgets what it knew; the next Find builds the index again.
    void Invalidate() { built_ = false; }

    // The position in `profiles` of the first record that matches, or -1.
    // Records appended since the index was built are looked through one by
    // one, and a hit is always checked against the record itself, so the
    // answer stays right while the list only grows.
    int Find(const std::vector<TDProfile>& profiles, const BlockHex& block);

private:
    void Build(const std::vector<TDProfile>& profiles);

    bool built_ = false;
    std::size_t indexedCount_ = 0;
    std::vector<std::pair<std::size_t, std::uint32_t>> entries_;  // (hash, position), sorted
};

// The matching rule: both texts equal, exactly and case-sensitively.
inline bool PresetMatches(const TDProfile& preset, const BlockHex& block) {
    return preset.Data == block.MainHex && preset.Unknown == block.AddHex;
}

}  // namespace tembrel
