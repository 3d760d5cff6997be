// A 64-bit digest of a file's bytes, to tell whether a file is still the one
// that was read or written before. It guards against other programs' edits,
// not against someone who sets out to forge one: a change within a single
// 16-byte block always changes it, other changes do with all but a 2^-64
// chance. It is never stored: each process computes it its own way.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tembrel {

struct FileDigest {
    std::uint64_t Value = 0;
    std::uint64_t Size = 0;
    bool operator==(const FileDigest& other) const { return Value == other.Value && Size == other.Size; }
    bool operator!=(const FileDigest& other) const { return !(*this == other); }
};

// Takes a file front to back while it is read: each call gives all the bytes
// read so far, and only those not yet taken are read, while they are still
// in the processor's cache.
class DigestBuilder {
public:
    // The ways a digest is computed; a process uses the fastest it has, and
    // digests made in different ways never agree.
    enum class Way { Portable, Aes };
    static Way Fastest();

    explicit DigestBuilder(Way way = Fastest());
    // `bytes` begins with every byte given before.
    void Take(std::string_view bytes);
    // The digest of `bytes`, the whole file.
    FileDigest Finish(std::string_view bytes);

    static constexpr std::size_t StripeBytes = 128;  // taken at a time

private:
    void TakeStripes(const char* at, std::size_t stripes);

    Way way_;
    // Sixteen 64-bit lanes, or eight 128-bit ones, each taking its own part
    // of every stripe, so that the steps overlap.
    alignas(16) std::array<std::uint64_t, StripeBytes / 8> lanes_{};
    std::size_t taken_ = 0;  // whole stripes
};

inline FileDigest DigestOf(std::string_view bytes) { return DigestBuilder().Finish(bytes); }

}  // namespace tembrel
