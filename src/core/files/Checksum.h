// CRC-32 (the polynomial of zip and PNG) of a run of bytes, to tell whether
// bytes read back are the bytes that were written.
#pragma once

#include <cstdint>
#include <string_view>

namespace tembrel {

// `previous` continues a checksum over bytes that follow earlier ones.
std::uint32_t Crc32(std::string_view bytes, std::uint32_t previous = 0);

}  // namespace tembrel
