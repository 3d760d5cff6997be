#include "CommandSupport.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <iostream>

#include "CliError.h"
#include "JsonText.h"
#include "NameSuggestions.h"
#include "core/files/DataFileError.h"
#include "core/files/FileAccess.h"
#include "core/files/FileErrors.h"
#include "core/presets/HexText.h"
#include "core/profile/ProfileFile.h"
#include "core/profile/ProfileLength.h"

namespace tembrel::cli {

std::string FileErrorMessage(const char* action, const std::string& path, const std::error_code& error) {
    return std::string("Не удалось ") + action + " файл \"" + path + "\": " + ErrorReasonText(error) + ".";
}

namespace {

// What a pipe or standard input may hold at most: far more than any profile.
constexpr std::size_t StreamLimit = 16 * 1024 * 1024;

bool IsPipe(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
}

std::string ReadStream(std::istream& in, const std::string& name) {
    std::string bytes;
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (bytes.size() > StreamLimit) throw CliError(name + " содержит больше 16 МиБ: это не профиль.");
    }
    return bytes;
}

}  // namespace

std::string ReadProfileBytes(const std::string& path) {
    if (path == "-") return ReadStream(std::cin, "Стандартный ввод");
    if (IsPipe(path)) {
        std::ifstream in(path, std::ios::binary);
        return ReadStream(in, "Файл \"" + path + "\"");
    }
    try {
        std::optional<std::string> bytes = ReadFileIfExists(path);
        if (!bytes)
            throw CliError(
                FileErrorMessage("прочитать", path, std::make_error_code(std::errc::no_such_file_or_directory)));
        return std::move(*bytes);
    } catch (const DataFileError& error) {
        throw CliError(error.what());
    }
}

ProfileImage ProfileImageOf(std::string_view bytes, const std::string& path, std::ostream& err) {
    ProfileImage image{};
    const std::size_t count = std::min(bytes.size(), image.size());
    std::copy_n(bytes.data(), count, image.data());
    if (count < image.size())
        err << (path == "-" ? std::string("Стандартный ввод") : "Файл \"" + path + "\"") << ' '
            << ProfileLengthRemark(count) << ".\n";
    return image;
}

ProfileImage ReadProfileImage(const std::string& path, std::ostream& err) {
    if (path == "-" || IsPipe(path)) return ProfileImageOf(ReadProfileBytes(path), path, err);
    ProfileImage start{};
    std::size_t count = 0;
    if (const std::error_code error = ReadFileStart(path, start.data(), start.size(), count))
        throw CliError(FileErrorMessage("прочитать", path, error));
    return ProfileImageOf(std::string_view(reinterpret_cast<const char*>(start.data()), count), path, err);
}

void RefuseStandardInput(const std::string& path, const std::string& command) {
    if (path == "-") throw CliError("Команда " + command + " меняет файл профиля: стандартный ввод ей не подходит.");
}

PresetTable LoadPresets(const Invocation& invocation, const CommandContext& context, std::optional<BlockKind> only) {
    // A folder named by hand must be there: a mistyped name would read as an
    // empty library, and "" as the current folder.
    if (const std::optional<std::string>& folder = invocation.PresetsDir) {
        if (folder->empty()) throw CliError("Параметру --presets нужно имя папки.");
        if (!FolderExists(*folder))
            throw CliError(PathExists(*folder) ? "\"" + *folder + "\" не является папкой."
                                               : "Папка пресетов \"" + *folder + "\" не найдена.");
    }
    PresetTable presets = invocation.PresetsDir ? PresetTable(PresetTable::Folder{*invocation.PresetsDir})
                                                : PresetTable(PresetTable::Folder{context.DefaultPresetFolder},
                                                              context.SystemPresetFolders);
    try {
        if (only)
            presets.LoadPresetCategory(*only);
        else
            presets.LoadAllPresets();
    } catch (const DataFileError& error) {
        throw CliError(error.what());
    }
    return presets;
}

BlockKind CategoryNamed(const std::string& name) {
    if (const std::optional<BlockKind> kind = FindBlockKind(name)) return *kind;
    std::vector<std::string> known;
    for (const BlockCatalogueRow& row : BlockCatalogue) known.push_back(row.ShortName);
    throw CliError(UnknownNameMessage("Неизвестная категория", name, known));
}

int PresetNamed(const PresetTable& presets, BlockKind kind, const std::string& idOrCaption) {
    const std::vector<int> named = presets.PresetsNamed(kind, idOrCaption);
    const std::string category = CatalogueRowOf(kind).ShortName;
    if (named.empty()) throw CliError("В категории " + category + " нет пресета \"" + idOrCaption + "\".");
    if (named.size() > 1) {
        const PresetList& list = presets[kind].Presets;
        // The user's own library and a system one may both have an Id.
        if (list.Id(named.front()) == idOrCaption) {
            std::string which;
            for (int position : named)
                which += (which.empty() ? "" : ", ") + std::string("\"") + list.Caption(position) + "\" (" +
                         (list.IsSystem(position) ? "системный" : "пользовательский") + ")";
            throw CliError("Идентификатор \"" + idOrCaption + "\" носят несколько пресетов категории " + category +
                           ": " + which + ". Укажите наименование.");
        }
        std::string ids;
        for (int position : named) ids += (ids.empty() ? "" : ", ") + list.Id(position);
        throw CliError("Наименование \"" + idOrCaption + "\" носят несколько пресетов категории " + category + ": " +
                       ids + ". Укажите идентификатор.");
    }
    return named.front();
}

std::string PresetJson(const PresetTable& presets, BlockKind kind, int position) {
    if (position < 0) return "null";
    const PresetList& list = presets[kind].Presets;
    return "{\"id\": " + JsonString(list.Id(position)) +
           ", \"caption\": " + JsonString(list.Caption(position)) + "}";
}

std::string ByteHex(std::uint8_t value) { return EncodeHex(&value, 1); }

}  // namespace tembrel::cli
