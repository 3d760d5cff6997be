// The hexadecimal text of block contents: two upper-case digits per byte,
// high four bits first, no separators.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/files/HexDigits.h"

namespace tembrel {

// The byte that a pair of digits stands for, high digit first, or -1 when
// either character is no hexadecimal digit.
constexpr int HexPairValue(char32_t high, char32_t low) {
    const int h = HexDigitValue(high);
    const int l = HexDigitValue(low);
    return h < 0 || l < 0 ? -1 : h << 4 | l;
}

// Exactly 2 * size characters of "0123456789ABCDEF".
std::string EncodeHex(const std::uint8_t* bytes, std::size_t size);

// Reads the characters "0" to "9" and "A" to "F" from `text` on, up to the
// first other character or `end`, and returns how many there are. Each pair
// of them is written to `bytes` as one byte, high digit first; an odd last
// digit is not. `bytes` may lie at or before `text` in the same buffer.
std::size_t DecodeUpperHexRun(const char* text, const char* end, std::uint8_t* bytes);

// The ways of DecodeUpperHexRun, each for the processors that have it, for
// tests that compare them.
namespace hex_detail {
std::size_t DecodeUpperHexRunByByte(const char* text, const char* end, std::uint8_t* bytes);
#if defined(__x86_64__)
std::size_t DecodeUpperHexRunSse2(const char* text, const char* end, std::uint8_t* bytes);
std::size_t DecodeUpperHexRunAvx2(const char* text, const char* end, std::uint8_t* bytes);
#endif
}  // namespace hex_detail

// Fills `size` bytes from the text. A shorter text counts as if extended with
// "0" characters, surplus characters are ignored, and both letter cases are
// read. At the first pair that holds a character which is no hexadecimal
// digit, decoding stops and that byte and all after it become 0.
void DecodeHex(std::string_view text, std::uint8_t* bytes, std::size_t size);

}  // namespace tembrel
