// The text form of a profile: every byte of the image under a name, one
// value a line, in file order, for reading, reviewing and merging. It goes
// back into the same bytes.
//
//   tembrel profile text 1
//   # a comment; blank lines and comments may stand anywhere
//   length = 4900            only when the file is not 4828 bytes long
//   RXVOL1 = 05              a field or a routing cell (ABL.AUXO1.GAIN)
//   DRC.main =               a block part (.main, .add), its digits on
//     0A0B0C...                  the lines after it, 64 digits a line
//   @0AF9 = 00               bytes no name covers: "@" and the offset of the
//                                first, four hexadecimal digits
//   tail =                   bytes past the image, in a longer file
//     ...
//
// A value's digits may also follow "=" on the name's own line; a line that
// starts with a blank goes on with the value before it. Upper- or lower-case
// digits are read. "length" and "tail" describe the file: reading a text
// checks them against each other but writes the image alone. A UTF-8 byte
// order mark before the format line is passed over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/profile/BlockCatalogue.h"
#include "core/profile/ProfileLayout.h"

namespace tembrel {

inline constexpr std::string_view ProfileTextFormatLine = "tembrel profile text 1";

// The text of an image. `fileBytes` are the file's own bytes, for its length
// and its tail; `blockComment` gives the comment after a block's main part
// (such as the preset it matches), or empty for none.
std::string WriteProfileText(const ProfileImage& image, std::string_view fileBytes,
                             const std::function<std::string(BlockKind)>& blockComment);

// The bytes a text sets, each at most once, all checked.
struct ProfileTextChanges {
    std::vector<std::pair<std::size_t, std::uint8_t>> Bytes;  // offset, value
};

// A text that cannot be read: the line (from 1) and what is wrong with it.
struct ProfileTextError {
    std::size_t Line;
    std::string Reason;
};

// Reads a text. Returns the changes, or the first error.
std::optional<ProfileTextChanges> ReadProfileText(std::string_view text, ProfileTextError& error);

}  // namespace tembrel
