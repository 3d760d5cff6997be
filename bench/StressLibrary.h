// A preset library at the largest size the program meets: thirteen category
// files with 1,820 presets each, the block texts at their real lengths, and
// Cyrillic captions and notes in Windows-1251. The bytes are made up by a
// pseudo-random sequence; smaller libraries take fewer presets a category.
#pragma once

#include <string>

#include "core/profile/BlockCatalogue.h"

namespace tembrel::bench {

inline constexpr int StressPresetsPerCategory = 1820;

// Writes AppDir/Presets/<kind file> for every kind, replacing what is there.
// Returns the number of bytes written.
long long WriteStressLibrary(const std::string& appDir, int presetsPerCategory = StressPresetsPerCategory);

// The number of presets a category whose library comes nearest to `bytes`
// in all (at least one).
int StressPresetsForBytes(long long bytes);

// The Data text of preset number `number` (1-based) of the kind, as written.
std::string StressPresetData(BlockKind kind, int number);

// The preset whose block a stress profile holds: the one in the middle of
// its category.
inline int StressProfilePreset(int presetsPerCategory) { return presetsPerCategory / 2 + 1; }

// Writes a profile file whose every data block equals the preset
// StressProfilePreset of its category, as a library of that size has it;
// the other bytes are zero.
void WriteStressProfile(const std::string& path, int presetsPerCategory = StressPresetsPerCategory);

}  // namespace tembrel::bench
