/*
 * Keeps each block kind's presets in memory, read from the user's file and at most one system
 * file, and carries out additions, edits and deletions. Changes share one path: ChangeCategoryFile
 * locks, re-reads the file and lets the caller's lambda alter it, then SaveAndReadBack writes it
 * and rebuilds the list from the written bytes. In each list the user's presets come first and the
 * system ones form the tail, an order that FirstSystemPreset depends on.
 */
#include "core/presets/PresetTable.h"

#include <algorithm>
#include <new>
#include <optional>

#include "core/files/AppFiles.h"
#include "core/files/DataFileError.h"
#include "core/files/FileAccess.h"
#include "core/files/FolderWriteLock.h"
#include "core/ini/IniDocument.h"
#include "core/ini/TextEncoding.h"
#include "core/presets/PresetFileReader.h"
#include "core/presets/ParallelFor.h"
#include "core/presets/PresetFiles.h"
#include "core/presets/PresetIds.h"

namespace tembrel {

namespace {

constexpr std::string_view CaptionKey = "Caption";
constexpr std::string_view NoteKey = "Note";
constexpr std::string_view DataKey = "Data";
constexpr std::string_view UnknownKey = "Unknown";

}  // namespace

PresetTable::PresetTable(const std::string& appDir) : folder_(PresetFolderPath(appDir)) {}

std::string PresetTable::FilePath(BlockKind kind) const { return JoinPath(folder_, PresetFileName(kind)); }

void PresetTable::LoadAllPresets(unsigned threads) {
    // Each kind has its own file and its own category, so they load side by side.
    std::array<std::optional<DataFileError>, BlockKindCount> failures;
    // Each worker writes only slot k of `failures` and its own category, so the loop body needs no
    // lock. The error is caught here so that one bad file does not stop the other kinds from
    // loading.
    ParallelFor(BlockKindCount, threads, [&](std::size_t k) {
        try {
            LoadPresetCategory(AllBlockKinds[k]);
        } catch (const DataFileError& error) {
            failures[k] = error;
        }
    });
    // Slots are scanned in catalogue order, so the text does not depend on which thread finished
    // first. Failures in slots 2 and 5 give two lines and carry the path of slot 2.
    std::string failedFirst;
    std::string messages;
    for (const std::optional<DataFileError>& failure : failures) {
        if (!failure) continue;
        if (failedFirst.empty()) failedFirst = failure->FilePath();
        messages += (messages.empty() ? "" : "\n") + std::string(failure->what());
    }
    if (!messages.empty()) throw DataFileError(failedFirst, messages);
}

namespace {

using Part = PresetList::Part;

// The presets of the file at `path`; none when it is missing.
PresetList ReadCategoryFile(const std::string& path, BlockKind kind, bool system) {
    try {
        // Held until the list has been read, so the whole read happens under the lock.
        const FolderReadLock lock(path);
        return ReadPresetFile(path, {system, HasAdditionalPart(kind)}).value_or(PresetList());
    } catch (const std::bad_alloc&) {
        // A file far larger than any preset library: the category stays as
        // it was, and the error names the file.
        throw DataFileError::ReadFailed(path, "не хватает памяти, чтобы загрузить его");
    }
}

// Eight digits: the smallest number from 1 up that none of `ids` has.
std::string FreePresetId(const std::vector<std::string>& ids, const std::string& fileName) {
    std::vector<std::int32_t> taken;
    taken.reserve(ids.size());
    for (const std::string& id : ids) {
        const std::optional<std::int32_t> number = PresetIdNumber(id);
        // An Id that is no number stops the search instead of being skipped. In AddPreset this
        // throws before the save, so the file keeps its contents.
        if (!number)
            throw DataFileError(fileName, "Не удалось создать пресет в файле \"" + fileName + "\": идентификатор \"" +
                                              std::string(id) + "\" не является целым числом от 0 до 2147483647.");
        taken.push_back(*number);
    }
    // With 00000001, 00000002 and 00000004 taken, the result is 00000003.
    const std::optional<std::int32_t> free = SmallestFreeNumber(taken);
    if (!free)
        throw DataFileError(fileName, "Не удалось создать пресет в файле \"" + fileName +
                                          "\": все идентификаторы от 00000001 до 99999999 заняты.");
    return FormatPresetId(*free);
}

// Where the system presets begin: they follow the user's own.
std::size_t FirstSystemPreset(const PresetList& profiles) {
    // Walks back over the system tail. Five presets of which the last two are system ones give 3;
    // a list without system presets gives its size, and an empty one gives 0.
    std::size_t first = profiles.size();
    while (first > 0 && profiles.IsSystem(first - 1)) --first;
    return first;
}

std::vector<IniDocument::KeyValue> RecordValues(BlockKind kind, const PresetRecord& record) {
    std::vector<IniDocument::KeyValue> values{
        {CaptionKey, record.Caption}, {NoteKey, record.Note}, {DataKey, record.Data}};
    // The fourth line depends on the kind's AddSize: AC_TX_8 (70) gets it, DRC (0) does not.
    if (HasAdditionalPart(kind)) values.emplace_back(UnknownKey, record.Unknown);
    return values;
}

}  // namespace

// Builds the new category in a local and moves it in last, so an exception from either file leaves
// the old one in place. The user's file is read first because Append must put the system presets
// behind it.
void PresetTable::LoadPresetCategory(BlockKind kind) {
    PresetCategory loaded{FilePath(kind), ReadCategoryFile(FilePath(kind), kind, false)};
    for (const std::string& folder : systemFolders_) {
        const std::string path = JoinPath(folder, PresetFileName(kind));
        if (!PathExists(path)) continue;
        loaded.Presets.Append(ReadCategoryFile(path, kind, true));
        break;
    }
    Category(kind) = std::move(loaded);
}

int PresetTable::FindPreset(BlockKind kind, std::string_view id) const {
    return (*this)[kind].Presets.Find(Part::Id, id);
}

std::vector<int> PresetTable::PresetsNamed(BlockKind kind, std::string_view idOrCaption) const {
    const PresetList& profiles = (*this)[kind].Presets;
    // The caption pass runs only when no Id matched: a preset captioned 00000002 is not found
    // while another has that Id.
    for (const Part part : {Part::Id, Part::Caption}) {
        std::vector<int> named;
        for (std::size_t i = 0; i < profiles.size(); ++i)
            if (profiles.TextIs(i, part, idOrCaption)) named.push_back(static_cast<int>(i));
        if (!named.empty()) return named;
    }
    return {};
}

void PresetTable::ChangeCategoryFile(BlockKind kind, const std::function<bool(IniDocument&)>& change) {
    const std::string path = FilePath(kind);
    // Runs before `change` is called, so the folder gets created even if `change` then returns
    // false.
    if (!FolderExists(folder_)) CreateFolders(folder_, path);
    const FolderWriteLock lock(path);
    // Read again under the lock instead of being rebuilt from memory, so sections another editor
    // has added since the last load survive the save.
    IniDocument file = IniDocument::Load(path);
    if (change(file)) SaveAndReadBack(kind, file);
}

void PresetTable::SaveAndReadBack(BlockKind kind, IniDocument& file) {
    // Comes first: if saving throws, the list in memory has not been touched yet.
    file.Save();
    // Memory follows the file as written, another editor's changes included.
    PresetList records = ReadPresetList(file.Bytes(), {false, HasAdditionalPart(kind)});
    PresetCategory& category = Category(kind);
    // The user's file holds no system presets, so their tail is carried over from the old list.
    // This must happen before that list is replaced below.
    records.Append(category.Presets.From(FirstSystemPreset(category.Presets)));
    category.FilePath = file.FilePath();
    category.Presets = std::move(records);
}

std::string PresetTable::AddPreset(BlockKind kind, std::string caption, std::string note, const BlockHex& block) {
    // The Id stays empty until the lambda below has seen the current file.
    PresetRecord record{std::string(), std::move(caption), std::move(note), block.MainHex,
                     HasAdditionalPart(kind) ? block.AddHex : std::string()};
    ChangeCategoryFile(kind, [&](IniDocument& file) {
        // Chosen from the file as it is now, so that no other writer's preset is overwritten.
        std::vector<std::string> ids = file.SectionNames();
        const PresetList& profiles = (*this)[kind].Presets;
        // The Ids of loaded system presets count as taken too. With 00000001 in the file and
        // 00000002 in the system tail, the new preset gets 00000003.
        for (std::size_t i = FirstSystemPreset(profiles); i < profiles.size(); ++i) ids.push_back(profiles.Id(i));
        record.Id = FreePresetId(ids, FilePath(kind));
        file.WriteValues(record.Id, RecordValues(kind, record));
        return true;
    });
    return record.Id;
}

bool PresetTable::IsChangeable(BlockKind kind, std::size_t position) const {
    const PresetList& profiles = (*this)[kind].Presets;
    if (position >= profiles.size()) return false;
    if (profiles.IsSystem(position))
        throw DataFileError(FilePath(kind), "Пресет \"" + profiles.Caption(position) + "\" (" + profiles.Id(position) +
                                                ") входит в системную библиотеку и не может быть изменён или удалён.");
    return true;
}

void PresetTable::SetPresetText(BlockKind kind, std::size_t position, std::string caption, std::string note) {
    if (!IsChangeable(kind, position)) return;
    // Edited as a copy, so the list keeps the old caption and note until the file has taken the
    // new ones.
    PresetRecord changed = (*this)[kind].Presets[position];
    changed.Caption = std::move(caption);
    changed.Note = std::move(note);
    ChangeCategoryFile(kind, [&](IniDocument& file) {
        file.WriteValues(changed.Id, RecordValues(kind, changed));
        return true;
    });
}

void PresetTable::DeletePreset(BlockKind kind, std::size_t position) {
    if (!IsChangeable(kind, position)) return;
    // A copy, because SaveAndReadBack replaces the list before the Id is used again below.
    const std::string removed = (*this)[kind].Presets.Id(position);
    // If DeleteSection returns false, nothing is saved and memory is not rebuilt; the removal
    // below covers that case.
    ChangeCategoryFile(kind, [&](IniDocument& file) { return file.DeleteSection(removed); });
    // The file has no section of that name any more, so neither has memory.
    Category(kind).Presets.RemoveUserPresets(removed);
}

// Works from memory without a lock, so it is only a forecast: AddPreset chooses again from the
// file and may return another Id.
std::string PresetTable::NextFreePresetId(BlockKind kind) const {
    const PresetCategory& category = (*this)[kind];
    std::vector<std::string> ids;
    ids.reserve(category.Presets.size());
    for (std::size_t i = 0; i < category.Presets.size(); ++i) ids.push_back(category.Presets.Id(i));
    // The path serves error messages only. It is empty while the category has not been loaded,
    // hence the fallback.
    return FreePresetId(ids, category.FilePath.empty() ? FilePath(kind) : category.FilePath);
}

int PresetTable::FindMatchingPreset(BlockKind kind, const BlockHex& block) const {
    return (*this)[kind].Presets.FindByData(block.MainHex, block.AddHex);
}

}  // namespace tembrel
