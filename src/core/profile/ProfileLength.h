// What is said of a profile file whose length is not that of an image.
#pragma once

#include <cstdint>
#include <string>

namespace tembrel {

// How such a file is read, to follow its name: "короче 4828 байт (100 байт):
// недостающие байты считаются нулевыми". Empty for a file of an image's length.
std::string ProfileLengthRemark(std::uint64_t fileLength);

}  // namespace tembrel
