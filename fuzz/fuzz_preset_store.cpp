// libFuzzer target: the preset store on a real folder. The input is a
// category file; its last bytes choose a few store operations (load, add,
// new text, delete, next identifier) with captions and notes cut from the
// input. After each operation: memory holds one record per section of the
// file, the sections it does not concern are unchanged, a refused change
// leaves the file byte for byte, and no file is beside the category file.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "core/files/AppFiles.h"
#include "core/files/DataFileError.h"
#include "core/files/FileAccess.h"
#include "core/ini/IniDocument.h"
#include "core/ini/TextEncoding.h"
#include "core/presets/PresetFiles.h"
#include "core/presets/PresetIds.h"
#include "core/presets/PresetTable.h"
#include "core/profile/BlockCatalogue.h"

using namespace tembrel;
using namespace tembrel::fuzz;

namespace {

constexpr std::string_view Keys[] = {"Caption", "Note", "Data", "Unknown"};

struct Section {
    std::string FoldedName;
    std::vector<std::optional<std::string>> Values;
};

// Every section of the file with the values the store reads.
std::vector<Section> SectionsOf(const std::string& bytes) {
    const IniDocument file = IniDocument::Parse(bytes);
    std::vector<Section> sections;
    for (const std::string& name : file.SectionNames()) {
        Section section{FoldCase(name), {}};
        for (std::string_view key : Keys) section.Values.push_back(file.Value(name, key));
        sections.push_back(std::move(section));
    }
    return sections;
}

std::string FileBytes(const std::string& path) { return ReadFileIfExists(path).value_or(std::string()); }

// The sections not named `changed` are there before and after, in order,
// with the same values.
void CheckOthersUnchanged(const std::vector<Section>& before, const std::vector<Section>& after,
                          const std::string& changed) {
    const std::string folded = FoldCase(changed);
    std::vector<const Section*> kept, now;
    for (const Section& s : before)
        if (s.FoldedName != folded) kept.push_back(&s);
    for (const Section& s : after)
        if (s.FoldedName != folded) now.push_back(&s);
    FUZZ_CHECK(kept.size() == now.size());
    for (std::size_t i = 0; i < kept.size(); ++i) {
        FUZZ_CHECK(kept[i]->FoldedName == now[i]->FoldedName);
        // A section of a name that comes twice reads as the first one; its
        // values may follow the changed one only when the names differ.
        FUZZ_CHECK(kept[i]->Values == now[i]->Values);
    }
}

// One record per section, with the values the ini document reads for its name.
void CheckOneRecordPerSection(const PresetTable& table, BlockKind kind, const std::string& bytes) {
    const IniDocument file = IniDocument::Parse(bytes);
    const std::vector<std::string> names = file.SectionNames();
    const auto& list = table[kind].Presets;
    FUZZ_CHECK(list.size() == names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const PresetRecord record = list[i];
        auto value = [&](std::string_view key) { return file.Value(names[i], key).value_or(std::string()); };
        FUZZ_CHECK(record.Id == names[i]);
        FUZZ_CHECK(record.Caption == value("Caption") && record.Note == value("Note") && record.Data == value("Data"));
        FUZZ_CHECK(record.Unknown == (HasAdditionalPart(kind) ? value("Unknown") : std::string()));
        // A block of the record's texts is matched at the first record with them.
        int first = 0;
        while (list[first].Data != record.Data || list[first].Unknown != record.Unknown) ++first;
        FUZZ_CHECK(table.FindMatchingPreset(kind, {record.Data, record.Unknown}) == first);
    }
}

std::string Text(FuzzedDataProvider& input) {
    static const char* const Samples[] = {"Пресет", "  blanks  ", "\"quoted\"", "日本", "a\nb", "", "[x]", "k=v"};
    const std::uint8_t choice = input.ConsumeIntegral<std::uint8_t>();
    if (choice < 8) return Samples[choice];
    return input.ConsumeRandomLengthString(40);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string appDir = ScratchFolder();
    const std::string folder = PresetFolderPath(appDir);
    FuzzedDataProvider input(data, size);
    const BlockKind kind = *BlockKindAt(input.ConsumeIntegralInRange<int>(0, BlockKindCount - 1));
    const std::string path = PresetFilePath(appDir, kind);
    if (!FolderExists(folder)) CreateFolders(folder, path);
    for (const std::string& name : FolderEntries(folder)) std::remove((folder + "/" + name).c_str());
    ReplaceFileContents(path, std::string(reinterpret_cast<const char*>(data), size));

    PresetTable table(appDir);
    table.LoadPresetCategory(kind);
    CheckOneRecordPerSection(table, kind, FileBytes(path));

    for (int step = 0; step < 4 && input.remaining_bytes() > 0; ++step) {
        const std::string before = FileBytes(path);
        const std::vector<Section> sectionsBefore = SectionsOf(before);
        const auto& list = table[kind].Presets;
        const std::size_t count = list.size();
        const int operation = input.ConsumeIntegralInRange<int>(0, 4);
        const std::size_t position = count ? input.ConsumeIntegralInRange<std::size_t>(0, count - 1) : 0;
        const std::string id = count ? list[position].Id : std::string();
        std::string changed = id;
        try {
            switch (operation) {
                case 0: table.LoadPresetCategory(kind); break;
                case 1: {
                    const std::string data = input.ConsumeRandomLengthString(20);
                    changed = table.AddPreset(kind, Text(input), Text(input), {data, data});
                    FUZZ_CHECK(SectionsOf(FileBytes(path)).back().FoldedName == FoldCase(changed));
                    break;
                }
                case 2:
                    if (count) table.SetPresetText(kind, position, Text(input), Text(input));
                    break;
                case 3:
                    if (count) {
                        table.DeletePreset(kind, position);
                        for (const Section& s : SectionsOf(FileBytes(path))) FUZZ_CHECK(s.FoldedName != FoldCase(id));
                    }
                    break;
                case 4: {
                    const std::string next = table.NextFreePresetId(kind);
                    FUZZ_CHECK(next.size() == 8);
                    for (const PresetRecord& record : table[kind].Presets.Records())
                        FUZZ_CHECK(PresetIdNumber(record.Id) != PresetIdNumber(next));
                    break;
                }
            }
        } catch (const DataFileError&) {
            FUZZ_CHECK(FileBytes(path) == before);  // a refused change leaves the file as it was
        }
        const std::string after = FileBytes(path);
        if (operation != 4 && operation != 0) CheckOthersUnchanged(sectionsBefore, SectionsOf(after), changed);
        // Memory follows each change as the file took it, without a reload
        // (after the first save, a change of texts reads back one section).
        CheckOneRecordPerSection(table, kind, after);
        const std::vector<std::string> entries = FolderEntries(folder);
        FUZZ_CHECK(entries.size() == 1 && entries[0] == PresetFileName(kind));  // no stray file
    }
    return 0;
}
