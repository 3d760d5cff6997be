// dump, set, apply and diff: the commands on profile files.
#include <utility>
#include <vector>

#include "CliError.h"
#include "CommandSupport.h"
#include "Commands.h"
#include "JsonText.h"
#include "NameSuggestions.h"
#include "core/compare/ProfileComparison.h"
#include "core/presets/BlockParts.h"
#include "core/presets/HexText.h"
#include "core/profile/NamedBytes.h"

namespace tembrel::cli {

namespace {

// Appends `"name": value` pairs as one JSON object.
void JsonObject(std::string& out, const std::vector<std::pair<std::string, std::string>>& members) {
    // The values go in verbatim and only the names are quoted and escaped, so a caller passes each
    // value as finished JSON: a number, the result of JsonString, or a nested object or list. No
    // members gives "{}".
    out += '{';
    for (std::size_t i = 0; i < members.size(); ++i)
        out += (i ? ", " : "") + JsonString(members[i].first) + ": " + members[i].second;
    out += '}';
}

// Named bytes come first, as hex, then one line for each catalogue row. The image stores no preset
// name, so each block is encoded again and the label comes from whichever preset
// FindMatchingPreset finds for those bytes.
void DumpText(const ProfileImage& image, const PresetTable& presets, std::string& out) {
    for (const NamedByte& byte : NamedBytes()) out += byte.Name + " = " + ByteHex(image[byte.Offset]) + '\n';
    for (const BlockCatalogueRow& row : BlockCatalogue)
        out += std::string(row.ShortName) + ": " +
               PresetLabel(presets, row.Kind, presets.FindMatchingPreset(row.Kind, EncodeBlock(image, row.Kind))) +
               '\n';
}

// Builds the same content as DumpText for a program to read: bytes are decimal numbers here, so
// the byte that the text shows as hex 1F is 31. Routing cells are split off into an object of
// their own.
void DumpJson(const std::string& path, const ProfileImage& image, const PresetTable& presets, std::string& out) {
    std::vector<std::pair<std::string, std::string>> fields, routing, blocks;
    for (const NamedByte& byte : NamedBytes())
        (byte.IsRoutingCell ? routing : fields).emplace_back(byte.Name, std::to_string(image[byte.Offset]));
    for (const BlockCatalogueRow& row : BlockCatalogue) {
        // The encoded block serves twice: to find the matching preset and to print the raw hex, so
        // a block is fully described even when its preset is not recognised.
        const BlockHex hex = EncodeBlock(image, row.Kind);
        std::vector<std::pair<std::string, std::string>> block{
            {"preset", PresetJson(presets, row.Kind, presets.FindMatchingPreset(row.Kind, hex))},
            {"main", JsonString(hex.MainHex)}};
        // The "add" key is left out, not written empty, for a kind without an additional part.
        if (HasAdditionalPart(row.Kind)) block.emplace_back("add", JsonString(hex.AddHex));
        std::string value;
        JsonObject(value, block);
        blocks.emplace_back(row.ShortName, std::move(value));
    }
    // The inner objects are finished as strings first, because JsonObject pastes member values as
    // they are.
    std::string fieldsJson, routingJson, blocksJson;
    JsonObject(fieldsJson, fields);
    JsonObject(routingJson, routing);
    JsonObject(blocksJson, blocks);
    JsonObject(out,
               {{"file", JsonString(path)}, {"fields", fieldsJson}, {"routing", routingJson}, {"blocks", blocksJson}});
    out += '\n';
}

// One parsed NAME=VALUE operand. Offset is the index of the byte in the profile image; Name stays
// as typed, for the message about a byte set twice.
struct Assignment {
    std::string Name;
    std::size_t Offset;
    std::uint8_t Value;
};

// Splits at the first '=', so a second one lands in the value and is refused there as no hex
// digit. Every failure throws CliError; a returned assignment has a known byte and a value in
// range.
Assignment ParseAssignment(const std::string& text) {
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos)
        throw CliError("Неверное присваивание \"" + text + "\": нужна запись ИМЯ=ЗНАЧЕНИЕ.");
    const std::string name = text.substr(0, equals);
    const std::string value = text.substr(equals + 1);
    const std::optional<NamedByte> byte = FindNamedByte(name);
    if (!byte) {
        // The list of all known names is built only on failure, for the message about the unknown
        // one.
        std::vector<std::string> known;
        for (const NamedByte& named : NamedBytes()) known.push_back(named.Name);
        throw CliError(UnknownNameMessage("Неизвестное имя", name, known));
    }
    int number = 0;
    // An empty value is refused, and two digits at most keep a valid number within 0..255, so the
    // cast below loses nothing. "1F" gives 1 * 16 + 15 = 31, and a single "F" gives 15.
    bool valid = !value.empty() && value.size() <= 2;
    for (char c : value) {
        const int digit = HexDigitValue(static_cast<unsigned char>(c));
        valid = valid && digit >= 0;
        number = number * 16 + digit;
    }
    if (!valid)
        throw CliError("Неверное значение \"" + value + "\" для " + name +
                       ": нужны одна или две шестнадцатеричные цифры.");
    return {name, byte->Offset, static_cast<std::uint8_t>(number)};
}

}  // namespace

