// Where the controls of the thirteen data block rows stand on the page
// "АЧХ, фильтры", indexed by block kind. Kinds 0 to 7 lie in GB_AC and have
// an "Add." button, kinds 8 to 12 lie in GB_DRCAndOthers.
#pragma once

#include <array>

#include "document/ProfileLayout.h"

namespace tembrel {

struct BlockSelectorRow {
    const char* ButtonStem;  // the buttons are B_<stem>_Data and B_<stem>_Unknown
    int Top;                 // within the group box
    int VisibleItems;        // rows of the open list
};

inline constexpr std::array<BlockSelectorRow, BlockKindCount> BlockSelectorRows{{
    {"AC_TX_8", 20, 8},
    {"AC_TX_16", 42, 8},
    {"AC_RX_8", 64, 8},
    {"AC_RX_16", 86, 8},
    {"AC_RX_44_1", 108, 8},
    {"AC_RX_48", 130, 8},
    {"AC_UNKNOW_02", 152, 8},
    {"AC_UNKNOW_03", 174, 8},
    {"DRC", 20, 8},
    {"DRC_VoiceCall_TX", 42, 8},
    {"DRC_VoiceCall_RX", 64, 7},
    {"NoiseReduction", 88, 5},
    {"EnhancedEchoCanceller", 112, 4},
}};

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
