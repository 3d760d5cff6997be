/*
 * Checks a block kind before it is used as an index into the catalogue; the preset file name goes
 * through the same check, so it throws for the same kinds.
 */
#include "presets/BlockCatalogue.h"

#include <stdexcept>

namespace tembrel {

const BlockCatalogueRow& CatalogueRowOf(int kind) {
    if (!IsBlockKind(kind)) throw std::out_of_range("block kind " + std::to_string(kind));
    return BlockCatalogue[static_cast<std::size_t>(kind)];
}

std::string PresetFileName(int kind) { return std::string(CatalogueRowOf(kind).ShortName) + ".ini"; }

}  // namespace tembrel
