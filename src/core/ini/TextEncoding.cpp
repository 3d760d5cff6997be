/*
 * Converts ini text between Windows-1251 bytes and UTF-8, and folds letter case so that names can
 * be compared. Decoding looks each byte up in a table of UTF-8 forms, while encoding and folding
 * walk the text one character at a time through NextUtf8Character. Plain ASCII text takes a short
 * way in all three, as it is the same in both encodings. The one thing kept between calls is the
 * decoding table, built on first use.
 */
#include "core/ini/TextEncoding.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace tembrel {

namespace {

// Unicode code points of the bytes 0x80 to 0xBF of Windows-1251. The bytes
// 0xC0 to 0xFF are the Cyrillic letters U+0410 to U+044F in order.
constexpr std::array<char16_t, 64> Windows1251UpperHalf{
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 0x88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 0x98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // 0xA0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // 0xA8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // 0xB0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // 0xB8
};

char32_t Windows1251ToUnicode(unsigned char byte) {
    if (byte < 0x80) return byte;
    if (byte >= 0xC0) return 0x0410 + (byte - 0xC0);
    return Windows1251UpperHalf[byte - 0x80];
}

// Returns -1 for a character that Windows-1251 cannot hold.
int UnicodeToWindows1251(char32_t codePoint) {
    if (codePoint < 0x80) return static_cast<int>(codePoint);
    if (codePoint >= 0x0410 && codePoint <= 0x044F) return static_cast<int>(0xC0 + (codePoint - 0x0410));
    // The table is not in code point order, so it is searched from the front; U+0401 is found at
    // index 40 and gives 0x80 + 40 = 0xA8.
    for (std::size_t i = 0; i < Windows1251UpperHalf.size(); ++i)
        if (Windows1251UpperHalf[i] == codePoint) return static_cast<int>(0x80 + i);
    return -1;
}

// The number of bytes follows from the size of the value alone, with no check for surrogates.
// U+0416 takes two: 0xC0 | 0x10 = 0xD0, then 0x80 | 0x16 = 0x96.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

constexpr char FoldAsciiLetter(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

// The ranges take in every upper-case letter that Windows-1251 has; other characters come back
// unchanged. A folded character takes as many UTF-8 bytes as before.
char32_t FoldCharacter(char32_t c) {
    if (c < 0x80) return static_cast<char32_t>(FoldAsciiLetter(static_cast<char>(c)));
    if (c >= 0x0410 && c <= 0x042F) return c + 0x20;  // А..Я
    if (c >= 0x0400 && c <= 0x040F) return c + 0x50;  // Ѐ..Џ, Ё among them
    if (c == 0x0490) return 0x0491;                   // Ґ
    return c;
}

}  // namespace

// `pos` must lie inside the text on entry. It moves by at least one byte even when the result is
// NotUtf8, so a loop over broken text still ends.
char32_t NextUtf8Character(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80) return lead;
    int continuation = 0;
    char32_t c = 0;
    // The smallest value that needs this many bytes; a smaller result is an overlong form. The
    // bytes C0 80 give 0, below 0x80, and are refused at the end.
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        continuation = 1, c = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        continuation = 2, c = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        continuation = 3, c = lead & 0x07, minimum = 0x10000;
    } else {
        return NotUtf8;
    }
    for (int i = 0; i < continuation; ++i) {
        if (pos >= text.size()) return NotUtf8;
        const auto next = static_cast<unsigned char>(text[pos]);
        // The byte that does not fit is not consumed: after D0 41, `pos` stands at 41, which the
        // next call reads as "A".
        if ((next & 0xC0) != 0x80) return NotUtf8;
        c = (c << 6) | (next & 0x3F);
        ++pos;
    }
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return NotUtf8;
    return c;
}

