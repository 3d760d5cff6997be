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
    // Indexes the records; best done right after loading them, while they
    // are still in the processor's cache.
    void Build(const std::vector<TDProfile>& profiles);

    // The position in `profiles` of the first record that matches, or -1.
    // Every hit is checked against the record itself; records appended since
    // the index was built are looked through one by one, and a list that got
    // shorter is indexed again. The Data and Unknown of indexed records must
    // not change in place: the program changes a category only by loading it
    // again or by appending a new preset.
    int Find(const std::vector<TDProfile>& profiles, const BlockHex& block);

private:
    bool built_ = false;
    std::size_t indexedCount_ = 0;
    std::vector<std::pair<std::size_t, std::uint32_t>> entries_;  // (hash, position), sorted
};

// The matching rule: both texts equal, exactly and case-sensitively.
inline bool PresetMatches(const TDProfile& preset, const BlockHex& block) {
    return preset.Data == block.MainHex && preset.Unknown == block.AddHex;
}

}  // namespace tembrel
