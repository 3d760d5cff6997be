// CRC-32 (the polynomial of zip and PNG) of a run of bytes, to tell whether
// bytes read back are the bytes that were written; and a short name that a
// path is known by.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tembrel {

// `previous` continues a checksum over bytes that follow earlier ones.
std::uint32_t Crc32(std::string_view bytes, std::uint32_t previous = 0);

// Sixteen hexadecimal digits of a hash of the path (FNV-1a), for a file of
// the program's that belongs to that path: one path, one name.
std::string NameOfPath(std::string_view path);

}  // namespace tembrel
