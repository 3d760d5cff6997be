// A preset library at the largest size the program meets: thirteen category
// files with 1,820 presets each, the block texts at their real lengths, and
// Cyrillic captions and notes in Windows-1251.
#pragma once

#include <string>

#include "core/profile/BlockCatalogue.h"

namespace tembrel::bench {

inline constexpr int StressPresetsPerCategory = 1820;

// Writes AppDir/Presets/<kind file> for every kind, replacing what is there.
// Returns the number of bytes written.
long long WriteStressLibrary(const std::string& appDir, int presetsPerCategory = StressPresetsPerCategory);

// The Data text of preset number `number` (1-based) of the kind, as written.
std::string StressPresetData(BlockKind kind, int number);

}  // namespace tembrel::bench
