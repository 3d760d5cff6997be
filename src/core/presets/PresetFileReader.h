// Reads the presets of a category file in one pass over its bytes, by the
// same rules as IniDocument: one preset per section in file order, its
// Caption, Note, Data and Unknown keys found without regard to case, the
// first of a key in its section counting, and a section named again reading
// the values of the first section of that name. A missing key reads as empty.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/files/ByteBuffer.h"
#include "core/presets/PresetList.h"

namespace tembrel {

struct PresetFileKind {
    bool System = false;      // from a read-only system folder
    bool WithUnknown = true;  // the kind has an additional part; else Unknown stays empty
};

// Reads a whole file already in memory; the list keeps its texts in a buffer
// of its own.
PresetList ReadPresetList(std::string_view bytes, PresetFileKind kind);

// Reads the file a piece at a time (through one buffer of `pieceBytes`, so
// that the file's bytes never all take memory at once); nothing when the
// file or a folder on its path does not exist. Throws DataFileError when the
// file cannot be read.
std::optional<PresetList> ReadPresetFile(const std::string& path, PresetFileKind kind,
                                         std::size_t pieceBytes = 64 * 1024);

}  // namespace tembrel
