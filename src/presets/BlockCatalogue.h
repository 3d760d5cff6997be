// The thirteen kinds of data block, indexed by block kind: their short
// names (the stems of the preset files), the names the presets window lists
// them by, and where their two parts lie in the profile image.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "document/ProfileLayout.h"

namespace tembrel {

struct BlockCatalogueRow {
    const char* ShortName;
    const char* TypeName;
    std::size_t MainOffset;
    std::size_t MainSize;
    std::size_t AddOffset;  // 0 with AddSize 0 for kinds without an additional part
    std::size_t AddSize;
};

namespace detail {
constexpr BlockCatalogueRow CatalogueRow(int kind, const char* shortName) {
    const BlockLayout& layout = BlockLayouts[static_cast<std::size_t>(kind)];
    return {shortName, layout.Name, layout.MainOffset, layout.MainLength, layout.AddOffset, layout.AddLength};
}
}  // namespace detail

inline constexpr std::array<BlockCatalogueRow, BlockKindCount> BlockCatalogue{{
    detail::CatalogueRow(0, "AC_TX_8"),
    detail::CatalogueRow(1, "AC_TX_16"),
    detail::CatalogueRow(2, "AC_RX_8"),
    detail::CatalogueRow(3, "AC_RX_16"),
    detail::CatalogueRow(4, "AC_RX_44_1"),
    detail::CatalogueRow(5, "AC_RX_48"),
    detail::CatalogueRow(6, "UNKNOWN_02"),
    detail::CatalogueRow(7, "UNKNOWN_03"),
    detail::CatalogueRow(8, "DRC"),
    detail::CatalogueRow(9, "DRC_VoiceCall_TX"),
    detail::CatalogueRow(10, "DRC_VoiceCall_RX"),
    detail::CatalogueRow(11, "NoiseReduction"),
    detail::CatalogueRow(12, "EnhancedEchoCanceller"),
}};

constexpr bool IsBlockKind(int kind) { return kind >= 0 && kind < BlockKindCount; }

// Kinds 0 to 7 have an additional part.
constexpr bool HasAdditionalPart(int kind) {
    return IsBlockKind(kind) && BlockCatalogue[static_cast<std::size_t>(kind)].AddSize > 0;
}

// The kind's row; throws std::out_of_range for a kind outside 0 to 12.
const BlockCatalogueRow& CatalogueRowOf(int kind);

// The name of the kind's preset file, such as "DRC.ini".
std::string PresetFileName(int kind);

}  // namespace tembrel
