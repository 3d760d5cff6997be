// What every catalogue table needs of its rows: that they stand in the order
// of the enum they are keyed by, and a lookup by exact name.
#pragma once

#include <cstddef>
#include <iterator>
#include <optional>
#include <string_view>

namespace tembrel {

// True when row i is keyed by the enumerator of value i, for every row.
template <typename Rows, typename Row, typename Key>
constexpr bool RowsInKeyOrder(const Rows& rows, Key Row::*key) {
    std::size_t index = 0;
    for (const Row& row : rows)
        if (static_cast<std::size_t>(row.*key) != index++) return false;
    return true;
}

// The key of the first row whose name equals `name` exactly, or nothing.
template <typename Rows, typename Row, typename Key>
std::optional<Key> KeyOfName(const Rows& rows, const char* Row::*nameOf, Key Row::*key, std::string_view name) {
    for (const Row& row : rows)
        if (name == row.*nameOf) return row.*key;
    return std::nullopt;
}

}  // namespace tembrel
