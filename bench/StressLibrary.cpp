/*
 * Builds preset files and a matching profile from nothing but a block kind and a preset number.
 * Every block text is computed afresh from a seed made of those two, so the library and the
 * profile agree without sharing state or having to be written in a fixed order. The size estimate
 * builds the same sections in memory and only measures them.
 */
#include "StressLibrary.h"

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "core/files/AppFiles.h"
#include "core/files/FileAccess.h"
#include "core/ini/TextEncoding.h"
#include "core/presets/BlockParts.h"
#include "core/presets/HexText.h"
#include "core/presets/PresetFiles.h"
#include "core/presets/PresetIds.h"
#include "core/profile/BlockCatalogue.h"
#include "core/profile/ProfileLayout.h"

namespace tembrel::bench {

namespace {

// Bytes that differ from preset to preset and from kind to kind.
std::string PseudoRandomHex(std::uint32_t seed, std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    // The + 1 starts seed 0 at state 1, since xorshift never leaves 0. The multiplier is odd, so
    // different seeds give different starting states.
    std::uint32_t state = seed * 2654435761u + 1;
    for (std::uint8_t& byte : bytes) {
        state ^= state << 13, state ^= state >> 17, state ^= state << 5;
        byte = static_cast<std::uint8_t>(state);
    }
    return EncodeHex(bytes.data(), bytes.size());
}

std::string Windows1251(const std::string& utf8) {
    std::string encoded;
    char32_t bad = 0;
    if (!EncodeText(utf8, TextEncoding::Windows1251, encoded, bad)) throw std::logic_error("not Windows-1251");
    return encoded;
}

std::string StressPresetUnknown(BlockKind kind, int number) {
    // The complement keeps these seeds apart from the Data seeds: for kind index 2 and number 5,
    // Data uses 200005 and this uses ~200005, which is -200006 before the cast.
    return PseudoRandomHex(static_cast<std::uint32_t>(~(KindIndex(kind) * 100000 + number)),
                           CatalogueRowOf(kind).AddSize);
}

// One preset's section as the category file holds it.
void AppendStressPreset(std::string& file, BlockKind kind, int number) {
    static const std::string caption = Windows1251("Пресет для громкой связи №");
    static const std::string note =
        Windows1251("Подобран для салона автомобиля; высокие частоты ослаблены, низкие подняты.");
    file += "[" + FormatPresetId(number) + "]\r\n";
    file += "Caption=" + caption + std::to_string(number) + "\r\n";
    file += "Note=" + note + "\r\n";
    file += "Data=" + StressPresetData(kind, number) + "\r\n";
    if (HasAdditionalPart(kind)) file += "Unknown=" + StressPresetUnknown(kind, number) + "\r\n";
}

}  // namespace

std::string StressPresetData(BlockKind kind, int number) {
    return PseudoRandomHex(static_cast<std::uint32_t>(KindIndex(kind) * 100000 + number), CatalogueRowOf(kind).MainSize);
}

long long WriteStressLibrary(const std::string& appDir, int presetsPerCategory) {
    const std::string folder = PresetFolderPath(appDir);
    CreateFolders(folder, folder);
    long long total = 0;
    for (const BlockCatalogueRow& row : BlockCatalogue) {
        std::string file;
        // Two hex digits a byte plus an allowance for the keys, Id, caption and note: 516 + 134
        // bytes reserve 1,500 characters a preset.
        file.reserve(static_cast<std::size_t>(presetsPerCategory) * (2 * (row.MainSize + row.AddSize) + 200));
        for (int number = 1; number <= presetsPerCategory; ++number) AppendStressPreset(file, row.Kind, number);
        ReplaceFileContents(PresetFilePath(appDir, row.Kind), file);
        total += static_cast<long long>(file.size());
    }
    return total;
}

int StressPresetsForBytes(long long bytes) {
    long long total = 0;
    for (int count = 1;; ++count) {
        std::string presets;
        for (const BlockCatalogueRow& row : BlockCatalogue) AppendStressPreset(presets, row.Kind, count);
        const long long next = total + static_cast<long long>(presets.size());
        // The nearer of the two totals wins, and a tie takes the larger count. With 20,000 bytes a
        // round, a request for 45,000 stops at count 3 and returns 2, as 40,000 is 5,000 away and
        // 60,000 is 15,000.
        if (next >= bytes) return count > 1 && bytes - total < next - bytes ? count - 1 : count;
        total = next;
    }
}

void WriteStressProfile(const std::string& path, int presetsPerCategory) {
    ProfileImage image{};
    // With 1,820 presets this is 911; with one it is 1, so the number always exists in a library
    // of that size.
    const int number = StressProfilePreset(presetsPerCategory);
    for (BlockKind kind : AllBlockKinds)
        ApplyBlockHex(image, kind,
                      {StressPresetData(kind, number), HasAdditionalPart(kind) ? StressPresetUnknown(kind, number) : ""});
    ReplaceFileContents(path, std::string_view(reinterpret_cast<const char*>(image.data()), image.size()));
}

}  // namespace tembrel::bench
