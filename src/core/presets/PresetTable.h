// The preset store: the thirteen categories of presets, read from the
// preset files in one folder, normally "Presets" of AppDir. An installed
// program adds read-only system folders: their presets are listed after the
// user's own and can be applied, but not changed or deleted. The files hold the lasting
// state; every change goes to the file first, and memory follows only what
// the file took, so memory always equals the file as last written or read.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/presets/BlockParts.h"
#include "core/presets/PresetFileReader.h"
#include "core/presets/PresetRecords.h"
#include "core/profile/BlockCatalogue.h"

namespace tembrel {

class IniDocument;

class PresetTable {
public:
    // The folder that holds the category files, named as it is.
    struct Folder {
        std::string Path;
    };

    // The "Presets" folder of AppDir.
    explicit PresetTable(const std::string& appDir);
    // The user's folder and the system folders; for each category the first
    // system folder that has its file is read.
    explicit PresetTable(Folder folder, std::vector<std::string> systemFolders = {})
        : folder_(std::move(folder.Path)), systemFolders_(std::move(systemFolders)) {}

    // An empty table over the same folders as `other`.
    static PresetTable SameFolders(const PresetTable& other) {
        return PresetTable(Folder{other.folder_}, other.systemFolders_);
    }

    const std::string& FolderPath() const { return folder_; }
    // The full name of the kind's category file.
    std::string FilePath(BlockKind kind) const;

    const PresetCategory& operator[](BlockKind kind) const { return categories_[KindIndex(kind)]; }

    // Loads every kind, on up to `threads` threads (0: one per processor).
    // A category whose file cannot be read stays as it was; the others are
    // loaded all the same, and then one DataFileError is thrown whose message
    // holds the message of every such file, one a line, in catalogue order.
    void LoadAllPresets(unsigned threads = 0);

    // Replaces the category by the contents of its file: one record per
    // section, in file order. A missing file or folder gives an empty
    // category. Throws DataFileError, changing nothing, when the file exists
    // but cannot be read or memory runs out while loading it.
    void LoadPresetCategory(BlockKind kind);

    // The position of the first preset whose Id equals `id` exactly, or -1.
    int FindPreset(BlockKind kind, std::string_view id) const;

    // The positions of the presets that `idOrCaption` names: every one whose
    // Id equals it (the user's own and a system one may share an Id), else
    // every one whose caption equals it; exact matches.
    std::vector<int> PresetsNamed(BlockKind kind, std::string_view idOrCaption) const;

    // Stores a new preset made of the block's texts under the next free
    // identifier, at the end of the user's presets, and returns that
    // identifier. The identifier is chosen from the file as re-read under the
    // folder's write lock, so that two editors never take the same one. Creates the folder and the file when missing, so a category
    // that only the system folder had gets the user's own file.
    std::string AddPreset(BlockKind kind, std::string caption, std::string note, const BlockHex& block);

    // Gives the preset at `position` in the category a new caption and note,
    // in the first section of its Id in the user's file. Does nothing when no
    // preset is there.
    void SetPresetText(BlockKind kind, std::size_t position, std::string caption, std::string note);

    // Removes the preset at `position` in the category: every section of its
    // Id in the user's file, with all their lines. Does nothing when no
    // preset is there.
    void DeletePreset(BlockKind kind, std::size_t position);

    // The three changes above re-read the file under the folder's write lock
    // and leave memory equal to the file as written. They throw
    // DataFileError, leaving both the file and memory as they were, when the
    // file cannot be written, a text cannot be stored in it, or the preset is
    // a system one.

    // Eight digits: the smallest number from 1 up that no record's Id has.
    // Throws DataFileError naming the file and the identifier when an Id is
    // no number.
    std::string NextFreePresetId(BlockKind kind) const;

    // The position in the category of the first preset whose Data and
    // Unknown equal the block's texts (exactly, case-sensitively), or -1.
    // A scan: 13 blocks against full categories take well under a millisecond.
    int FindMatchingPreset(BlockKind kind, const BlockHex& block) const;

private:
    PresetCategory& Category(BlockKind kind) { return categories_[KindIndex(kind)]; }
    // Under the folder's write lock: re-reads the kind's file, lets `change`
    // alter it, and when `change` returns true saves it and makes the user's
    // presets in memory those of the file as written.
    void ChangeCategoryFile(BlockKind kind, const std::function<bool(IniDocument&)>& change);
    // Saves the changed file and makes memory that of the file as written.
    void SaveAndReadBack(BlockKind kind, IniDocument& file);
    // Whether a preset is at `position`; throws when it is a system one,
    // whatever the user's presets are called.
    bool IsChangeable(BlockKind kind, std::size_t position) const;

    std::string folder_;
    std::vector<std::string> systemFolders_;
    std::array<PresetCategory, BlockKindCount> categories_;
};

}  // namespace tembrel
