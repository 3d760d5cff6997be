// A preset and a category of presets, as the preset files hold them.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "core/presets/PresetList.h"

namespace tembrel {

// One preset with its texts: the section of its category file and the
// section's keys. A category keeps its presets compactly in a PresetList,
// which gives them out as this record.
struct PresetRecord {
    std::string Id;       // the section name
    std::string Caption;  // "Caption"
    std::string Note;     // "Note"
    std::string Data;     // "Data": the main part as hexadecimal text
    std::string Unknown;  // "Unknown": the additional part; empty for kinds 8 to 12
    bool System = false;  // from a read-only system folder: listed, matched, never changed
};

// Whether a caption (UTF-8) is blank: no character above the space, control
// characters counting as blank. A preset needs a caption that is not.
inline bool IsBlankCaption(std::string_view caption) {
    return std::all_of(caption.begin(), caption.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20; });
}

// One category: the presets of one block kind, in the order of the file.
struct PresetCategory {
    std::string FilePath;  // full path of the user's file as of the last load
    PresetList Presets;    // the user's presets, then the system ones
};

}  // namespace tembrel
