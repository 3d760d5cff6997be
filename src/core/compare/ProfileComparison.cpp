/*
 * Walks two tables over a pair of images, one of single named bytes and one of data blocks, and
 * collects what differs. An entry of the result leads back to its bytes through RangesOf, and
 * CopyRanges then carries those bytes from one image to the other. The entries hold values read
 * during the comparison, so after a copy they no longer describe the images until CompareProfiles
 * runs again.
 */
#include "core/compare/ProfileComparison.h"

#include <algorithm>

#include "core/presets/BlockParts.h"
#include "core/presets/PresetTable.h"

namespace tembrel {

namespace {

std::size_t DifferingBytes(const ProfileImage& a, const ProfileImage& b, std::size_t offset, std::size_t size) {
    std::size_t count = 0;
    // The end is exclusive: offset 4 with size 3 compares bytes 4, 5 and 6, and size 0 counts
    // nothing.
    for (std::size_t i = offset; i < offset + size; ++i) count += a[i] != b[i];
    return count;
}

}  // namespace

ProfileDifferences CompareProfiles(const ProfileImage& a, const ProfileImage& b, const PresetTable& presets) {
    ProfileDifferences differences;
    for (const NamedByte& byte : NamedBytes()) {
        if (a[byte.Offset] == b[byte.Offset]) continue;
        (byte.IsRoutingCell ? differences.Routing : differences.Fields)
            .push_back({byte, a[byte.Offset], b[byte.Offset]});
    }
    for (const BlockCatalogueRow& row : BlockCatalogue) {
        const std::size_t count =
            DifferingBytes(a, b, row.MainOffset, row.MainSize) + DifferingBytes(a, b, row.AddOffset, row.AddSize);
        // Equal blocks leave here, before either side is encoded and looked up among the presets.
        if (count == 0) continue;
        differences.Blocks.push_back({row.Kind, presets.FindMatchingPreset(row.Kind, EncodeBlock(a, row.Kind)),
                                      presets.FindMatchingPreset(row.Kind, EncodeBlock(b, row.Kind)), count});
    }
    return differences;
}

std::vector<ImageRange> RangesOf(const ByteDifference& difference) { return {{difference.Byte.Offset, 1}}; }

std::vector<ImageRange> RangesOf(const BlockDifference& difference) {
    const BlockCatalogueRow& row = CatalogueRowOf(difference.Kind);
    return {{row.MainOffset, row.MainSize}, {row.AddOffset, row.AddSize}};
}

// Nothing checks the ranges against the image size, so each must lie wholly inside both images.
void CopyRanges(const ProfileImage& from, ProfileImage& to, const std::vector<ImageRange>& ranges) {
    for (const ImageRange& range : ranges)
        std::copy_n(from.begin() + static_cast<std::ptrdiff_t>(range.Offset), range.Length,
                    to.begin() + static_cast<std::ptrdiff_t>(range.Offset));
}

}  // namespace tembrel
