/*
 * Turns bytes into upper-case hexadecimal text and back; reading accepts short or broken text and
 * still sets every byte of the output.
 */
#include "core/presets/HexText.h"

#include <algorithm>

namespace tembrel {

std::string EncodeHex(const std::uint8_t* bytes, std::size_t size) {
    std::string text(size * 2, '0');
    for (std::size_t i = 0; i < size; ++i) {
        text[2 * i] = HexDigits[bytes[i] >> 4];
        text[2 * i + 1] = HexDigits[bytes[i] & 0x0F];
    }
    return text;
}

void DecodeHex(std::string_view text, std::uint8_t* bytes, std::size_t size) {
    // A text shorter than the part reads as if extended with "0" characters.
    auto charAt = [&](std::size_t index) -> char32_t {
        return index < text.size() ? static_cast<unsigned char>(text[index]) : U'0';
    };
    std::size_t i = 0;
    for (; i < size; ++i) {
        const int byte = HexPairValue(charAt(2 * i), charAt(2 * i + 1));
        if (byte < 0) break;
        bytes[i] = static_cast<std::uint8_t>(byte);
    }
    // Clears from where decoding stopped: "12G4" with size 3 gives 0x12, 0, 0. After a full read
    // the range is empty.
    std::fill(bytes + i, bytes + size, std::uint8_t{0});
}

}  // namespace tembrel
