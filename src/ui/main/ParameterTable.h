// One row per single-byte parameter of the main window: its value field, the
// label beside it, the byte of the profile it shows, the control paired with
// it and where the row stands. The rows run in the order in which the profile
// is copied into the controls and back.
#pragma once

#include <array>
#include <cstddef>

namespace tembrel {

enum class FieldPartner {
    None,
    Slider,          // TB_<name>, position = value
    ReversedSlider,  // TB_<name>, position = maximum - value
    CheckBox,        // CB_<name>, checked = value not 0
    List,            // the version or size list of the header pair
};

// The group boxes that hold value fields, in the order they are built.
enum class ParameterGroup { RXVOL, SWAP, RX, TX, AUXI_MIC, ST, AC, DRCAndOthers, PCM, Others };

struct ParameterRow {
    const char* Name;     // the field is "HSE_" + Name, its partner "TB_" or "CB_" + Name
    const char* Caption;  // text of the label before the field; empty: no label
    std::size_t Offset;   // the byte of the profile image the field shows
    FieldPartner Partner;
    int SliderMaximum;
    int StartPosition;           // of the slider, where it shows 00
    const char* PartnerCaption;  // text of the check box, often empty
    ParameterGroup Group;
    int Column;  // 0 or 1 where a group shows two rows side by side
    int Line;    // from the top of the group
};

inline constexpr int ParameterCount = 54;

// The switches of the data blocks are the last rows copied before the data
// block selectors and the routing grids; the rows after them follow the grids.
inline constexpr int ParametersBeforeGrids = 36;

extern const std::array<ParameterRow, ParameterCount> ParameterRows;

}  // namespace tembrel
