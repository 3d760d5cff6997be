/*
 * Writes text as a JSON literal in one pass, copying valid UTF-8 characters whole and escaping
 * quotes, backslashes and control characters.
 */
#include "JsonText.h"

#include <cstdint>
#include <cstdio>

#include "core/ini/TextEncoding.h"

namespace tembrel::cli {

std::string JsonString(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (std::size_t i = 0; i < text.size();) {
        // Where char is signed, bytes from 0x80 up would be negative and miss the test below
        // without this cast.
        const auto c = static_cast<std::uint8_t>(text[i]);
        if (c >= 0x80) {
            std::size_t next = i;
            // On failure just one byte is skipped, so decoding resumes at the very next one.
            if (NextUtf8Character(text, next) == NotUtf8) {
                out += "\\ufffd";
                ++i;
            } else {
                out.append(text.substr(i, next - i));
                i = next;
            }
            continue;
        }
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out += escaped;
                } else {
                    out += static_cast<char>(c);
                }
        }
        ++i;
    }
    out += '"';
    return out;
}

}  // namespace tembrel::cli
