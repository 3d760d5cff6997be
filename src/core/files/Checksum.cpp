/*
 * Computes a table-driven CRC-32 and a 64-bit hash of a path written as hexadecimal text.
 */
#include "core/files/Checksum.h"

#include <cstdio>

#include <array>

namespace tembrel {

namespace {

constexpr std::array<std::uint32_t, 256> MakeTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        // For n = 128, seven shifts bring the set bit down to 1 and the eighth step gives
        // 0xEDB88320.
        for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> Table = MakeTable();

}  // namespace

std::uint32_t Crc32(std::string_view bytes, std::uint32_t previous) {
    // Undoes the inversion of the last return, so Crc32(b, Crc32(a)) equals the checksum of a
    // followed by b.
    std::uint32_t c = ~previous;
    for (const char byte : bytes) c = Table[(c ^ static_cast<unsigned char>(byte)) & 0xFF] ^ (c >> 8);
    return ~c;
}

std::string NameOfPath(std::string_view path) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : path) hash = (hash ^ c) * 1099511628211ull;
    // Sixteen zero-padded digits and the closing null.
    char name[17];
    std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(hash));
    return name;
}

}  // namespace tembrel
