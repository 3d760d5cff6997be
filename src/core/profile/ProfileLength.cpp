/*
 * Words the remark by comparing the length with the image's: 4828 gives an empty string, 100 the
 * shorter wording and 5000 the longer one, both lengths included.
 */
#include "core/profile/ProfileLength.h"

#include "core/profile/ProfileLayout.h"

namespace tembrel {

std::string ProfileLengthRemark(std::uint64_t fileLength) {
    if (fileLength == ProfileImageSize) return {};
    const std::string lengths =
        " " + std::to_string(ProfileImageSize) + " байт (" + std::to_string(fileLength) + " байт): ";
    return fileLength < ProfileImageSize ? "короче" + lengths + "недостающие байты считаются нулевыми"
                                         : "длиннее" + lengths + "лишние байты не учитываются";
}

}  // namespace tembrel
