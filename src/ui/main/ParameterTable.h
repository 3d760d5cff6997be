// One row per single-byte parameter of the main window: its value field, the
// label beside it, the byte of the profile it shows, the control paired with
// it and where the row stands. The rows run in the order in which a loaded
// profile is shown in the controls.
#pragma once

#include <array>
#include <cstddef>

#include "core/profile/FieldCatalogue.h"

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
    FieldId Field;        // the byte of the profile image the field shows
    const char* Name;     // the field is "HSE_" + Name, its partner "TB_" or "CB_" + Name
    const char* Caption;  // text of the label before the field; empty: no label
    FieldPartner Partner;
    int SliderMaximum;
    int StartPosition;           // of the slider, where it shows 00
    const char* PartnerCaption;  // text of the check box, often empty
    ParameterGroup Group;
    int Column;  // 0 or 1 where a group shows two rows side by side
    int Line;    // from the top of the group
};

// One row per field of the catalogue.
extern const std::array<ParameterRow, FieldCount> ParameterRows;

// The position of the field's row in ParameterRows.
int ParameterRowIndex(FieldId field);

// The text that the hint panel shows for the field; none for a field that
// shows the hint of its group (ParameterHints.cpp).
const char* ParameterHint(FieldId field);

}  // namespace tembrel
