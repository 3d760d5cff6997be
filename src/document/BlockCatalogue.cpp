/*
 * Finds a block kind by comparing exact short names, row by row.
 */
#include "BlockCatalogue.h"

namespace tembrel {

std::optional<BlockKind> FindBlockKind(std::string_view name) {
    for (const BlockCatalogueRow& row : BlockCatalogue)
        if (name == row.ShortName) return row.Kind;
    return std::nullopt;
}

}  // namespace tembrel
