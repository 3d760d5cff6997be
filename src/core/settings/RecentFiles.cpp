/*
 * Maintains the list of recent paths and carries it to and from its section of the settings file.
 * Reading decodes the numbered entries in order and drops blanks and repeats; writing builds the
 * section anew from the list. Encoding and decoding mirror each other, so a path reads back as it
 * was written.
 */
#include "core/settings/RecentFiles.h"

#include <algorithm>

#include "core/files/HexDigits.h"
#include "core/ini/IniDocument.h"

namespace tembrel {

namespace {

constexpr std::string_view Section = "RecentFiles";

// Indexes count from 0 and keys from 1: index 0 gives "File1".
std::string KeyOf(std::size_t index) { return "File" + std::to_string(index + 1); }

}  // namespace

void AddRecentFile(std::vector<std::string>& files, const std::string& path) {
    // Taking the path out first moves a known path to the front instead of listing it twice.
    RemoveRecentFile(files, path);
    files.insert(files.begin(), path);
    if (files.size() > RecentFileCount) files.resize(RecentFileCount);
}

void RemoveRecentFile(std::vector<std::string>& files, const std::string& path) {
    files.erase(std::remove(files.begin(), files.end(), path), files.end());
}

std::string RecentFileValue(const std::string& path) {
    std::string value;
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        // A space (0x20) fails this test and becomes %20; "%" itself becomes %25, so decoding
        // cannot mistake it for an escape.
        if (byte > 0x20 && byte < 0x7F && c != '%') {
            value += c;
        } else {
            value += '%';
            value += HexDigits[byte >> 4];
            value += HexDigits[byte & 0x0F];
        }
    }
    return value;
}

std::string RecentFilePath(const std::string& value) {
    std::string path;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // An escape needs two digits after the "%"; without them the "%" stands for itself, so
        // "100%" decodes unchanged.
        const int high = i + 2 < value.size() && value[i] == '%' ? HexDigitValue(value[i + 1]) : -1;
        const int low = high >= 0 ? HexDigitValue(value[i + 2]) : -1;
        if (low >= 0) {
            path += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            path += value[i];
        }
    }
    return path;
}

std::vector<std::string> ReadRecentFiles(const IniDocument& file) {
    std::vector<std::string> files;
    for (std::size_t i = 0; i < RecentFileCount; ++i) {
        const std::optional<std::string> value = file.Value(Section, KeyOf(i));
        // A gap does not end the list: File3 is still read when File2 is missing.
        if (!value || value->empty()) continue;
        std::string path = RecentFilePath(*value);
        // A NUL ends the name that opening the file sees, which would then
        // open another file than the menu shows.
        if (path.find('\0') != std::string::npos) continue;
        if (std::find(files.begin(), files.end(), path) == files.end()) files.push_back(std::move(path));
    }
    return files;
}

void WriteRecentFiles(IniDocument& file, const std::vector<std::string>& files) {
    // Entries left from a longer list would otherwise survive behind the new ones.
    file.DeleteSection(Section);
    if (files.empty()) return;
    // The views of the entries point into these.
    std::vector<std::string> keys, values;
    for (std::size_t i = 0; i < files.size() && i < RecentFileCount; ++i) {
        keys.push_back(KeyOf(i));
        values.push_back(RecentFileValue(files[i]));
    }
    // Built only when both vectors are complete, since a growing vector may move its strings and
    // leave the views dangling.
    std::vector<IniDocument::KeyValue> entries;
    for (std::size_t i = 0; i < keys.size(); ++i) entries.push_back({keys[i], values[i]});
    file.WriteValues(Section, entries);
}

}  // namespace tembrel
