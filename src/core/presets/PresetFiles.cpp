/*
 * Builds a block kind's preset file path from the catalogue's short name and the application's
 * preset folder.
 */
#include "core/presets/PresetFiles.h"

#include "core/files/AppFiles.h"

namespace tembrel {

std::string PresetFileName(BlockKind kind) { return std::string(CatalogueRowOf(kind).ShortName) + ".ini"; }

std::string PresetFilePath(const std::string& appDir, BlockKind kind) {
    return JoinPath(PresetFolderPath(appDir), PresetFileName(kind));
}

}  // namespace tembrel
