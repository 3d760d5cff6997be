// The program's one remembered setting, "ShowHintWindow" in section
// "Common" of "Tembrel.ini" in AppDir.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/settings/AppSettings.h"

namespace tembrel {

// Sets both flags from the file: 0 hides the hint panel, any other number
// shows it, and a missing file, section or key, or a text that is no number,
// shows it. Throws DataFileError when the file exists but cannot be read.
void LoadSettings(AppSettings& settings, const std::string& appDir);

// Writes "1" or "0", creating the folder, the file or the section when missing and
// keeping every other line of the file; then the saved flag follows the
// current one. Throws DataFileError, leaving the file as it was, when the
// file cannot be written.
void SaveSettings(AppSettings& settings, const std::string& appDir);

// A whole number as the settings file holds it: decimal with an optional
// sign, or hexadecimal after "0x" or "0X" when the text is longer than two
// characters. Nothing for any other text or a number outside 32 bits.
std::optional<long long> ParseSettingsNumber(std::string_view text);

}  // namespace tembrel
