/*
 * Turns a routing cell into its dotted name and back; the lookup compares against freshly built
 * names, so both directions share one spelling.
 */
#include "core/profile/RoutingCatalogue.h"

namespace tembrel {

std::string RoutingCellName(const RoutingCell& cell) {
    const RoutingTable& table = RoutingTableOf(cell.Table);
    return std::string(table.Name) + '.' + table.RowNames[cell.Row] + '.' + table.ColumnNames[cell.Column];
}

std::optional<RoutingCell> FindRoutingCell(std::string_view name) {
    for (const RoutingCell& cell : RoutingCells)
        if (name == RoutingCellName(cell)) return cell;
    return std::nullopt;
}

}  // namespace tembrel
