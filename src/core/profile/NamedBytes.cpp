/*
 * Merges the field and routing cell catalogues into one list ordered by offset, and finds a byte
 * in it by name.
 */
#include "core/profile/NamedBytes.h"

#include <algorithm>

#include "core/profile/FieldCatalogue.h"
#include "core/profile/RoutingCatalogue.h"

namespace tembrel {

const std::vector<NamedByte>& NamedBytes() {
    // Initialised on the first call, once even if several threads arrive together; the returned
    // reference stays valid afterwards.
    static const std::vector<NamedByte> bytes = [] {
        std::vector<NamedByte> all;
        all.reserve(FieldCount + RoutingCellCount);
        for (const FieldRow& field : FieldCatalogue) all.push_back({field.Name, field.Offset, false});
        for (const RoutingCell& cell : RoutingCells) all.push_back({RoutingCellName(cell), cell.Offset, true});
        // Needed because all routing cells were appended behind the fields, whatever their
        // offsets.
        std::sort(all.begin(), all.end(), [](const NamedByte& a, const NamedByte& b) { return a.Offset < b.Offset; });
        return all;
    }();
    return bytes;
}

std::optional<NamedByte> FindNamedByte(std::string_view name) {
    for (const NamedByte& byte : NamedBytes())
        if (byte.Name == name) return byte;
    return std::nullopt;
}

}  // namespace tembrel
