// Reading runs of hexadecimal digits straight into bytes: most of the bytes of
// a preset library go through here. The vector ways keep the largest library's
// load within 2.5 times a plain read of its files; the portable loop alone
// takes half as long again (no compiler made a good vector loop of it).
#include <cstring>

#include "core/presets/HexText.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace tembrel {

namespace {

// The value of "0" to "9" and "A" to "F", or a number above 15 for any
// other character.
constexpr unsigned UpperHexDigit(unsigned char c) {
    const int value = c < 'a' ? HexDigitValue(c) : -1;
    return value < 0 ? 16 : static_cast<unsigned>(value);
}

#if defined(__x86_64__)

// Where the run ends within the last block read: only its whole pairs are
// written, so that no character after them is overwritten.
std::size_t FinishRun(const unsigned char* decoded, std::size_t readBefore, unsigned digits, std::uint8_t* bytes) {
    std::memcpy(bytes, decoded, digits / 2);
    return readBefore + digits;
}

#endif

}  // namespace

namespace hex_detail {

std::size_t DecodeUpperHexRunByByte(const char* text, const char* end, std::uint8_t* bytes) {
    const char* at = text;
    for (; end - at >= 2; at += 2) {
        const unsigned high = UpperHexDigit(static_cast<unsigned char>(at[0]));
        const unsigned low = UpperHexDigit(static_cast<unsigned char>(at[1]));
        if ((high | low) > 15) break;
        *bytes++ = static_cast<std::uint8_t>(high << 4 | low);
    }
    if (at < end && UpperHexDigit(static_cast<unsigned char>(at[0])) <= 15) ++at;  // a digit without its pair
    return static_cast<std::size_t>(at - text);
}

#if defined(__x86_64__)

std::size_t DecodeUpperHexRunSse2(const char* text, const char* end, std::uint8_t* bytes) {
    const __m128i belowZero = _mm_set1_epi8('0' - 1), aboveNine = _mm_set1_epi8('9' + 1);
    const __m128i belowA = _mm_set1_epi8('A' - 1), aboveF = _mm_set1_epi8('F' + 1);
    const __m128i zero = _mm_set1_epi8('0'), letterGap = _mm_set1_epi8('A' - '9' - 1);
    const __m128i highNibble = _mm_set1_epi16(0x00F0);
    const char* at = text;
    for (; end - at >= 16; at += 16, bytes += 8) {
        const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const __m128i digit = _mm_and_si128(_mm_cmpgt_epi8(chars, belowZero), _mm_cmplt_epi8(chars, aboveNine));
        const __m128i letter = _mm_and_si128(_mm_cmpgt_epi8(chars, belowA), _mm_cmplt_epi8(chars, aboveF));
        const unsigned valid = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(digit, letter)));
        // Each 16-bit lane holds a pair, the high digit in its low byte.
        const __m128i values = _mm_sub_epi8(_mm_sub_epi8(chars, zero), _mm_and_si128(letter, letterGap));
        const __m128i pairs =
            _mm_or_si128(_mm_and_si128(_mm_slli_epi16(values, 4), highNibble), _mm_srli_epi16(values, 8));
        const __m128i packed = _mm_packus_epi16(pairs, pairs);
        if (valid != 0xFFFF) {
            unsigned char decoded[16];
            _mm_storeu_si128(reinterpret_cast<__m128i*>(decoded), packed);
            return FinishRun(decoded, static_cast<std::size_t>(at - text), __builtin_ctz(~valid), bytes);
        }
        _mm_storel_epi64(reinterpret_cast<__m128i*>(bytes), packed);
    }
    return static_cast<std::size_t>(at - text) + DecodeUpperHexRunByByte(at, end, bytes);
}

__attribute__((target("avx2"))) std::size_t DecodeUpperHexRunAvx2(const char* text, const char* end,
                                                                  std::uint8_t* bytes) {
    const __m256i belowZero = _mm256_set1_epi8('0' - 1), aboveNine = _mm256_set1_epi8('9' + 1);
    const __m256i belowA = _mm256_set1_epi8('A' - 1), aboveF = _mm256_set1_epi8('F' + 1);
    const __m256i zero = _mm256_set1_epi8('0'), letterGap = _mm256_set1_epi8('A' - '9' - 1);
    const __m256i highNibble = _mm256_set1_epi16(0x00F0);
    const char* at = text;
    for (; end - at >= 32; at += 32, bytes += 16) {
        const __m256i chars = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
        const __m256i digit =
            _mm256_and_si256(_mm256_cmpgt_epi8(chars, belowZero), _mm256_cmpgt_epi8(aboveNine, chars));
        const __m256i letter = _mm256_and_si256(_mm256_cmpgt_epi8(chars, belowA), _mm256_cmpgt_epi8(aboveF, chars));
        const auto valid = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_or_si256(digit, letter)));
        const __m256i values = _mm256_sub_epi8(_mm256_sub_epi8(chars, zero), _mm256_and_si256(letter, letterGap));
        const __m256i pairs =
            _mm256_or_si256(_mm256_and_si256(_mm256_slli_epi16(values, 4), highNibble), _mm256_srli_epi16(values, 8));
        // Packing works within each half: their first eight bytes joined.
        const __m128i packed =
            _mm256_castsi256_si128(_mm256_permute4x64_epi64(_mm256_packus_epi16(pairs, pairs), 0x08));
        if (valid != 0xFFFFFFFFu) {
            unsigned char decoded[16];
            _mm_storeu_si128(reinterpret_cast<__m128i*>(decoded), packed);
            return FinishRun(decoded, static_cast<std::size_t>(at - text), __builtin_ctz(~valid), bytes);
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes), packed);
    }
    return static_cast<std::size_t>(at - text) + DecodeUpperHexRunSse2(at, end, bytes);
}

#endif

}  // namespace hex_detail

#if defined(__x86_64__)

namespace {

const bool HasAvx2 = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));

}  // namespace

std::size_t DecodeUpperHexRun(const char* text, const char* end, std::uint8_t* bytes) {
    return HasAvx2 ? hex_detail::DecodeUpperHexRunAvx2(text, end, bytes)
                   : hex_detail::DecodeUpperHexRunSse2(text, end, bytes);
}

#else

std::size_t DecodeUpperHexRun(const char* text, const char* end, std::uint8_t* bytes) {
    return hex_detail::DecodeUpperHexRunByByte(text, end, bytes);
}

#endif

}  // namespace tembrel
