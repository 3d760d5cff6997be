#include "core/presets/HexText.h"

#include <algorithm>
#include <cstring>

namespace tembrel {

namespace {

// The value of "0" to "9" and "A" to "F", or a number above 15 for any
// other character; with no branch, so that a loop of it can be vectorized.
constexpr std::uint16_t UpperHexDigit(std::uint16_t c) {
    // "0" to "9" give 0 to 9, "A" to "F" 17 to 22 and then 10 to 15; below
    // "0" the difference wraps far above 15.
    const auto fromZero = static_cast<std::uint16_t>(c - '0');
    const auto letterMask = static_cast<std::uint16_t>(fromZero > 9 ? 0xFFFF : 0);
    const auto value = static_cast<std::uint16_t>(fromZero - (letterMask & 7));
    return static_cast<std::uint16_t>(value | (letterMask & (value < 10 ? 16 : 0)));
}

}  // namespace

std::size_t DecodeUpperHexRun(const char* text, const char* end, std::uint8_t* bytes) {
    const char* at = text;
    // Most of a preset library is long runs of digits. They are read 32 at a
    // time, in steps whose loop has no branch inside, over the digits'
    // 16-bit pairs: the compiler makes vector instructions of it.
    constexpr std::size_t Pairs = 16;
    while (static_cast<std::size_t>(end - at) >= 2 * Pairs) {
        std::uint16_t pairs[Pairs];  // each its high digit in the low byte
        std::memcpy(pairs, at, sizeof pairs);
        std::uint16_t invalid = 0;
        std::uint8_t decoded[Pairs];
        for (std::size_t i = 0; i < Pairs; ++i) {
            const std::uint16_t high = UpperHexDigit(pairs[i] & 0xFF), low = UpperHexDigit(pairs[i] >> 8);
            invalid |= static_cast<std::uint16_t>(high | low);
            decoded[i] = static_cast<std::uint8_t>(high << 4 | low);
        }
        if (invalid > 15) break;
        std::memcpy(bytes, decoded, Pairs);
        at += 2 * Pairs;
        bytes += Pairs;
    }
    for (; end - at >= 2; at += 2) {
        const std::uint16_t high = UpperHexDigit(static_cast<std::uint8_t>(at[0]));
        const std::uint16_t low = UpperHexDigit(static_cast<std::uint8_t>(at[1]));
        if ((high | low) > 15) break;
        *bytes++ = static_cast<std::uint8_t>(high << 4 | low);
    }
    if (at < end && UpperHexDigit(static_cast<std::uint8_t>(at[0])) <= 15) ++at;  // a digit without its pair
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
