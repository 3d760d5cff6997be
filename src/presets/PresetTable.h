// The preset store: the thirteen categories of presets, read from the
// preset files in the "Presets" folder of AppDir. The files hold the lasting
// state; a save or a delete goes to the file at once and the caller loads
// the category again afterwards.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "document/ProfileLayout.h"
#include "presets/BlockParts.h"
#include "presets/PresetRecords.h"

namespace tembrel {

class PresetTable {
public:
    explicit PresetTable(std::string appDir) : appDir_(std::move(appDir)) {}

    const std::string& AppDir() const { return appDir_; }

    // The category of a block kind (std::out_of_range outside 0 to 12).
    TDPPreset& operator[](int kind);
    const TDPPreset& operator[](int kind) const;

    // Loads kinds 0 to 12 in this order. A category whose file cannot be
    // read stays as it was; the others are loaded all the same, and then the
    // first such error is thrown.
    void LoadAllPresets();

    // Replaces the category by the contents of its file: one record per
    // section, in file order. A missing file or folder gives an empty
    // category. Throws DataFileError, changing nothing, when the file exists
    // but cannot be read.
    void LoadPresetCategory(int kind);

    // The first record whose Id equals `id` exactly, or nullptr. Valid until
    // the category is loaded again.
    TDProfile* FindPreset(int kind, std::string_view id);
    const TDProfile* FindPreset(int kind, std::string_view id) const;

    // Writes the record with that Id into its section of the file: Caption,
    // Note, Data and, for kinds 0 to 7, Unknown. Creates the "Presets" folder
    // and the file when missing. Does nothing when no record has that Id.
    // Throws DataFileError, leaving the file as it was, when the file cannot
    // be written or a text cannot be stored in it.
    void SavePreset(int kind, std::string_view id);

    // Removes the section of that Id from the file; the category in memory
    // is not changed. Does nothing when no record has that Id.
    void DeletePreset(int kind, std::string_view id);

    // Eight digits: the smallest number from 1 up that no record's Id has.
    // Throws DataFileError naming the file and the identifier when an Id is
    // no number.
    std::string NextFreePresetId(int kind) const;

    // The position in the category of the first preset whose Data and
    // Unknown equal the block's texts (exactly, case-sensitively), or -1.
    // A scan: 13 blocks against full categories take well under a millisecond.
    int FindMatchingPreset(int kind, const BlockHex& block) const;

private:
    std::string appDir_;
    std::array<TDPPreset, BlockKindCount> categories_;
};

}  // namespace tembrel
