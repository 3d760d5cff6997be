/*
 * Escapes control characters byte by byte; both public functions share one loop and differ only in
 * whether quotes and backslashes are escaped too.
 */
#include "core/files/PlainText.h"

#include "core/files/HexDigits.h"

namespace tembrel {

namespace {

std::string Escaped(std::string_view text, bool quotes) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        // Unsigned, because where char is signed the bytes of UTF-8 letters would be negative and
        // pass for controls.
        const auto byte = static_cast<unsigned char>(c);
        if (quotes && (c == '\\' || c == '"'))
            escaped.append(1, '\\').append(1, c);
        else if (c == '\t')
            escaped += "\\t";
        else if (byte < 0x20 || byte == 0x7F)
            escaped.append("\\x").append(1, HexDigits[byte >> 4]).append(1, HexDigits[byte & 0x0F]);
        else
            escaped += c;
    }
    return escaped;
}

}  // namespace

std::string EscapedText(std::string_view text) { return Escaped(text, true); }

std::string EscapedControls(std::string_view message) { return Escaped(message, false); }

}  // namespace tembrel
