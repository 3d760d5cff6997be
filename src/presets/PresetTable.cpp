#include "presets/PresetTable.h"

#include <algorithm>
#include <future>
#include <new>
#include <optional>

#include "presets/AppFiles.h"
#include "presets/DataFileError.h"
#include "presets/FileAccess.h"
#include "presets/FolderWriteLock.h"
#include "presets/IniDocument.h"
#include "presets/ParallelFor.h"
#include "presets/PresetFileReader.h"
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

void PresetTable::LoadAllPresets(unsigned threads) {
    // Each kind has its own file and its own category, so they load side by side.
    std::array<std::optional<DataFileError>, BlockKindCount> failures;
    ParallelFor(BlockKindCount, threads, [&](std::size_t k) {
        try {
            LoadPresetCategory(AllBlockKinds[k]);
        } catch (const DataFileError& error) {
            failures[k] = error;
        }
    });
    std::string failedFirst;
    std::string messages;
    for (const std::optional<DataFileError>& failure : failures) {
        if (!failure) continue;
        if (failedFirst.empty()) failedFirst = failure->FileName();
        messages += (messages.empty() ? "" : "\n") + std::string(failure->what());
    }
    if (!messages.empty()) throw DataFileError(failedFirst, messages);
}

namespace {

using Part = PresetList::Part;

// The presets of the file at `path`; none when it is missing.
PresetList ReadCategoryFile(const std::string& path, BlockKind kind, bool system) {
    try {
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

// Where the system presets begin: they follow the user's own.
std::size_t FirstSystemPreset(const PresetList& profiles) {
    std::size_t first = profiles.size();
    while (first > 0 && profiles.IsSystem(first - 1)) --first;
    return first;
}

std::vector<IniDocument::KeyValue> RecordValues(BlockKind kind, const TDProfile& record) {
    std::vector<IniDocument::KeyValue> values{
        {CaptionKey, record.Caption}, {NoteKey, record.Note}, {DataKey, record.Data}};
    if (HasAdditionalPart(kind)) values.emplace_back(UnknownKey, record.Unknown);
    return values;
}

}  // namespace

void PresetTable::LoadPresetCategory(BlockKind kind) {
    TDPPreset loaded{FilePath(kind), ReadCategoryFile(FilePath(kind), kind, false)};
    for (const std::string& folder : systemFolders_) {
        const std::string path = JoinPath(folder, PresetFileName(kind));
        if (!PathExists(path)) continue;
        loaded.Profiles.Append(ReadCategoryFile(path, kind, true));
        break;
    }
    Category(kind) = std::move(loaded);
    written_[KindIndex(kind)].reset();
}

int PresetTable::FindPreset(BlockKind kind, std::string_view id) const {
    return (*this)[kind].Profiles.Find(Part::Id, id);
}

std::vector<int> PresetTable::PresetsNamed(BlockKind kind, std::string_view idOrCaption) const {
    if (const int byId = FindPreset(kind, idOrCaption); byId >= 0) return {byId};
    const PresetList& profiles = (*this)[kind].Profiles;
    std::vector<int> byCaption;
    for (std::size_t i = 0; i < profiles.size(); ++i)
        if (profiles.TextIs(i, Part::Caption, idOrCaption)) byCaption.push_back(static_cast<int>(i));
    return byCaption;
}

void PresetTable::ChangeCategoryFile(BlockKind kind, const std::function<bool(IniDocument&)>& change) {
    const std::string path = FilePath(kind);
    if (!FolderExists(folder_)) CreateFolders(folder_, path);
    const FolderWriteLock lock(path);
    IniDocument file = IniDocument::Load(path);
    if (!change(file)) {
        // The caller may bring memory in line with the file on its own.
        written_[KindIndex(kind)].reset();
        return;
    }
    SaveAndReadBack(kind, file);
}

void PresetTable::WritePresetValues(BlockKind kind, std::size_t position, const KeyValues& values) {
    const std::string path = FilePath(kind);
    if (!FolderExists(folder_)) CreateFolders(folder_, path);
    const FolderWriteLock lock(path);
    FileDigest digest;
    IniDocument file = IniDocument::Load(path, digest);
    if (WriteKnownSection(kind, file, digest, position, values)) return;
    file.WriteValues((*this)[kind].Profiles.Id(position), values);
    SaveAndReadBack(kind, file);
}

bool PresetTable::WriteKnownSection(BlockKind kind, IniDocument& file, const FileDigest& digest,
                                    std::size_t position, const KeyValues& values) {
    std::optional<WrittenFile>& written = written_[KindIndex(kind)];
    PresetList& profiles = Category(kind).Profiles;
    // Another program's change, even one that keeps the file's size and
    // times, gives the file another digest: then everything is read again.
    if (!written || written->Digest != digest || profiles.TextBytes() > written->TextBytesLimit) return false;
    const bool namesRepeat = written->Sections.NamesRepeat;
    const std::size_t first = namesRepeat ? profiles.FirstOfSameId(position) : position;
    const std::vector<std::uint32_t>& starts = written->Sections.Starts;
    if (first >= starts.size()) return false;
    const std::size_t from = starts[first];
    const std::size_t to = first + 1 < starts.size() ? starts[first + 1] : file.Bytes().size();
    const std::optional<std::size_t> end = file.WriteValuesInSection(from, to, profiles.Id(position), values);
    if (!end) return false;
    // The section as memory will hold it. Its texts are in the file's
    // encoding, which the presets already know. (Were it not one preset,
    // the caller would write the same values again, to the same bytes.)
    const PresetList section = ReadPresetList(file.Bytes().substr(from, *end - from), {false, HasAdditionalPart(kind)});
    if (section.size() != 1) return false;
    const FileDigest writtenDigest = DigestOf(file.Bytes());  // cheaper here than on a thread of its own
    file.Save();
    // Should memory fail to take the section, it is read anew at the next change.
    WrittenFile state = std::move(*written);
    written.reset();
    profiles.SetValuesOfSection(first, section, namesRepeat);
    for (std::size_t i = first + 1; i < state.Sections.Starts.size(); ++i)
        state.Sections.Starts[i] = static_cast<std::uint32_t>(state.Sections.Starts[i] - to + *end);
    state.Digest = writtenDigest;
    written = std::move(state);
    return true;
}

void PresetTable::SaveAndReadBack(BlockKind kind, IniDocument& file) {
    std::optional<WrittenFile>& written = written_[KindIndex(kind)];
    written.reset();
    // Memory follows the file as written, another editor's changes included.
    // It is read on another thread while the file is flushed to the disk
    // (here, after it, when no thread can be started).
    struct ReadBack {
        PresetList Records;
        WrittenFile File;
    };
    std::future<ReadBack> readBack;
    file.Save([&] {
        readBack = std::async(std::launch::async | std::launch::deferred, [&file, kind] {
            ReadBack back;
            back.Records = ReadPresetList(file.Bytes(), {false, HasAdditionalPart(kind)}, &back.File.Sections);
            back.File.Digest = DigestOf(file.Bytes());
            return back;
        });
    });
    ReadBack back = readBack.get();
    TDPPreset& category = Category(kind);
    back.Records.Append(category.Profiles.From(FirstSystemPreset(category.Profiles)));
    category.FileName = file.FileName();
    category.Profiles = std::move(back.Records);
    back.File.TextBytesLimit = 2 * category.Profiles.TextBytes() + 64 * 1024;
    written = std::move(back.File);
}

std::string PresetTable::AddPreset(BlockKind kind, std::string caption, std::string note, const BlockHex& block) {
    TDProfile record{std::string(), std::move(caption), std::move(note), block.MainHex,
                     HasAdditionalPart(kind) ? block.AddHex : std::string()};
    ChangeCategoryFile(kind, [&](IniDocument& file) {
        // Chosen from the file as it is now, so that no other writer's preset is overwritten.
        std::vector<std::string> ids = file.SectionNames();
        const PresetList& profiles = (*this)[kind].Profiles;
        for (std::size_t i = FirstSystemPreset(profiles); i < profiles.size(); ++i) ids.push_back(profiles.Id(i));
        record.Id = FreePresetId(ids, FilePath(kind));
        file.WriteValues(record.Id, RecordValues(kind, record));
        return true;
    });
    return record.Id;
}

int PresetTable::ChangeablePreset(BlockKind kind, std::string_view id) const {
    const int found = FindPreset(kind, id);
    const PresetList& profiles = (*this)[kind].Profiles;
    if (found >= 0 && profiles.IsSystem(found))
        throw DataFileError(FilePath(kind), "Пресет \"" + profiles.Caption(found) + "\" (" + profiles.Id(found) +
                                                ") входит в системную библиотеку и не может быть изменён или удалён.");
    return found;
}

void PresetTable::SetPresetText(BlockKind kind, std::string_view id, std::string caption, std::string note) {
    const int found = ChangeablePreset(kind, id);
    if (found < 0) return;
    TDProfile changed = (*this)[kind].Profiles[found];
    changed.Caption = std::move(caption);
    changed.Note = std::move(note);
    WritePresetValues(kind, static_cast<std::size_t>(found), RecordValues(kind, changed));
}

void PresetTable::DeletePreset(BlockKind kind, std::string_view id) {
    if (ChangeablePreset(kind, id) < 0) return;
    const std::string removed(id);
    ChangeCategoryFile(kind, [&](IniDocument& file) { return file.DeleteSection(removed); });
    // The file has no section of that name any more, so neither has memory.
    Category(kind).Profiles.RemoveUserPresets(removed);
}

std::string PresetTable::NextFreePresetId(BlockKind kind) const {
    const TDPPreset& category = (*this)[kind];
    std::vector<std::string> ids;
    ids.reserve(category.Profiles.size());
    for (std::size_t i = 0; i < category.Profiles.size(); ++i) ids.push_back(category.Profiles.Id(i));
    return FreePresetId(ids, category.FileName.empty() ? FilePath(kind) : category.FileName);
}

int PresetTable::FindMatchingPreset(BlockKind kind, const BlockHex& block) const {
    return (*this)[kind].Profiles.FindByData(block.MainHex, block.AddHex);
}

}  // namespace tembrel
