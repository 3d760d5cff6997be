// libFuzzer target: a block's hexadecimal texts applied to a profile image
// and read back. Only the block's own bytes change; the parts are decoded
// as the hex decoder decodes them; applying what was read changes nothing.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "core/presets/BlockParts.h"
#include "core/presets/HexText.h"
#include "core/profile/BlockCatalogue.h"

using namespace tembrel;
using namespace tembrel::fuzz;

namespace {

// The part of the image as decoded straight from the text.
std::vector<std::uint8_t> Decoded(const std::string& text, std::size_t size) {
    std::vector<std::uint8_t> bytes(size, 0xEE);
    DecodeHex(text, bytes.data(), size);
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const BlockKind kind = *BlockKindAt(input.ConsumeIntegralInRange<int>(0, BlockKindCount - 1));
    const std::uint8_t fill = input.ConsumeIntegral<std::uint8_t>();
    const std::string mainText = input.ConsumeRandomLengthString(2 * 520);
    const std::string addText = input.ConsumeRemainingBytesAsString();

    ProfileImage image;
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(fill + i * 7);
    const ProfileImage original = image;
    ApplyBlockHex(image, kind, {mainText, addText});

    const BlockCatalogueRow& row = CatalogueRowOf(kind);
    const bool hasAdd = HasAdditionalPart(kind);
    for (std::size_t i = 0; i < image.size(); ++i) {
        const bool inMain = i >= row.MainOffset && i < row.MainOffset + row.MainSize;
        const bool inAdd = hasAdd && i >= row.AddOffset && i < row.AddOffset + row.AddSize;
        if (!inMain && !inAdd) FUZZ_CHECK(image[i] == original[i]);
    }
    const std::vector<std::uint8_t> main = Decoded(mainText, row.MainSize);
    FUZZ_CHECK(std::equal(main.begin(), main.end(), image.begin() + row.MainOffset));
    if (hasAdd) {
        const std::vector<std::uint8_t> add = Decoded(addText, row.AddSize);
        FUZZ_CHECK(std::equal(add.begin(), add.end(), image.begin() + row.AddOffset));
    }

    const BlockHex read = EncodeBlock(image, kind);
    FUZZ_CHECK(read.MainHex.size() == 2 * row.MainSize);
    FUZZ_CHECK(read.AddHex.size() == (hasAdd ? 2 * row.AddSize : 0));
    ProfileImage again = image;
    ApplyBlockHex(again, kind, read);
    FUZZ_CHECK(again == image);
    FUZZ_CHECK(EncodeBlock(again, kind) == read);
    return 0;
}