// Both formats are appended to context.out, while remarks about the profile go to context.err, so
// they never mix with the JSON.
int DumpCommand(const Invocation& invocation, const CommandContext& context) {
    const std::string& path = invocation.Operands[0];
    const ProfileImage image = ReadProfileImage(path, context.err);
    const PresetTable presets = LoadPresets(invocation, context);
    if (invocation.Json)
        DumpJson(path, image, presets, context.out);
    else
        DumpText(image, presets, context.out);
    return 0;
}

// All assignments are parsed and checked against each other before EditProfile is called, so one
// bad operand leaves the profile as it was.
int SetCommand(const Invocation& invocation, const CommandContext& context) {
    RefuseStandardInput(invocation.Operands[0], invocation.Command);
    std::vector<Assignment> assignments;
    for (std::size_t i = 1; i < invocation.Operands.size(); ++i) {
        // Duplicates are found by offset, not by name, since two names may lead to the same byte;
        // the message then adds the earlier name.
        Assignment assignment = ParseAssignment(invocation.Operands[i]);
        // Two values for one byte: which one was meant cannot be known.
        for (const Assignment& earlier : assignments)
            if (earlier.Offset == assignment.Offset)
                throw CliError("Значение " + assignment.Name + " задано дважды" +
                               (earlier.Name == assignment.Name ? "" : " (как " + earlier.Name + ")") + ".");
        assignments.push_back(std::move(assignment));
    }
    EditProfile(invocation.Operands[0], context.err, [&](ProfileImage& image) {
        for (const Assignment& assignment : assignments) image[assignment.Offset] = assignment.Value;
    });
    return 0;
}

// The category and the preset are both resolved before EditProfile is called, so a wrong name is
// reported without touching the profile.
int ApplyCommand(const Invocation& invocation, const CommandContext& context) {
    RefuseStandardInput(invocation.Operands[0], invocation.Command);
    const BlockKind kind = CategoryNamed(invocation.Operands[1]);
    const PresetTable presets = LoadPresets(invocation, context, kind);
    // The position counts within the presets of this kind, the same list that ApplyPreset is given
    // below.
    const int position = PresetNamed(presets, kind, invocation.Operands[2]);
    EditProfile(invocation.Operands[0], context.err, [&](ProfileImage& image) {
        ApplyPreset(image, kind, presets[kind].Presets, static_cast<std::size_t>(position));
    });
    return 0;
}

// The result is also the exit status: 0 when the profiles are equal and 1 when they differ, in
// both output formats.
int DiffCommand(const Invocation& invocation, const CommandContext& context) {
    // Standard input can be read to its end only once, so it cannot supply both profiles.
    if (invocation.Operands[0] == "-" && invocation.Operands[1] == "-")
        throw CliError("Стандартный ввод можно указать только для одного из двух профилей.");
    const ProfileImage a = ReadProfileImage(invocation.Operands[0], context.err);
    const ProfileImage b = ReadProfileImage(invocation.Operands[1], context.err);
    const PresetTable presets = LoadPresets(invocation, context);
    const ProfileDifferences differences = CompareProfiles(a, b, presets);
    std::string& out = context.out;
    if (invocation.Json) {
        auto byteList = [](const std::vector<ByteDifference>& list) {
            std::string json = "[";
            for (const ByteDifference& d : list) {
                // The text starts as "[", so a length above 1 means an element is already there
                // and a comma is due. An empty list ends as "[]".
                json += json.size() > 1 ? ", " : "";
                JsonObject(json,
                           {{"name", JsonString(d.Byte.Name)}, {"a", std::to_string(d.A)}, {"b", std::to_string(d.B)}});
            }
            return json + "]";
        };
        // Built in the same way as byteList; the closing bracket is added where the outer object
        // is written.
        std::string blocks = "[";
        for (const BlockDifference& d : differences.Blocks) {
            blocks += blocks.size() > 1 ? ", " : "";
            JsonObject(blocks, {{"name", JsonString(CatalogueRowOf(d.Kind).ShortName)},
                                {"a", PresetJson(presets, d.Kind, d.PresetA)},
                                {"b", PresetJson(presets, d.Kind, d.PresetB)},
                                {"bytes", std::to_string(d.DifferingBytes)}});
        }
        JsonObject(out, {{"fields", byteList(differences.Fields)},
                         {"routing", byteList(differences.Routing)},
                         {"blocks", blocks + "]"}});
        out += '\n';
    } else {
        // Fields come before routing, as in the JSON. Values are hex here but decimal there.
        for (const auto* list : {&differences.Fields, &differences.Routing})
            for (const ByteDifference& d : *list)
                out += d.Byte.Name + ": " + ByteHex(d.A) + " -> " + ByteHex(d.B) + '\n';
        for (const BlockDifference& d : differences.Blocks)
            out += std::string(CatalogueRowOf(d.Kind).ShortName) + ": " + PresetLabel(presets, d.Kind, d.PresetA) +
                   " -> " + PresetLabel(presets, d.Kind, d.PresetB) +
                   ", различаются байт: " + std::to_string(d.DifferingBytes) + '\n';
    }
    return differences.Empty() ? 0 : 1;
}

}  // namespace tembrel::cli
