#include "presets/PresetTable.h"

#include <algorithm>
#include <new>

#include "presets/AppFiles.h"
#include "presets/DataFileError.h"
#include "presets/FileAccess.h"
#include "presets/FolderWriteLock.h"
#include "presets/IniDocument.h"
#include "presets/PresetIds.h"
#include "presets/TextEncoding.h"

namespace tembrel {

namespace {

constexpr std::string_view CaptionKey = "Caption";
constexpr std::string_view NoteKey = "Note";
constexpr std::string_view DataKey = "Data";
constexpr std::string_view UnknownKey = "Unknown";

}  // namespace

PresetTable::PresetTable(const std::string& appDir) : folder_(PresetFolderPath(appDir)) {}

std::string PresetTable::FilePath(BlockKind kind) const { return JoinPath(folder_, PresetFileName(kind)); }

void PresetTable::LoadAllPresets() {
    std::string failedFirst;
    std::string messages;
    for (BlockKind kind : AllBlockKinds) {
        try {
            LoadPresetCategory(kind);
        } catch (const DataFileError& error) {
            if (failedFirst.empty()) failedFirst = error.FileName();
            messages += (messages.empty() ? "" : "\n") + std::string(error.what());
        }
    }
    if (!messages.empty()) throw DataFileError(failedFirst, messages);
}

namespace {

// Appends one record per section of the file, in file order.
void AppendRecords(const IniDocument& file, BlockKind kind, bool system, std::vector<TDProfile>& records) {
    const bool hasUnknown = HasAdditionalPart(kind);
    static const std::string folded[] = {FoldCase(CaptionKey), FoldCase(NoteKey), FoldCase(DataKey),
                                         FoldCase(UnknownKey)};
    file.ReadSections({folded[0], folded[1], folded[2], folded[3]},
                      [&](std::string name, std::vector<std::optional<std::string>> values) {
                          auto take = [&](std::size_t key) { return std::move(values[key]).value_or(std::string()); };
                          records.push_back({std::move(name), take(0), take(1), take(2),
                                             hasUnknown ? take(3) : std::string(), system});
                      });
}

// Appends one record per section of the file at `path` (none when it is missing).
void ReadCategoryFile(const std::string& path, BlockKind kind, bool system, std::vector<TDProfile>& records) {
    try {
        AppendRecords(IniDocument::Load(path), kind, system, records);
    } catch (const std::bad_alloc&) {
        // A file far larger than any preset library: the category stays as
        // it was, and the error names the file.
        throw DataFileError::ReadFailed(path, "не хватает памяти, чтобы загрузить его");
    }
}

// Eight digits: the smallest number from 1 up that none of `ids` has.
std::string FreePresetId(const std::vector<std::string_view>& ids, const std::string& fileName) {
    std::vector<std::int32_t> taken;
    taken.reserve(ids.size());
    for (std::string_view id : ids) {
        const std::optional<std::int32_t> number = PresetIdNumber(id);
        if (!number)
            throw DataFileError(fileName, "Не удалось создать пресет в файле \"" + fileName + "\": идентификатор \"" +
                                              std::string(id) + "\" не является целым числом от 0 до 2147483647.");
        taken.push_back(*number);
    }
    const std::optional<std::int32_t> free = SmallestFreeNumber(taken);
    if (!free)
        throw DataFileError(fileName, "Не удалось создать пресет в файле \"" + fileName +
                                          "\": все идентификаторы от 00000001 до 99999999 заняты.");
    return FormatPresetId(*free);
}

std::vector<IniDocument::KeyValue> RecordValues(BlockKind kind, const TDProfile& record) {
    std::vector<IniDocument::KeyValue> values{
        {CaptionKey, record.Caption}, {NoteKey, record.Note}, {DataKey, record.Data}};
    if (HasAdditionalPart(kind)) values.emplace_back(UnknownKey, record.Unknown);
    return values;
}

}  // namespace

void PresetTable::LoadPresetCategory(BlockKind kind) {
    TDPPreset loaded{FilePath(kind), {}};
    ReadCategoryFile(loaded.FileName, kind, false, loaded.Profiles);
    for (const std::string& folder : systemFolders_) {
        const std::string path = JoinPath(folder, PresetFileName(kind));
        if (!PathExists(path)) continue;
        ReadCategoryFile(path, kind, true, loaded.Profiles);
        break;
    }
    Category(kind) = std::move(loaded);
}

const TDProfile* PresetTable::FindPreset(BlockKind kind, std::string_view id) const {
    for (const TDProfile& record : (*this)[kind].Profiles)
        if (record.Id == id) return &record;
    return nullptr;
}

std::vector<int> PresetTable::PresetsNamed(BlockKind kind, std::string_view idOrCaption) const {
    const std::vector<TDProfile>& profiles = (*this)[kind].Profiles;
    if (const TDProfile* byId = FindPreset(kind, idOrCaption)) return {static_cast<int>(byId - profiles.data())};
    std::vector<int> byCaption;
    for (std::size_t i = 0; i < profiles.size(); ++i)
        if (profiles[i].Caption == idOrCaption) byCaption.push_back(static_cast<int>(i));
    return byCaption;
}

void PresetTable::ChangeCategoryFile(BlockKind kind, const std::function<bool(IniDocument&)>& change) {
    const std::string path = FilePath(kind);
    if (!FolderExists(folder_)) CreateFolders(folder_, path);
    const FolderWriteLock lock(path);
    IniDocument file = IniDocument::Load(path);
    if (!change(file)) return;
    file.Save();
    // Memory follows the file as written, another editor's changes included.
    TDPPreset& category = Category(kind);
    std::vector<TDProfile> records;
    AppendRecords(file, kind, false, records);
    for (TDProfile& record : category.Profiles)
        if (record.System) records.push_back(std::move(record));
    category.FileName = path;
    category.Profiles = std::move(records);
}

std::string PresetTable::AddPreset(BlockKind kind, std::string caption, std::string note, const BlockHex& block) {
    TDProfile record{std::string(), std::move(caption), std::move(note), block.MainHex,
                     HasAdditionalPart(kind) ? block.AddHex : std::string()};
    ChangeCategoryFile(kind, [&](IniDocument& file) {
        // Chosen from the file as it is now, so that no other writer's preset is overwritten.
        const std::vector<std::string> sections = file.SectionNames();
        std::vector<std::string_view> ids(sections.begin(), sections.end());
        for (const TDProfile& existing : (*this)[kind].Profiles)
            if (existing.System) ids.push_back(existing.Id);
        record.Id = FreePresetId(ids, FilePath(kind));
        file.WriteValues(record.Id, RecordValues(kind, record));
        return true;
    });
    return record.Id;
}

const TDProfile* PresetTable::ChangeablePreset(BlockKind kind, std::string_view id) const {
    const TDProfile* found = FindPreset(kind, id);
    if (found && found->System)
        throw DataFileError(FilePath(kind), "Пресет \"" + found->Caption + "\" (" + found->Id +
                                                ") входит в системную библиотеку и не может быть изменён или удалён.");
    return found;
}

void PresetTable::SetPresetText(BlockKind kind, std::string_view id, std::string caption, std::string note) {
    const TDProfile* found = ChangeablePreset(kind, id);
    if (!found) return;
    TDProfile changed = *found;
    changed.Caption = std::move(caption);
    changed.Note = std::move(note);
    ChangeCategoryFile(kind, [&](IniDocument& file) {
        file.WriteValues(changed.Id, RecordValues(kind, changed));
        return true;
    });
}

void PresetTable::DeletePreset(BlockKind kind, std::string_view id) {
    const TDProfile* found = ChangeablePreset(kind, id);
    if (!found) return;
    const std::string removed(id);
    ChangeCategoryFile(kind, [&](IniDocument& file) { return file.DeleteSection(removed); });
    // The file has no section of that name any more, so neither has memory.
    auto& profiles = Category(kind).Profiles;
    profiles.erase(std::remove_if(profiles.begin(), profiles.end(),
                                  [&](const TDProfile& p) { return p.Id == removed && !p.System; }),
                   profiles.end());
}

std::string PresetTable::NextFreePresetId(BlockKind kind) const {
    const TDPPreset& category = (*this)[kind];
    std::vector<std::string_view> ids;
    ids.reserve(category.Profiles.size());
    for (const TDProfile& record : category.Profiles) ids.push_back(record.Id);
    return FreePresetId(ids, category.FileName.empty() ? FilePath(kind) : category.FileName);
}

int PresetTable::FindMatchingPreset(BlockKind kind, const BlockHex& block) const {
    const std::vector<TDProfile>& profiles = (*this)[kind].Profiles;
    for (std::size_t i = 0; i < profiles.size(); ++i)
        if (profiles[i].Data == block.MainHex && profiles[i].Unknown == block.AddHex) return static_cast<int>(i);
    return -1;
}

}  // namespace tembrel
