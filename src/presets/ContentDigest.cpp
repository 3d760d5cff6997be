/*
 * Computes a file digest by feeding 128-byte stripes into a set of lanes and folding the lanes and
 * the file size into 64 bits at the end. The builder picks one of two ways when it is constructed,
 * and both keep their state in the same lanes_ array. Take consumes whole stripes as the file
 * grows; Finish takes what is left, pads it to one more stripe and folds. Since that last stripe
 * changes the lanes, a builder yields one digest.
 */
#include "presets/ContentDigest.h"

#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace tembrel {

namespace {

constexpr std::size_t WordLanes = DigestBuilder::StripeBytes / 8;

constexpr std::uint64_t Multiplier = 0x9E3779B97F4A7C15ull;  // odd: each step is one-to-one in its word

// The finishing mix of MurmurHash3, which spreads every bit over the word.
constexpr std::uint64_t Mix(std::uint64_t x) {
    x ^= x >> 33;
    x *= 0xFF51AFD7ED558CCDull;
    x ^= x >> 33;
    x *= 0xC4CEB9FE1A85EC53ull;
    return x ^ (x >> 33);
}

void TakePortable(std::uint64_t* lanes, const char* at, std::size_t stripes) {
    for (std::size_t s = 0; s < stripes; ++s, at += DigestBuilder::StripeBytes) {
        for (std::size_t lane = 0; lane < WordLanes; ++lane) {
            // Copied with memcpy because the file's bytes need not be aligned for a 64-bit read.
            std::uint64_t word;
            std::memcpy(&word, at + 8 * lane, 8);
            lanes[lane] = (lanes[lane] ^ word) * Multiplier;
        }
    }
}

std::uint64_t FinishPortable(const std::uint64_t* lanes, std::uint64_t size) {
    std::uint64_t value = Mix(size);
    // Each step mixes in the value so far and the lane's index, so the result depends on which
    // lane holds which value.
    for (std::size_t lane = 0; lane < WordLanes; ++lane) value = Mix(value ^ Mix(lanes[lane] + lane));
    return value;
}

#if defined(__x86_64__)

constexpr std::size_t BlockLanes = DigestBuilder::StripeBytes / 16;

// One AES round per 16 bytes, with the bytes as its round key: a round is
// one-to-one both in the lane and in the bytes.
__attribute__((target("aes,sse2"))) void TakeAes(std::uint64_t* lanes, const char* at, std::size_t stripes) {
    __m128i lane[BlockLanes];
    // The aligned load relies on lanes_ being declared alignas(16); the file's bytes carry no such
    // promise and are read unaligned. The lanes stay in local variables during the loop and are
    // stored back once after it.
    for (std::size_t k = 0; k < BlockLanes; ++k) lane[k] = _mm_load_si128(reinterpret_cast<const __m128i*>(lanes) + k);
    for (std::size_t s = 0; s < stripes; ++s, at += DigestBuilder::StripeBytes)
        for (std::size_t k = 0; k < BlockLanes; ++k)
            lane[k] = _mm_aesenc_si128(lane[k], _mm_loadu_si128(reinterpret_cast<const __m128i*>(at) + k));
    for (std::size_t k = 0; k < BlockLanes; ++k) _mm_store_si128(reinterpret_cast<__m128i*>(lanes) + k, lane[k]);
}

__attribute__((target("aes,sse2"))) std::uint64_t FinishAes(const std::uint64_t* lanes, std::uint64_t size) {
    // The size is the low half of the key, so it takes part in every round below.
    const __m128i key = _mm_set_epi64x(static_cast<long long>(Multiplier), static_cast<long long>(size));
    __m128i value = _mm_aesenc_si128(key, key);
    for (std::size_t k = 0; k < BlockLanes; ++k) {
        const __m128i lane = _mm_load_si128(reinterpret_cast<const __m128i*>(lanes) + k);
        value = _mm_aesenc_si128(_mm_aesenc_si128(value ^ lane, key), key);
    }
    value = _mm_aesenc_si128(_mm_aesenc_si128(value, key), key);
    // Folds the 128-bit value to 64 bits by combining its low and high halves with exclusive or.
    return static_cast<std::uint64_t>(_mm_cvtsi128_si64(value)) ^
           static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(value, value)));
}

// The comma runs the processor detection first, which must have happened before support is asked
// for during static initialisation.
const bool HasAes = (__builtin_cpu_init(), __builtin_cpu_supports("aes"));

#endif

}  // namespace

DigestBuilder::Way DigestBuilder::Fastest() {
#if defined(__x86_64__)
    if (HasAes) return Way::Aes;
#endif
    return Way::Portable;
}

DigestBuilder::DigestBuilder(Way way) : way_(way) {
    // Mix is one-to-one, so the lanes start with different values.
    for (std::size_t lane = 0; lane < WordLanes; ++lane) lanes_[lane] = Mix(lane + 1);
}

void DigestBuilder::TakeStripes(const char* at, std::size_t stripes) {
#if defined(__x86_64__)
    if (way_ == Way::Aes) return TakeAes(lanes_.data(), at, stripes);
#endif
    TakePortable(lanes_.data(), at, stripes);
}

void DigestBuilder::Take(std::string_view bytes) {
    // `bytes` must be no shorter than what was taken before, or the subtraction wraps. With 300
    // bytes two stripes are taken and taken_ is 256; a later call with 400 bytes takes (400 - 256)
    // / 128 = 1 more, and 16 bytes wait for Finish.
    const std::size_t stripes = (bytes.size() - taken_) / StripeBytes;
    TakeStripes(bytes.data() + taken_, stripes);
    taken_ += stripes * StripeBytes;
}

FileDigest DigestBuilder::Finish(std::string_view bytes) {
    Take(bytes);
    // The last bytes, fewer than a stripe, padded with zeros; the size tells
    // the padding from bytes that are zero.
    char rest[StripeBytes] = {};
    std::memcpy(rest, bytes.data() + taken_, bytes.size() - taken_);
    // Taken even when nothing was left over; the stripe is then all zeros.
    TakeStripes(rest, 1);
#if defined(__x86_64__)
    if (way_ == Way::Aes) return {FinishAes(lanes_.data(), bytes.size()), bytes.size()};
#endif
    return {FinishPortable(lanes_.data(), bytes.size()), bytes.size()};
}

}  // namespace tembrel
