/*
 * Gives the commands their shared steps for reading and editing profiles and for finding presets,
 * and words failures as CliError messages. Profile bytes from a file or standard input pass
 * through ProfileImageOf, which fits them to the fixed image size and remarks on an unexpected
 * length. LoadPresets builds the table that PresetNamed searches, and the position found there is
 * what PresetJson takes. A category therefore has to be loaded before its presets are looked up.
 */
#include "CommandSupport.h"

#include <unistd.h>

#include <algorithm>

#include "CliError.h"
#include "JsonText.h"
#include "NameSuggestions.h"
#include "core/files/BoundedInput.h"
#include "core/files/DataFileError.h"
#include "core/files/FileAccess.h"
#include "core/files/FileErrors.h"
#include "core/files/PlainText.h"
#include "core/presets/HexText.h"
#include "core/profile/ProfileFileEdit.h"
#include "core/profile/ProfileLength.h"

namespace tembrel::cli {

// `action` is a Russian infinitive placed between "Не удалось" and "файл", such as "прочитать" or
// "изменить".
std::string FileErrorMessage(const char* action, const std::string& path, const std::error_code& error) {
    return std::string("Не удалось ") + action + " файл \"" + path + "\": " + ErrorReasonText(error) + ".";
}

std::string InputName(const std::string& path) {
    return path == "-" ? std::string("Стандартный ввод") : "Файл \"" + path + "\"";
}

namespace {

CliError ReadError(const std::string& path, const std::error_code& error) {
    if (path == "-") return CliError("Не удалось прочитать стандартный ввод: " + ErrorReasonText(error) + ".");
    return CliError(FileErrorMessage("прочитать", path, error));
}

}  // namespace

std::string ReadInput(const std::string& path) {
    std::string bytes;
    // "-" selects the overload that reads a descriptor; a file really named "-" can still be
    // reached as "./-".
    if (const std::error_code error = path == "-" ? ReadWholeInput(STDIN_FILENO, bytes) : ReadWholeInput(path, bytes))
        throw ReadError(path, error);
    return bytes;
}

// An empty remark means there is nothing to say. The name is escaped because a path may contain
// control characters.
void RemarkOnLength(const std::string& path, std::uint64_t length, std::ostream& err) {
    if (const std::string remark = ProfileLengthRemark(length); !remark.empty())
        err << EscapedControls(InputName(path)) << ' ' << remark << ".\n";
}

ProfileImage ProfileImageOf(std::string_view bytes, std::uint64_t length, const std::string& path,
                            std::ostream& err) {
    // The braces zero the image, so bytes a short input lacks stay zero. The min below cuts a
    // longer input, which would otherwise be copied past the image's end.
    ProfileImage image{};
    std::copy_n(bytes.data(), std::min(bytes.size(), image.size()), image.data());
    RemarkOnLength(path, length, err);
    return image;
}

ProfileImage ReadProfileImage(const std::string& path, std::ostream& err) {
    InputStart start;
    // At most ProfileImageSize bytes are asked for, so start.Bytes alone could not show that the
    // input is too long; start.Length is passed on for the remark.
    if (const std::error_code error = path == "-" ? ReadInputStart(STDIN_FILENO, ProfileImageSize, start)
                                                  : ReadInputStart(path, ProfileImageSize, start))
        throw ReadError(path, error);
    return ProfileImageOf(start.Bytes, start.Length, path, err);
}

void EditProfile(const std::string& path, std::ostream& err, const std::function<void(ProfileImage&)>& change) {
    // Starts as the regular size so that no odd length is remarked on if the edit fails before the
    // real one is stored.
    std::uint64_t length = ProfileImageSize;
    const std::error_code error = EditProfileFile(path, change, &length);
    // Comes before the throw, so the remark on the length is printed even when the edit fails.
    RemarkOnLength(path, length, err);
    if (error) throw CliError(FileErrorMessage("изменить", path, error));
}

void RefuseStandardInput(const std::string& path, const std::string& command) {
    if (path == "-") throw CliError("Команда " + command + " меняет файл профиля: стандартный ввод ей не подходит.");
}

PresetTable LoadPresets(const Invocation& invocation, const CommandContext& context, std::optional<BlockKind> only) {
    // A folder named by hand must be there: a mistyped name would read as an
    // empty library, and "" as the current folder.
    if (const std::optional<std::string>& folder = invocation.PresetsDir) {
        if (folder->empty()) throw CliError("Параметру --presets нужно имя папки.");
        // Only a folder given with --presets is checked here; the default one goes to PresetTable
        // as it is.
        if (!FolderExists(*folder))
            throw CliError(PathExists(*folder) ? "\"" + *folder + "\" не является папкой."
                                               : "Папка пресетов \"" + *folder + "\" не найдена.");
    }
    // With --presets the system folders are left out, so presets come from the named folder alone.
    PresetTable presets = invocation.PresetsDir ? PresetTable(PresetTable::Folder{*invocation.PresetsDir})
                                                : PresetTable(PresetTable::Folder{context.DefaultPresetFolder},
                                                              context.SystemPresetFolders);
    try {
        // With `only` set, the caller must ask the returned table about that category alone, as
        // the others were not loaded.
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
    // The names are gathered only after the lookup has failed, to suggest similar ones in the
    // message.
    std::vector<std::string> known;
    for (const BlockCatalogueRow& row : BlockCatalogue) known.push_back(row.ShortName);
    throw CliError(UnknownNameMessage("Неизвестная категория", name, known));
}

int PresetNamed(const PresetTable& presets, BlockKind kind, const std::string& idOrCaption) {
    const std::vector<int> named = presets.PresetsNamed(kind, idOrCaption);
    const std::string category = CatalogueRowOf(kind).ShortName;
    if (named.empty()) throw CliError("В категории " + category + " нет пресета \"" + idOrCaption + "\".");
    // Several matches are an error, never a silent choice of the first. Comparing the first
    // match's Id with the text tells how it matched. For a shared Id the message lists the
    // captions with their origin and asks for a caption; for a shared caption it lists the Ids and
    // asks for one of them.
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
    // Any negative position gives null, which keeps it from being used as an index below.
    if (position < 0) return "null";
    const PresetList& list = presets[kind].Presets;
    return "{\"id\": " + JsonString(list.Id(position)) +
           ", \"caption\": " + JsonString(list.Caption(position)) + "}";
}

std::string ByteHex(std::uint8_t value) { return EncodeHex(&value, 1); }

}  // namespace tembrel::cli
