// presets and preset-add: the commands on the preset library.
#include "CliError.h"
#include "CommandSupport.h"
#include "Commands.h"
#include "JsonText.h"
#include "core/files/DataFileError.h"
#include "core/files/PlainText.h"
#include "core/presets/BlockParts.h"

namespace tembrel::cli {

namespace {

// Without a line break find_first_of returns npos, and substr then keeps the whole text.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find_first_of("\r\n")); }

// Counts what the table holds, so every category has to be loaded beforehand; PresetsCommand does
// this by passing no category to LoadPresets.
void ListCategories(const PresetTable& presets, bool json, std::string& out) {
    if (json) out += "{\"categories\": [";
    for (const BlockCatalogueRow& row : BlockCatalogue) {
        const std::size_t count = presets[row.Kind].Presets.size();
        // The comma is left out for the kind with index 0, so the JSON is well formed only while
        // that kind's row comes first in BlockCatalogue.
        if (json)
            out += std::string(KindIndex(row.Kind) == 0 ? "" : ", ") + "{\"name\": " + JsonString(row.ShortName) +
                   ", \"type\": " + JsonString(row.TypeName) + ", \"count\": " + std::to_string(count) + "}";
        else
            out += std::string(row.ShortName) + ": " + std::to_string(count) + '\n';
    }
    if (json) out += "]}\n";
}

void ListPresets(const PresetTable& presets, BlockKind kind, bool json, std::string& out) {
    const PresetList& list = presets[kind].Presets;
    if (json) out += "{\"category\": " + JsonString(CatalogueRowOf(kind).ShortName) + ", \"presets\": [";
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string id = list.Id(i), caption = list.Caption(i), note = FirstLine(list.Note(i));
        // In the plain form a preset is one line of three fields split by tabs. EscapedText keeps
        // a tab or line break inside a field from breaking that layout; the JSON form leaves
        // escaping to JsonString.
        if (json)
            out += std::string(i ? ", " : "") + "{\"id\": " + JsonString(id) + ", \"caption\": " + JsonString(caption) +
                   ", \"note\": " + JsonString(note) + "}";
        else
            out += EscapedText(id) + '\t' + EscapedText(caption) + '\t' + EscapedText(note) + '\n';
    }
    if (json) out += "]}\n";
}

}  // namespace

int PresetsCommand(const Invocation& invocation, const CommandContext& context) {
    if (invocation.Operands.empty()) {
        ListCategories(LoadPresets(invocation, context), invocation.Json, context.out);
    } else {
        // The name is resolved before the library is read, so an unknown category fails early and
        // only the wanted one is loaded.
        const BlockKind kind = CategoryNamed(invocation.Operands[0]);
        ListPresets(LoadPresets(invocation, context, kind), kind, invocation.Json, context.out);
    }
    return 0;
}

int PresetAddCommand(const Invocation& invocation, const CommandContext& context) {
    RefuseStandardInput(invocation.Operands[0], invocation.Command);
    // Caption can be dereferenced because ParseArguments refuses preset-add without it. A blank
    // caption does get through the parser and is stopped here, before any file is read.
    if (IsBlankCaption(*invocation.Caption)) throw CliError("Не заполнено наименование пресета.");
    // The profile and the category are settled before the library is loaded, so an error in either
    // leaves the presets untouched.
    const ProfileImage image = ReadProfileImage(invocation.Operands[0], context.err);
    const BlockKind kind = CategoryNamed(invocation.Operands[1]);
    PresetTable presets = LoadPresets(invocation, context, kind);
    try {
        const std::string id = presets.AddPreset(kind, *invocation.Caption, invocation.Note.value_or(std::string()),
                                                 EncodeBlock(image, kind));
        // Reached only after AddPreset has returned; if it throws, neither the Id nor the note in
        // `done` is set, and no saved preset is claimed.
        context.out += id + '\n';
        context.done = "Пресет сохранён в категории " + std::string(CatalogueRowOf(kind).ShortName) +
                       " под идентификатором " + id + ".";
    } catch (const DataFileError& error) {
        throw CliError(error.what());
    }
    return 0;
}

}  // namespace tembrel::cli
