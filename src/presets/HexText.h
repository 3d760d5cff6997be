// The hexadecimal text of block contents: two upper-case digits per byte,
// high four bits first, no separators.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tembrel {

// Exactly 2 * size characters of "0123456789ABCDEF".
std::string EncodeHex(const std::uint8_t* bytes, std::size_t size);

// Fills `size` bytes from the text. A shorter text counts as if extended with
// "0" characters, surplus characters are ignored, and both letter cases are
// read. At the first pair that holds a character which is no hexadecimal
// digit, decoding stops and that byte and all after it become 0.
void DecodeHex(std::string_view text, std::uint8_t* bytes, std::size_t size);

}  // namespace tembrel
