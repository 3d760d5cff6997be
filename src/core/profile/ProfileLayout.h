// A profile is a fixed image; nothing in it is parsed, every field is
// addressed by a constant offset (FieldCatalogue.h, RoutingCatalogue.h,
// BlockCatalogue.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tembrel {

inline constexpr std::size_t ProfileImageSize = 4828;

using ProfileImage = std::array<std::uint8_t, ProfileImageSize>;

// A run of bytes of the image.
struct ImageRange {
    std::size_t Offset;
    std::size_t Length;

    std::size_t End() const { return Offset + Length; }
    bool Overlaps(const ImageRange& other) const { return Offset < other.End() && other.Offset < End(); }
};

inline constexpr ImageRange WholeImage{0, ProfileImageSize};

// The four leading bytes are neither shown nor changed.
inline constexpr std::size_t LeadingBytesOffset = 0;
inline constexpr std::size_t LeadingBytesLength = 4;

}  // namespace tembrel
