// Preset identifiers as numbers: the program names new presets by eight
// decimal digits and reuses the smallest number no preset has.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tembrel {

inline constexpr std::int32_t LargestPresetNumber = 99'999'999;

// The value of "0" followed by the identifier read as a decimal number:
// "00000007" and "7" are 7, "" is 0. Nothing when the identifier holds
// anything but decimal digits or its value does not fit in 32 signed bits.
std::optional<std::int32_t> PresetIdNumber(std::string_view id);

// Eight digits with leading zeros: 1 -> "00000001".
std::string FormatPresetId(std::int32_t number);

// The smallest number from 1 to LargestPresetNumber that is not among
// `taken`; nothing when all are.
std::optional<std::int32_t> SmallestFreeNumber(const std::vector<std::int32_t>& taken);

}  // namespace tembrel
