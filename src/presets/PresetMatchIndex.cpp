#include "presets/PresetMatchIndex.h"

#include <algorithm>
#include <functional>
#include <string_view>

namespace tembrel {

namespace {

// Hashes the lengths and three short samples of each text rather than the
// whole texts, so that building the index for a full library costs far less
// than reading it. Texts that share the samples only share a hash bucket.
std::size_t SampleHash(std::string_view text) {
    constexpr std::size_t Sample = 32;
    const std::hash<std::string_view> hash;
    if (text.size() <= 3 * Sample) return hash(text);
    const std::size_t middle = text.size() / 2 - Sample / 2;
    return hash(text.substr(0, Sample)) ^ (hash(text.substr(middle, Sample)) * 31) ^
           (hash(text.substr(text.size() - Sample)) * 131) ^ (text.size() * 0x9E3779B97F4A7C15ull);
}

std::size_t HashTexts(std::string_view data, std::string_view unknown) {
    return SampleHash(data) ^ (SampleHash(unknown) * 0xC2B2AE3D27D4EB4Full);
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
    // Candidates come in the order of the category; the first equal one wins.
    for (auto entry = candidate; entry != entries_.end() && entry->first == hash; ++entry)
        if (PresetMatches(profiles[entry->second], block)) return static_cast<int>(entry->second);
    return LinearSearch(profiles, block, indexedCount_);
}

}  // namespace tembrel
