// The names of the category files, one per block kind.
#pragma once

#include <string>

#include "core/profile/BlockCatalogue.h"

namespace tembrel {

// The name of the kind's preset file, such as "DRC.ini".
std::string PresetFileName(BlockKind kind);
// AppDir + "Presets/" + the kind's preset file name.
std::string PresetFilePath(const std::string& appDir, BlockKind kind);

}  // namespace tembrel
