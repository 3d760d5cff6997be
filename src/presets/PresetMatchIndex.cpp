#include "presets/PresetMatchIndex.h"

#include <algorithm>
#include <functional>
#include <string_view>

namespace tembrel {

namespace {

std::size_t HashTexts(std::string_view data, std::string_view unknown) {
    const std::hash<std::string_view> hash;
    return hash(data) ^ (hash(unknown) * 0x9E3779B97F4A7C15ull);
}

int LinearSearch(const std::vector<TDProfile>& profiles, const BlockHex& block, std::size_t from) {
    for (std::size_t i = from; i < profiles.size(); ++i)
        if (PresetMatches(profiles[i], block)) return static_cast<int>(i);
    return -1;
}

}  // namespace

void PresetMatchIndex::Build(const std::vector<TDProfile>& profiles) {
    entries_.clear();
    entries_.reserve(profiles.size());
    for (std::size_t i = 0; i < profiles.size(); ++i)
        entries_.emplace_back(HashTexts(profiles[i].Data, profiles[i].Unknown), static_cast<std::uint32_t>(i));
    std::sort(entries_.begin(), entries_.end());
    indexedCount_ = profiles.size();
    built_ = true;
}

int PresetMatchIndex::Find(const std::vector<TDProfile>& profiles, const BlockHex& block) {
    if (!built_ || indexedCount_ > profiles.size()) Build(profiles);
    const std::size_t hash = HashTexts(block.MainHex, block.AddHex);
    const auto candidate =
        std::lower_bound(entries_.begin(), entries_.end(), std::make_pair(hash, std::uint32_t{0}));
    if (candidate != entries_.end() && candidate->first == hash) {
        if (PresetMatches(profiles[candidate->second], block)) return static_cast<int>(candidate->second);
        // A hash collision or a record changed in place: only a full look
        // through the records is sure to give the first match.
        return LinearSearch(profiles, block, 0);
    }
    return LinearSearch(profiles, block, indexedCount_);
}

}  // namespace tembrel
