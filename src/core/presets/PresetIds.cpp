/*
 * Turns preset identifiers into numbers and back, and picks the lowest number not yet taken.
 */
#include "core/presets/PresetIds.h"

#include <cstdio>

namespace tembrel {

std::optional<std::int32_t> PresetIdNumber(std::string_view id) {
    std::int64_t value = 0;
    for (char c : id) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Checked after each digit, so the 64-bit value cannot overflow however long the
        // identifier is; leading zeros do no harm.
        if (value > INT32_MAX) return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

std::string FormatPresetId(std::int32_t number) {
    char text[16];
    std::snprintf(text, sizeof text, "%08d", static_cast<int>(number));
    return text;
}

std::optional<std::int32_t> SmallestFreeNumber(const std::vector<std::int32_t>& taken) {
    // Among n numbers the smallest free one is at most n + 1.
    std::vector<bool> used(taken.size() + 2, false);
    // Numbers below 1 or beyond the table cannot change the answer: for 1, 2 and 7 the table ends
    // at 4, 7 is skipped and 3 is found.
    for (std::int32_t number : taken)
        if (number >= 1 && static_cast<std::size_t>(number) < used.size()) used[static_cast<std::size_t>(number)] = true;
    for (std::size_t candidate = 1; candidate < used.size() && candidate <= LargestPresetNumber; ++candidate)
        if (!used[candidate]) return static_cast<std::int32_t>(candidate);
    return std::nullopt;
}

}  // namespace tembrel
