// Where the controls of the thirteen data block rows stand on the page
// "АЧХ, фильтры", in the order of the block kinds. The kinds with an additional
// part lie in GB_AC and have an "Add." button, the others in GB_DRCAndOthers.
#pragma once

#include <array>

#include "core/profile/BlockCatalogue.h"

namespace tembrel {

struct BlockSelectorRow {
    BlockKind Kind;
    const char* ButtonStem;  // the buttons are B_<stem>_Data and B_<stem>_Unknown
    int Top;                 // within the group box
    int VisibleItems;        // rows of the open list
};

inline constexpr std::array<BlockSelectorRow, BlockKindCount> BlockSelectorRows{{
    {BlockKind::AC_TX_8, "AC_TX_8", 20, 8},
    {BlockKind::AC_TX_16, "AC_TX_16", 42, 8},
    {BlockKind::AC_RX_8, "AC_RX_8", 64, 8},
    {BlockKind::AC_RX_16, "AC_RX_16", 86, 8},
    {BlockKind::AC_RX_44_1, "AC_RX_44_1", 108, 8},
    {BlockKind::AC_RX_48, "AC_RX_48", 130, 8},
    {BlockKind::UNKNOWN_02, "AC_UNKNOW_02", 152, 8},
    {BlockKind::UNKNOWN_03, "AC_UNKNOW_03", 174, 8},
    {BlockKind::DRC, "DRC", 20, 8},
    {BlockKind::DRC_VoiceCall_TX, "DRC_VoiceCall_TX", 42, 8},
    {BlockKind::DRC_VoiceCall_RX, "DRC_VoiceCall_RX", 64, 7},
    {BlockKind::NoiseReduction, "NoiseReduction", 88, 5},
    {BlockKind::EnhancedEchoCanceller, "EnhancedEchoCanceller", 112, 4},
}};

static_assert(RowsInKeyOrder(BlockSelectorRows, &BlockSelectorRow::Kind), "the selector rows are in the order of BlockKind");

// The columns of a row, which differ between the two group boxes.
struct BlockSelectorColumns {
    int ComboWidth;
    int DataLeft;
};
inline constexpr BlockSelectorColumns WithAddButton{273, 536};
inline constexpr BlockSelectorColumns WithoutAddButton{313, 576};

inline constexpr int SelectorComboLeft = 256;
inline constexpr int SelectorComboHeight = 21;
inline constexpr int SelectorAddLeft = 576;
inline constexpr int SelectorButtonWidth = 33;
inline constexpr int SelectorButtonHeight = 21;

}  // namespace tembrel
