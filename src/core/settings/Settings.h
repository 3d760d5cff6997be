// The program's remembered settings in "Tembrel.ini" in AppDir:
// "ShowHintWindow" in section "Common", and the recent files.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/settings/AppSettings.h"

namespace tembrel {

// Sets both flags from the file: 0 hides the hint panel, any other number
// shows it, and a missing file, section or key, or a text that is no number,
// shows it. Reads the recent files. Throws DataFileError when the file exists but cannot be read.
void LoadSettings(AppSettings& settings, const std::string& appDir);

// Writes "1" or "0" and the recent files, creating the folder, the file or the section when missing and
// keeping every other line of the file; then the saved state follows the
// current one. Throws DataFileError, leaving the file as it was, when the
// file cannot be written.
void SaveSettings(AppSettings& settings, const std::string& appDir);

// A whole number as the settings file holds it: decimal with an optional
// sign, or hexadecimal after "0x" or "0X" when the text is longer than two
// characters. Nothing for any other text or a number outside 32 bits.
std::optional<long long> ParseSettingsNumber(std::string_view text);

}  // namespace tembrel
