// libFuzzer target: any bytes as an ini file and as hexadecimal block text.
// Besides memory errors it checks the promises the program relies on:
// an unchanged file is written back byte for byte, a written value reads
// back, a refused write changes nothing, and decoding fills exactly the part.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/files/DataFileError.h"
#include "core/ini/IniDocument.h"
#include "core/presets/HexText.h"
#include "core/presets/PresetIds.h"
#include "core/settings/Settings.h"

using namespace tembrel;

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

void FuzzIni(const std::string& bytes) {
    IniDocument document = IniDocument::Parse(bytes, "fuzz.ini");
    Check(document.Serialize() == bytes);
    const std::vector<std::string> names = document.SectionNames();
    for (std::size_t i = 0; i < names.size() && i < 8; ++i) {
        Check(document.HasSection(names[i]));
        document.Value(names[i], "Caption");
        document.Value(names[i], "Data");
    }

    // A value into the first section (or a new one), then read back.
    const std::string section = names.empty() ? std::string("Fuzz") : names.front();
    const std::string value = EncodeHex(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size() % 17);
    const std::string before = document.Serialize();
    try {
        document.WriteValues(section, {{"Caption", "x"}, {"Data", value}});
        const std::optional<std::string> read = document.Value(section, "Data");
        Check(read && *read == value);
        Check(IniDocument::Parse(document.Serialize()).Value(section, "Data") == read);
    } catch (const DataFileError&) {
        Check(document.Serialize() == before);  // refused names leave the file alone
    }
    if (document.DeleteSection(section)) Check(!document.HasSection(section));
}

void FuzzHex(const std::string& text) {
    for (std::size_t size : {std::size_t{0}, std::size_t{1}, text.size() / 2, text.size()}) {
        std::vector<std::uint8_t> bytes(size + 1, 0xA5);
        DecodeHex(text, bytes.data(), size);
        Check(bytes[size] == 0xA5);  // not a byte more than asked
        const std::string hex = EncodeHex(bytes.data(), size);
        Check(hex.size() == 2 * size);
        std::vector<std::uint8_t> again(size);
        DecodeHex(hex, again.data(), size);
        Check(std::equal(again.begin(), again.end(), bytes.begin()));
    }
    ParseSettingsNumber(text);
    PresetIdNumber(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    FuzzIni(bytes);
    FuzzHex(bytes);
    return 0;
}
