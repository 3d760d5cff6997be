// The encodings of the program's ini files and the conversions between them
// and the UTF-8 text the rest of the program works with.
#pragma once

#include <string>
#include <string_view>

namespace tembrel {

enum class TextEncoding {
    Windows1251,  // the normal case: single bytes, Cyrillic in the upper half
    Utf8,         // files that begin with a UTF-8 byte order mark
};

inline constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

// Every byte has a meaning in Windows-1251 (0x98 stands for U+0098), so
// decoding never fails and decoding then encoding gives the same bytes.
// UTF-8 input is passed through as it is.
std::string DecodeText(std::string_view bytes, TextEncoding encoding);

// Stands for text that is no valid UTF-8 where a character is reported.
inline constexpr char32_t NotUtf8 = 0xFFFFFFFF;

// Reads one character of UTF-8 text at `pos` and moves past it; NotUtf8 for
// a byte sequence that is no character (overlong forms, surrogates and
// values above U+10FFFF among them).
char32_t NextUtf8Character(std::string_view text, std::size_t& pos);

// Converts UTF-8 text into the encoding. Returns false when the text is no
// valid UTF-8 (then `unrepresentable` is NotUtf8) or holds a character that
// the encoding cannot represent (then `unrepresentable` is that character).
bool EncodeText(std::string_view utf8, TextEncoding encoding, std::string& out, char32_t& unrepresentable);

// UTF-8 text with upper-case Latin and Cyrillic letters turned to lower case,
// for comparing names without regard to case.
std::string FoldCase(std::string_view utf8);
// Whether FoldCase(ascii) equals `folded`, for ASCII text, without building
// the folded text.
bool AsciiFoldsTo(std::string_view ascii, std::string_view folded);

// Whether every byte is below 0x80; such text reads the same in every encoding.
bool IsAscii(std::string_view text);

// The character as UTF-8.
std::string Utf8Character(char32_t codePoint);

}  // namespace tembrel
