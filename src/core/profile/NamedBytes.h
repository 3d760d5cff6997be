// Every single byte of a profile that has a name: the fields and the routing
// cells, together in file order. What a command line or a comparison uses to
// address bytes by name.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tembrel {

struct NamedByte {
    std::string Name;  // "RXVOL1", "ABL.AUXO1.GAIN"
    std::size_t Offset;
    bool IsRoutingCell;
};

// All of them, by offset.
const std::vector<NamedByte>& NamedBytes();

// The byte of that exact name (case-sensitive), or nothing.
std::optional<NamedByte> FindNamedByte(std::string_view name);

}  // namespace tembrel
