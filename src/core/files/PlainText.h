// Texts from files and arguments shown as plain text on a terminal, where a
// control character would break a line or start an escape sequence.
#pragma once

#include <string>
#include <string_view>

namespace tembrel {

// A text (an Id, a caption, a name read from a file) as one line that can
// stand in quotes: \\, \", \t, and \xHH for any other control character.
std::string EscapedText(std::string_view text);

// A whole message, whose own quotes and backslashes stay: only its control
// characters are written as EscapedText writes them.
std::string EscapedControls(std::string_view message);

}  // namespace tembrel
