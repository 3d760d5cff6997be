/*
 * Loads the hint panel flag and the recent files from the settings file and stores them back.
 * Saving loads the file afresh under a write lock and changes only its own entries. After a load
 * or a save the saved copies equal the current values, so Changed() is false until the next edit.
 */
#include "core/settings/Settings.h"

#include "core/files/AppFiles.h"
#include "core/files/FileAccess.h"
#include "core/files/FolderWriteLock.h"
#include "core/files/HexDigits.h"
#include "core/ini/IniDocument.h"
#include "core/settings/RecentFiles.h"

namespace tembrel {

namespace {

constexpr std::string_view CommonSection = "Common";
constexpr std::string_view ShowHintWindowKey = "ShowHintWindow";

// The value of a decimal or hexadecimal digit below `base`, or -1.
int DigitValue(char c, int base) {
    const int value = HexDigitValue(static_cast<unsigned char>(c));
    // The letter "a" has the value 10, which base 10 turns down here.
    return value < base ? value : -1;
}

}  // namespace

std::optional<long long> ParseSettingsNumber(std::string_view text) {
    int base = 10;
    bool negative = false;
    long long limit = 0x7FFFFFFFLL;
    // A bare "0x" is too short for this branch and fails below, where "x" is no decimal digit.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        limit = 0xFFFFFFFFLL;  // eight hexadecimal digits are read as a 32-bit pattern
        text.remove_prefix(2);
    } else if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        // The negative side reaches one further: -2147483648 is accepted, 2147483648 is not.
        if (negative) limit = 0x80000000LL;
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    long long value = 0;
    for (char c : text) {
        const int digit = DigitValue(c, base);
        if (digit < 0) return std::nullopt;
        value = value * base + digit;
        // Checked after each digit, so that the value cannot overflow however long the text is.
        if (value > limit) return std::nullopt;
    }
    return negative ? -value : value;
}

void LoadSettings(AppSettings& settings, const std::string& appDir) {
    const IniDocument file = IniDocument::Load(SettingsFilePath(appDir));
    const std::optional<std::string> text = file.Value(CommonSection, ShowHintWindowKey);
    const std::optional<long long> number = text ? ParseSettingsNumber(*text) : std::nullopt;
    settings.HintWindowVisible = number ? *number != 0 : true;
    settings.HintWindowVisibleSaved = settings.HintWindowVisible;
    settings.RecentFiles = ReadRecentFiles(file);
    settings.RecentFilesSaved = settings.RecentFiles;
}

void SaveSettings(AppSettings& settings, const std::string& appDir) {
    const std::string path = SettingsFilePath(appDir);
    // An installed program's configuration folder may not exist yet.
    if (!FolderExists(appDir)) CreateFolders(appDir, path);
    // Taken before the load and held until the function returns, so that no other holder of this
    // lock can write between the load and the save.
    const FolderWriteLock lock(path);
    IniDocument file = IniDocument::Load(path);
    file.WriteValue(CommonSection, ShowHintWindowKey, settings.HintWindowVisible ? "1" : "0");
    WriteRecentFiles(file, settings.RecentFiles);
    file.Save();
    // An exception from the save skips these lines, and the changes still count as unsaved.
    settings.HintWindowVisibleSaved = settings.HintWindowVisible;
    settings.RecentFilesSaved = settings.RecentFiles;
}

}  // namespace tembrel
