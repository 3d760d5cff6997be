// Scans over the bytes of ini files that most of their bytes go through:
// finding line breaks, and reading the hexadecimal texts the program writes
// (upper-case digit pairs, the long "Data" and "Unknown" values of the preset
// files) straight into bytes. Sixteen bytes at a time where the processor
// allows; neither reads outside [text, end).
#pragma once

#include <cstddef>
#include <cstdint>

namespace tembrel {

// The first CR or LF in [text, end), or end.
const char* FindLineBreak(const char* text, const char* end);

// Reads the characters "0" to "9" and "A" to "F" from `text` on, up to the
// first other character or `end`, and returns how many there are. Each pair
// of them is written to `bytes` as one byte, high digit first; an odd last
// digit is not. `bytes` may lie at or before `text` in the same buffer: no
// byte is written over a character not yet read, and the characters from the
// last pair on stay as they were.
std::size_t DecodeUpperHexRun(const char* text, const char* end, std::uint8_t* bytes);

// The ways of both scans, each for the processors that have it, for tests
// that compare them.
namespace scan_detail {
std::size_t DecodeUpperHexRunByByte(const char* text, const char* end, std::uint8_t* bytes);
const char* FindLineBreakByByte(const char* text, const char* end);
#if defined(__x86_64__)
std::size_t DecodeUpperHexRunSse2(const char* text, const char* end, std::uint8_t* bytes);
std::size_t DecodeUpperHexRunAvx2(const char* text, const char* end, std::uint8_t* bytes);
const char* FindLineBreakSse2(const char* text, const char* end);
const char* FindLineBreakAvx2(const char* text, const char* end);
#endif
}  // namespace scan_detail

}  // namespace tembrel
