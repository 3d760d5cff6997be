#include "core/presets/HexText.h"

#include <algorithm>
#include <array>

namespace tembrel {

namespace {

// The value of each of "0" to "9" and "A" to "F" by its byte; -1 for any other.
constexpr std::array<std::int8_t, 256> UpperHexValues = [] {
    std::array<std::int8_t, 256> values{};
    for (int c = 0; c < 256; ++c) values[c] = c >= 'a' ? -1 : static_cast<std::int8_t>(HexDigitValue(c));
    return values;
}();

}  // namespace

std::size_t DecodeUpperHexRun(const char* text, const char* end, std::uint8_t* bytes) {
    const char* at = text;
    for (; end - at >= 2; at += 2) {
        const int high = UpperHexValues[static_cast<unsigned char>(at[0])];
        const int low = UpperHexValues[static_cast<unsigned char>(at[1])];
        if ((high | low) < 0) break;
        *bytes++ = static_cast<std::uint8_t>(high << 4 | low);
    }
    if (at < end && UpperHexValues[static_cast<unsigned char>(at[0])] >= 0) ++at;  // a digit without its pair
    return static_cast<std::size_t>(at - text);
}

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
    std::fill(bytes + i, bytes + size, std::uint8_t{0});
}

}  // namespace tembrel
