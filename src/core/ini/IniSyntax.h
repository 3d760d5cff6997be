// The line syntax of ini files as the Windows private-profile functions read
// them, shared by the ini document and the preset file reader: a line ends at
// CRLF, LF or a bare CR; blanks around names and values do not count; a line
// without "=" is no key.
#pragma once

#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "core/ini/TextEncoding.h"

namespace tembrel::ini {

constexpr bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

inline std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The name between "[" and the last "]" of a trimmed header line; the whole
// rest of the line when there is no "]".
inline std::string_view SectionNameOf(std::string_view trimmedHeader) {
    std::string_view inner = trimmedHeader.substr(1);
    const std::size_t close = inner.rfind(']');
    if (close != std::string_view::npos) inner = inner.substr(0, close);
    return Trim(inner);
}

inline bool IsSectionHeader(std::string_view text) {
    const std::string_view trimmed = Trim(text);
    return !trimmed.empty() && trimmed.front() == '[';
}

// The trimmed name of a key line, or nothing for a line that is no key:
// blank, a comment, a section header or a line without "=".
inline std::optional<std::string_view> KeyNameOf(std::string_view text) {
    const std::string_view trimmed = Trim(text);
    if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '[') return std::nullopt;
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    return Trim(text.substr(0, equals));
}

inline std::string_view StripQuotes(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// The first CR or LF in [text, end), or end. A line that ends in CRLF is
// searched twice, by the C library's own fast memchr.
inline const char* FindLineBreak(const char* text, const char* end) {
    const void* lf = std::memchr(text, '\n', static_cast<std::size_t>(end - text));
    const char* lineEnd = lf ? static_cast<const char*>(lf) : end;
    const void* cr = std::memchr(text, '\r', static_cast<std::size_t>(lineEnd - text));
    return cr ? static_cast<const char*>(cr) : lineEnd;
}

inline bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// Finds the line breaks of a text from front to back.
class LineBreaks {
public:
    explicit LineBreaks(std::string_view bytes) : bytes_(bytes) {}

    // The first CR or LF at or after `from`, or npos.
    std::size_t BreakFrom(std::size_t from) const {
        if (from >= bytes_.size()) return std::string_view::npos;
        const char* end = bytes_.data() + bytes_.size();
        const char* found = FindLineBreak(bytes_.data() + from, end);
        return found == end ? std::string_view::npos : static_cast<std::size_t>(found - bytes_.data());
    }

    // Where the line break that ends the line starting at `from` ends, or
    // npos when the text runs to the end without one. CRLF is one break.
    std::size_t NextLineStart(std::size_t from) const {
        const std::size_t brk = BreakFrom(from);
        if (brk == std::string_view::npos) return brk;
        if (bytes_[brk] == '\r' && brk + 1 < bytes_.size() && bytes_[brk + 1] == '\n') return brk + 2;
        return brk + 1;
    }

private:
    std::string_view bytes_;
};

// A section or key name of a file in the file's encoding, as UTF-8 folded to
// lower case, for comparing names without regard to case.
inline std::string FoldedName(std::string_view name, TextEncoding encoding) {
    return FoldCase(DecodeText(name, encoding));
}

// Whether a name of the file is `folded` (a FoldedName) without regard to
// case. Most names are ASCII, which reads the same in both encodings and
// folds byte for byte: comparing those allocates nothing.
inline bool NameIs(std::string_view name, std::string_view folded, TextEncoding encoding) {
    return IsAscii(name) ? AsciiFoldsTo(name, folded) : FoldedName(name, encoding) == folded;
}

}  // namespace tembrel::ini
