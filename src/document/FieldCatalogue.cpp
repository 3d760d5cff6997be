/*
 * Finds a field's id by comparing exact names, row by row.
 */
#include "FieldCatalogue.h"

namespace tembrel {

std::optional<FieldId> FindField(std::string_view name) {
    for (const FieldRow& row : FieldCatalogue)
        if (name == row.Name) return row.Id;
    return std::nullopt;
}

}  // namespace tembrel
