/*
 * Converts between bytes and hexadecimal text, two characters per byte. Encoding writes upper case
 * only, while decoding reads both cases and fills the whole target whatever the text holds.
 */
#include "presets/HexText.h"

#include <algorithm>

namespace tembrel {

namespace {

constexpr char Digits[] = "0123456789ABCDEF";

int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::string EncodeHex(const std::uint8_t* bytes, std::size_t size) {
    std::string text(size * 2, '0');
    for (std::size_t i = 0; i < size; ++i) {
        // The high half comes first: 0x3F becomes "3F".
        text[2 * i] = Digits[bytes[i] >> 4];
        text[2 * i + 1] = Digits[bytes[i] & 0x0F];
    }
    return text;
}

void DecodeHex(std::string_view text, std::uint8_t* bytes, std::size_t size) {
    // Positions past the end count as the digit 0, so "A" read into two bytes gives A0 00.
    auto digitAt = [&](std::size_t index) { return index < text.size() ? DigitValue(text[index]) : 0; };
    std::size_t i = 0;
    for (; i < size; ++i) {
        const int high = digitAt(2 * i);
        const int low = digitAt(2 * i + 1);
        // Tested before the shift, as -1 marks a character that is no digit. "12G456" into three
        // bytes gives 12 00 00: the valid pair after the bad one is dropped too.
        if (high < 0 || low < 0) break;
        bytes[i] = static_cast<std::uint8_t>(high << 4 | low);
    }
    std::fill(bytes + i, bytes + size, std::uint8_t{0});
}

}  // namespace tembrel
