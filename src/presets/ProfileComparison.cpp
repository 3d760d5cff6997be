/*
 * Compares two profile images in two passes: first the named bytes one by one, parted into routing
 * cells and other fields, then the catalogue's blocks with their counts of differing bytes and the
 * preset that each side matches.
 */
#include "presets/ProfileComparison.h"

#include "presets/BlockParts.h"
#include "presets/PresetTable.h"

namespace tembrel {

namespace {

// The range is half-open, so a size of 0 counts nothing.
std::size_t DifferingBytes(const ProfileImage& a, const ProfileImage& b, std::size_t offset, std::size_t size) {
    std::size_t count = 0;
    for (std::size_t i = offset; i < offset + size; ++i) count += a[i] != b[i];
    return count;
}

}  // namespace

ProfileDifferences CompareProfiles(const ProfileImage& a, const ProfileImage& b, const PresetTable& presets) {
    ProfileDifferences differences;
    for (const NamedByte& byte : NamedBytes()) {
        if (a[byte.Offset] == b[byte.Offset]) continue;
        (byte.IsRoutingCell ? differences.Routing : differences.Fields).push_back({byte, a[byte.Offset], b[byte.Offset]});
    }
    for (const BlockCatalogueRow& row : BlockCatalogue) {
        // A block has two ranges and is listed once with their sum: 3 differing bytes in one and 2
        // in the other give 5.
        const std::size_t count =
            DifferingBytes(a, b, row.MainOffset, row.MainSize) + DifferingBytes(a, b, row.AddOffset, row.AddSize);
        if (count == 0) continue;
        differences.Blocks.push_back({row.Kind, presets.FindMatchingPreset(row.Kind, EncodeBlock(a, row.Kind)),
                                      presets.FindMatchingPreset(row.Kind, EncodeBlock(b, row.Kind)), count});
    }
    return differences;
}

}  // namespace tembrel
