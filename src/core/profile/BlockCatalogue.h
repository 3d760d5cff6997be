// The thirteen kinds of data block: their short names (the stems of the
// preset files and of the controls' names), the names the presets window
// lists them by, where their two parts lie in the profile image, and the
// switch field that turns each on. The switch is not part of the block.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "core/profile/CatalogueRows.h"
#include "core/profile/FieldCatalogue.h"

namespace tembrel {

enum class BlockKind {
    AC_TX_8,
    AC_TX_16,
    AC_RX_8,
    AC_RX_16,
    AC_RX_44_1,
    AC_RX_48,
    UNKNOWN_02,
    UNKNOWN_03,
    DRC,
    DRC_VoiceCall_TX,
    DRC_VoiceCall_RX,
    NoiseReduction,
    EnhancedEchoCanceller,
};

struct BlockCatalogueRow {
    BlockKind Kind;
    const char* ShortName;
    const char* TypeName;
    std::size_t MainOffset;
    std::size_t MainSize;
    std::size_t AddOffset;  // 0 with AddSize 0 for kinds without an additional part
    std::size_t AddSize;
    FieldId Switch;
};

inline constexpr BlockCatalogueRow BlockCatalogue[] = {
    {BlockKind::AC_TX_8, "AC_TX_8", "AcousticCompensation_TX_8", 0x0019, 260, 0x0F2C, 70,
     FieldId::AcousticCompensation_TX_8},
    {BlockKind::AC_TX_16, "AC_TX_16", "AcousticCompensation_TX_16", 0x011D, 516, 0x0F72, 134,
     FieldId::AcousticCompensation_TX_16},
    {BlockKind::AC_RX_8, "AC_RX_8", "AcousticCompensation_RX_8", 0x0321, 260, 0x0FF8, 70,
     FieldId::AcousticCompensation_RX_8},
    {BlockKind::AC_RX_16, "AC_RX_16", "AcousticCompensation_RX_16", 0x0425, 516, 0x103E, 134,
     FieldId::AcousticCompensation_RX_16},
    {BlockKind::AC_RX_44_1, "AC_RX_44_1", "AcousticCompensation_RX_44_1", 0x0629, 516, 0x10C4, 134,
     FieldId::AcousticCompensation_RX_44_1},
    {BlockKind::AC_RX_48, "AC_RX_48", "AcousticCompensation_RX_48", 0x082D, 516, 0x114A, 134,
     FieldId::AcousticCompensation_RX_48},
    {BlockKind::UNKNOWN_02, "UNKNOWN_02", "UNKNOWN_02", 0x0B24, 516, 0x11D0, 134, FieldId::UNKNOWN_02},
    {BlockKind::UNKNOWN_03, "UNKNOWN_03", "UNKNOWN_03", 0x0D28, 516, 0x1256, 134, FieldId::UNKNOWN_03},
    {BlockKind::DRC, "DRC", "DRC", 0x0A31, 48, 0, 0, FieldId::DRC},
    {BlockKind::DRC_VoiceCall_TX, "DRC_VoiceCall_TX", "DRC_VoiceCall_TX", 0x0A61, 48, 0, 0,
     FieldId::DRC_VoiceCall_TX},
    {BlockKind::DRC_VoiceCall_RX, "DRC_VoiceCall_RX", "DRC_VoiceCall_RX", 0x0A91, 48, 0, 0,
     FieldId::DRC_VoiceCall_RX},
    {BlockKind::NoiseReduction, "NoiseReduction", "NoiseReduction", 0x0AE1, 12, 0, 0, FieldId::NoiseReduction},
    {BlockKind::EnhancedEchoCanceller, "EnhancedEchoCanceller", "EnhancedEchoCanceller", 0x0AC1, 32, 0, 0,
     FieldId::EnhancedEchoCanceller},
};

inline constexpr int BlockKindCount = static_cast<int>(std::size(BlockCatalogue));
static_assert(static_cast<int>(BlockKind::EnhancedEchoCanceller) + 1 == BlockKindCount, "one row per kind");

static_assert(RowsInKeyOrder(BlockCatalogue, &BlockCatalogueRow::Kind), "the catalogue rows are in the order of BlockKind");

// Every kind, in catalogue order, for loops.
inline constexpr std::array<BlockKind, BlockKindCount> AllBlockKinds = [] {
    std::array<BlockKind, BlockKindCount> kinds{};
    for (std::size_t i = 0; i < kinds.size(); ++i) kinds[i] = BlockCatalogue[i].Kind;
    return kinds;
}();

// The kind's position in the catalogue: the Tag of its controls and the item
// of the presets window's type list.
constexpr int KindIndex(BlockKind kind) { return static_cast<int>(kind); }

// The kind at that position, or nothing outside 0 to 12.
constexpr std::optional<BlockKind> BlockKindAt(int index) {
    if (index < 0 || index >= BlockKindCount) return std::nullopt;
    return BlockCatalogue[index].Kind;
}

constexpr const BlockCatalogueRow& CatalogueRowOf(BlockKind kind) { return BlockCatalogue[KindIndex(kind)]; }

constexpr bool HasAdditionalPart(BlockKind kind) { return CatalogueRowOf(kind).AddSize > 0; }

// The kind whose short name is exactly `name`, or nothing.
inline std::optional<BlockKind> FindBlockKind(std::string_view name) {
    return KeyOfName(BlockCatalogue, &BlockCatalogueRow::ShortName, &BlockCatalogueRow::Kind, name);
}

}  // namespace tembrel
