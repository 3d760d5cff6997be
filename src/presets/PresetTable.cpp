#include "presets/PresetTable.h"

#include <exception>
#include <stdexcept>

#include "presets/AppFiles.h"
#include "presets/BlockCatalogue.h"
#include "presets/DataFileError.h"
#include "presets/FileAccess.h"
#include "presets/IniDocument.h"
#include "presets/PresetIds.h"

namespace tembrel {

namespace {

constexpr std::string_view CaptionKey = "Caption";
constexpr std::string_view NoteKey = "Note";
constexpr std::string_view DataKey = "Data";
constexpr std::string_view UnknownKey = "Unknown";

std::size_t KindIndex(int kind) {
    CatalogueRowOf(kind);  // throws std::out_of_range for a kind outside 0 to 12
    return static_cast<std::size_t>(kind);
}

template <typename Category>
auto FindIn(Category& category, std::string_view id) -> decltype(&category.Profiles.front()) {
    for (auto& record : category.Profiles)
        if (record.Id == id) return &record;
    return nullptr;
}

}  // namespace

TDPPreset& PresetTable::operator[](int kind) { return categories_[KindIndex(kind)]; }

const TDPPreset& PresetTable::operator[](int kind) const { return categories_[KindIndex(kind)]; }

void PresetTable::LoadAllPresets() {
    std::exception_ptr firstError;
    for (int kind = 0; kind < BlockKindCount; ++kind) {
        try {
            LoadPresetCategory(kind);
        } catch (const DataFileError&) {
            if (!firstError) firstError = std::current_exception();
        }
    }
    if (firstError) std::rethrow_exception(firstError);
}

void PresetTable::LoadPresetCategory(int kind) {
    const std::string path = PresetFilePath(appDir_, kind);
    const IniDocument file = IniDocument::Load(path);
    const bool hasUnknown = HasAdditionalPart(kind);
    TDPPreset loaded{path, {}};
    const std::vector<std::string> sections = file.SectionNames();
    loaded.Profiles.reserve(sections.size());
    for (const std::string& section : sections) {
        auto value = [&](std::string_view key) { return file.Value(section, key).value_or(std::string()); };
        loaded.Profiles.push_back({section, value(CaptionKey), value(NoteKey), value(DataKey),
                                   hasUnknown ? value(UnknownKey) : std::string()});
    }
    categories_[KindIndex(kind)] = std::move(loaded);
}

TDProfile* PresetTable::FindPreset(int kind, std::string_view id) { return FindIn((*this)[kind], id); }

const TDProfile* PresetTable::FindPreset(int kind, std::string_view id) const { return FindIn((*this)[kind], id); }

void PresetTable::SavePreset(int kind, std::string_view id) {
    const TDProfile* record = FindPreset(kind, id);
    if (!record) return;
    const std::string path = PresetFilePath(appDir_, kind);
    const std::string folder = PresetFolderPath(appDir_);
    if (!FolderExists(folder)) CreateFolders(folder, path);
    IniDocument file = IniDocument::Load(path);
    std::vector<IniDocument::KeyValue> values{
        {CaptionKey, record->Caption}, {NoteKey, record->Note}, {DataKey, record->Data}};
    if (HasAdditionalPart(kind)) values.emplace_back(UnknownKey, record->Unknown);
    file.WriteValues(record->Id, values);
    file.Save();
}

void PresetTable::DeletePreset(int kind, std::string_view id) {
    if (!FindPreset(kind, id)) return;
    IniDocument file = IniDocument::Load(PresetFilePath(appDir_, kind));
    if (file.DeleteSection(id)) file.Save();
}

std::string PresetTable::NextFreePresetId(int kind) const {
    const TDPPreset& category = (*this)[kind];
    const std::string fileName = category.FileName.empty() ? PresetFilePath(appDir_, kind) : category.FileName;
    std::vector<std::int32_t> taken;
    taken.reserve(category.Profiles.size());
    for (const TDProfile& record : category.Profiles) {
        const std::optional<std::int32_t> number = PresetIdNumber(record.Id);
        if (!number)
            throw DataFileError(fileName, "Не удалось создать пресет в файле \"" + fileName + "\": идентификатор \"" +
                                              record.Id + "\" не является целым числом от 0 до 2147483647.");
        taken.push_back(*number);
    }
    const std::optional<std::int32_t> free = SmallestFreeNumber(taken);
    if (!free)
        throw DataFileError(fileName, "Не удалось создать пресет в файле \"" + fileName +
                                          "\": все идентификаторы от 00000001 до 99999999 заняты.");
    return FormatPresetId(*free);
}

int PresetTable::FindMatchingPreset(int kind, const BlockHex& block) const {
    const std::vector<TDProfile>& profiles = (*this)[kind].Profiles;
    for (std::size_t i = 0; i < profiles.size(); ++i)
        if (profiles[i].Data == block.MainHex && profiles[i].Unknown == block.AddHex) return static_cast<int>(i);
    return -1;
}

}  // namespace tembrel
