// The two header pairs of a profile, version and data size: each two fields
// read together as one 16-bit value, high byte first, with the values the
// editor knows and the one it shows before any profile is open.
#pragma once

#include <array>
#include <cstdint>

#include "core/profile/FieldCatalogue.h"

namespace tembrel {

struct HeaderPair {
    FieldId High;
    FieldId Low;
    std::array<std::uint16_t, 2> KnownValues;
    int StartItem;  // of KnownValues
};

enum class HeaderPairId { Version, ProfileSize };

inline constexpr std::array<HeaderPair, 2> HeaderPairs{{
    {FieldId::Version1, FieldId::Version2, {0x0103, 0x0105}, 1},
    {FieldId::ProfileSize1, FieldId::ProfileSize2, {0x0DBE, 0x12D4}, 1},
}};

constexpr const HeaderPair& HeaderPairOf(HeaderPairId id) { return HeaderPairs[static_cast<std::size_t>(id)]; }

}  // namespace tembrel