// Looks at eight bytes at a time: the block texts of a preset file are long.
bool IsAscii(std::string_view text) {
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        // Copied rather than read through a cast pointer, since the text may start at any address.
        std::memcpy(&word, text.data() + i, sizeof word);
        // The mask holds the top bit of each of the eight bytes, so the byte order of the
        // processor does not matter.
        if (word & 0x8080808080808080ull) return false;
    }
    for (; i < text.size(); ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80) return false;
    return true;
}

std::string DecodeText(std::string_view bytes, TextEncoding encoding) {
    // UTF-8 bytes are not checked here, so broken sequences reach the caller unchanged.
    if (encoding == TextEncoding::Utf8 || IsAscii(bytes)) return std::string(bytes);
    // The UTF-8 form of every byte, worked out once: at most three bytes each.
    struct Utf8Form {
        char Bytes[3];
        std::uint8_t Length;
    };
    static const std::array<Utf8Form, 256> forms = [] {
        std::array<Utf8Form, 256> table{};
        for (int byte = 0; byte < 256; ++byte) {
            const std::string utf8 = Utf8Character(Windows1251ToUnicode(static_cast<unsigned char>(byte)));
            // Three bytes are enough because no character of Windows-1251 lies above U+FFFF;
            // U+20AC, for one, becomes E2 82 AC.
            table[byte].Length = static_cast<std::uint8_t>(utf8.copy(table[byte].Bytes, 3));
        }
        return table;
    }();
    // Room for the longest result. After i bytes `next` is at most 3 * i in, so the fixed
    // three-byte copy stays inside the buffer even for the last byte.
    std::string out(bytes.size() * 3, '\0');
    char* next = out.data();
    for (char byte : bytes) {
        // Three bytes are always copied and the length counted: no loop per byte.
        const Utf8Form& form = forms[static_cast<unsigned char>(byte)];
        std::memcpy(next, form.Bytes, 3);
        next += form.Length;
    }
    // Cuts off the room not used, along with surplus bytes of the last copy.
    out.resize(static_cast<std::size_t>(next - out.data()));
    return out;
}

// On failure `out` keeps the part converted so far; on success `unrepresentable` is left as it
// was.
bool EncodeText(std::string_view utf8, TextEncoding encoding, std::string& out, char32_t& unrepresentable) {
    out.clear();
    if (IsAscii(utf8)) {
        out.assign(utf8);
        return true;
    }
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::size_t start = pos;
        const char32_t c = NextUtf8Character(utf8, pos);
        if (c == NotUtf8) {
            unrepresentable = NotUtf8;
            return false;
        }
        // For UTF-8 the walk serves only to validate; the character's own bytes are copied.
        if (encoding == TextEncoding::Utf8) {
            out.append(utf8.substr(start, pos - start));
            continue;
        }
        const int byte = UnicodeToWindows1251(c);
        if (byte < 0) {
            unrepresentable = c;
            return false;
        }
        out += static_cast<char>(byte);
    }
    return true;
}

std::string FoldCase(std::string_view utf8) {
    if (IsAscii(utf8)) {
        std::string out(utf8);
        for (char& c : out) c = FoldAsciiLetter(c);
        return out;
    }
    std::string out;
    // Folding keeps the length of each character, so the result is exactly this long.
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::size_t start = pos;
        const char32_t c = NextUtf8Character(utf8, pos);
        if (c == NotUtf8) {
            out.append(utf8.substr(start, pos - start));  // kept as it is
            continue;
        }
        AppendUtf8(out, FoldCharacter(c));
    }
    return out;
}

// The sizes are compared first, which keeps std::equal from reading past `folded`. Only `ascii` is
// folded here: an upper-case letter in `folded` never matches.
bool AsciiFoldsTo(std::string_view ascii, std::string_view folded) {
    return ascii.size() == folded.size() &&
           std::equal(ascii.begin(), ascii.end(), folded.begin(), [](char c, char f) { return FoldAsciiLetter(c) == f; });
}

std::string Utf8Character(char32_t codePoint) {
    std::string out;
    AppendUtf8(out, codePoint);
    return out;
}

}  // namespace tembrel
