// The channel routing bytes: two tables, each a grid of rows by columns whose
// cells lie at their own offsets (the bytes are not in grid order in the
// file). A cell is named "<table>.<row>.<column>", as ABL.AUXO1.GAIN.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tembrel {

struct RoutingTable {
    const char* Name;
    int RowCount;
    int ColumnCount;
    const char* const* RowNames;
    const char* const* ColumnNames;
    const std::size_t* CellOffsets;  // row by row
};

namespace detail {
inline constexpr const char* ABLRows[] = {"AUXO1", "AUXO2", "BEARN", "BEARP", "LINEN", "LINEP"};
inline constexpr const char* ABLColumns[] = {"GAIN", "INSEL", "RXSEL"};
inline constexpr std::size_t ABLOffsets[] = {
    0x0B20, 0x0B0B, 0x0B09,  // AUXO1
    0x0B1F, 0x0B0C, 0x0B0A,  // AUXO2
    0x0B1E, 0x0B10, 0x0B0E,  // BEARN
    0x0B1D, 0x0B0F, 0x0B0D,  // BEARP
    0x0B1C, 0x0B14, 0x0B12,  // LINEN
    0x0B1B, 0x0B13, 0x0B11,  // LINEP
};
inline constexpr const char* MUXRows[] = {"MUX1", "MUX2"};
inline constexpr const char* MUXColumns[] = {"ADD", "INSEL"};
inline constexpr std::size_t MUXOffsets[] = {
    0x0B15, 0x0B17,  // MUX1
    0x0B18, 0x0B1A,  // MUX2
};
static_assert(std::size(ABLOffsets) == std::size(ABLRows) * std::size(ABLColumns));
static_assert(std::size(MUXOffsets) == std::size(MUXRows) * std::size(MUXColumns));
}  // namespace detail

enum class RoutingTableId { ABL, MUX };

inline constexpr std::array<RoutingTable, 2> RoutingTables{{
    {"ABL", int(std::size(detail::ABLRows)), int(std::size(detail::ABLColumns)), detail::ABLRows, detail::ABLColumns,
     detail::ABLOffsets},
    {"MUX", int(std::size(detail::MUXRows)), int(std::size(detail::MUXColumns)), detail::MUXRows, detail::MUXColumns,
     detail::MUXOffsets},
}};

constexpr const RoutingTable& RoutingTableOf(RoutingTableId id) { return RoutingTables[static_cast<std::size_t>(id)]; }

// One cell of a table; Row and Column count from 0.
struct RoutingCell {
    RoutingTableId Table;
    int Row;
    int Column;
    std::size_t Offset;
};

inline constexpr int RoutingCellCount = int(std::size(detail::ABLOffsets) + std::size(detail::MUXOffsets));

// Every cell, table by table, row by row.
inline constexpr std::array<RoutingCell, RoutingCellCount> RoutingCells = [] {
    std::array<RoutingCell, RoutingCellCount> cells{};
    std::size_t next = 0;
    for (std::size_t t = 0; t < RoutingTables.size(); ++t) {
        const RoutingTable& table = RoutingTables[t];
        for (int row = 0; row < table.RowCount; ++row)
            for (int column = 0; column < table.ColumnCount; ++column)
                cells[next++] = {static_cast<RoutingTableId>(t), row, column,
                                 table.CellOffsets[row * table.ColumnCount + column]};
    }
    return cells;
}();

// "ABL.AUXO1.GAIN"
std::string RoutingCellName(const RoutingCell& cell);

// The cell of that exact name, or nothing.
std::optional<RoutingCell> FindRoutingCell(std::string_view name);

}  // namespace tembrel
