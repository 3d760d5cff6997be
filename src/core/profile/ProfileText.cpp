/*
 * Turns a profile image into a text of named hexadecimal values, and such a text back into a list
 * of byte changes. Both directions share the table of TextEntries, in which bytes without a name
 * get entries named by offset, so the text leaves no byte out. The writer walks that table in
 * offset order. The reader passes each line to a TextReader, which holds an assignment until the
 * next one or the end shows it complete, then checks and records it; the first error ends the
 * reading. Line must be called for the lines in order, then End, then Changes.
 */
#include "core/profile/ProfileText.h"

#include <algorithm>
#include <cstdio>

#include "core/files/BoundedInput.h"
#include "core/files/HexDigits.h"
#include "core/files/PlainText.h"
#include "core/profile/NamedBytes.h"

namespace tembrel {

namespace {

// Two digits make a byte, so a full line holds 32 bytes.
constexpr std::size_t DigitsPerLine = 64;

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// A name of the text and the bytes it stands for; `Free` for bytes that no
// field, cell or block covers, named by their offset.
struct TextEntry {
    std::string Name;
    std::size_t Offset;
    std::size_t Size;
    bool Free;
};

std::string OffsetName(std::size_t offset) {
    char name[8];
    // Four digits are enough for the image: its last offset, 4827, is @12DB. EntryNamed accepts
    // exactly this length, so the two must change together.
    std::snprintf(name, sizeof name, "@%04zX", offset);
    return name;
}

// Every name of the text, in file order.
const std::vector<TextEntry>& TextEntries() {
    // Built on the first call and kept for the program's life, so the reference returned stays
    // valid.
    static const std::vector<TextEntry> entries = [] {
        std::vector<TextEntry> list;
        std::vector<bool> covered(ProfileImageSize, false);
        auto add = [&](std::string name, std::size_t offset, std::size_t size) {
            list.push_back({std::move(name), offset, size, false});
            std::fill_n(covered.begin() + static_cast<std::ptrdiff_t>(offset), size, true);
        };
        for (const NamedByte& byte : NamedBytes()) add(byte.Name, byte.Offset, 1);
        for (const BlockCatalogueRow& row : BlockCatalogue) {
            add(std::string(row.ShortName) + ".main", row.MainOffset, row.MainSize);
            // A block with no additional part gets no ".add" name.
            if (row.AddSize > 0) add(std::string(row.ShortName) + ".add", row.AddOffset, row.AddSize);
        }
        // Each unbroken run of uncovered bytes becomes one entry: if only bytes 10 to 12 are
        // uncovered, the list gains @000A with size 3. This has to follow all the add calls, which
        // mark what is covered.
        for (std::size_t at = 0; at < ProfileImageSize;) {
            if (covered[at]) {
                ++at;
                continue;
            }
            std::size_t end = at;
            while (end < ProfileImageSize && !covered[end]) ++end;
            list.push_back({OffsetName(at), at, end - at, true});
            at = end;
        }
        // The free runs were appended after the named entries; sorting puts them in their places
        // in the file.
        std::sort(list.begin(), list.end(), [](const TextEntry& a, const TextEntry& b) { return a.Offset < b.Offset; });
        return list;
    }();
    return entries;
}

void AppendHex(std::string& out, const std::uint8_t* bytes, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        // The high half comes first, as Finish expects when it joins the digits again.
        out += HexDigits[bytes[i] >> 4];
        out += HexDigits[bytes[i] & 0x0F];
    }
}

// "name = value" on one line, or "name =" and the digits on the lines after
// it; `comment` after the name.
void AppendValue(std::string& out, const std::string& name, const std::uint8_t* bytes, std::size_t size,
                 const std::string& comment) {
    std::string digits;
    AppendHex(digits, bytes, size);
    out += name + " =";
    // A value of 32 bytes still fits beside its name; one of 33 bytes has 66 digits and goes below
    // on two lines. A comment also sends the digits below, since the reader drops all that follows
    // a '#' on its line.
    if (digits.size() <= DigitsPerLine && comment.empty()) {
        out += ' ' + digits + '\n';
        return;
    }
    if (!comment.empty()) out += "  # " + comment;
    out += '\n';
    // The indent is what makes the reader take these lines as part of the value above.
    for (std::size_t at = 0; at < digits.size(); at += DigitsPerLine)
        out += "  " + digits.substr(at, DigitsPerLine) + '\n';
}

constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The result is a view into `text` and is valid only as long as the characters it was given.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Reads the assignments of a text one by one, a value's continuation lines
// with it.
class TextReader {
public:
    // Keeps a reference to `error`, which must outlive the reader.
    explicit TextReader(ProfileTextError& error) : error_(error), assigned_(ProfileImageSize, false) {}

    bool Line(std::size_t number, std::string_view line) {
        // A '#' starts a comment wherever it stands, so neither a name nor a value can contain
        // one.
        line = line.substr(0, line.find('#'));
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Blank and comment lines do not end a pending value; indented digits after them still
        // belong to it.
        if (Trimmed(line).empty()) return true;
        // An indented line with no value pending is read below like any other line.
        if (IsBlank(line.front()) && pending_) {
            for (char c : line)
                if (!IsBlank(c)) pending_->Digits += c;
            return true;
        }
        // The assignment before is checked first, so its error is reported ahead of any in this
        // line, and under its own line number.
        if (!Finish()) return false;
        const std::string_view text = Trimmed(line);
        if (!formatSeen_) {
            if (text != ProfileTextFormatLine)
                return Fail(number,
                            "первой строкой должна быть строка формата \"" + std::string(ProfileTextFormatLine) + "\"");
            formatSeen_ = true;
            return true;
        }
        const std::size_t equals = text.find('=');
        if (equals == std::string_view::npos) return Fail(number, "нужна запись ИМЯ = ЗНАЧЕНИЕ");
        // The split is at the first '='; a second one lands among the digits and is refused by
        // Finish.
        pending_ = Pending{number, std::string(Trimmed(text.substr(0, equals))), {}};
        // Blanks between digits are dropped, so "12 34" reads as "1234".
        for (char c : text.substr(equals + 1))
            if (!IsBlank(c)) pending_->Digits += c;
        return true;
    }

    bool End(std::size_t lines) {
        // No further line will come to complete the last assignment, so it is checked here, before
        // the length and tail are compared.
        if (!Finish()) return false;
        if (!formatSeen_)
            return Fail(lines == 0 ? 1 : lines, "нет строки формата \"" + std::string(ProfileTextFormatLine) + "\"");
        return CheckLengthAndTail();
    }

    // Moves the list out, so it can be taken once, and only after End has returned true.
    ProfileTextChanges Changes() { return std::move(changes_); }

private:
    struct Pending {
        std::size_t Line;
        std::string Name;
        std::string Digits;
    };

    // A "length" or "tail" line: where it stands and its value, the length
    // or the number of tail bytes.
    struct FileLine {
        std::size_t Line;
        std::uint64_t Value;
    };

    // Returns false so that a caller can report and stop in one statement.
    bool Fail(std::size_t line, std::string reason) {
        error_ = {line, std::move(reason)};
        return false;
    }

    // The entry a name stands for: a name of the list, or "@" and an offset
    // within bytes that no name covers, as long as its value.
    std::optional<TextEntry> EntryNamed(const std::string& name, std::size_t valueBytes) const {
        // Free entries are passed over here because the search below also accepts offsets inside a
        // run, not just its start.
        for (const TextEntry& entry : TextEntries())
            if (!entry.Free && entry.Name == name) return entry;
        if (name.size() != 5 || name[0] != '@') return std::nullopt;
        std::size_t offset = 0;
        for (char c : name.substr(1)) {
            const int digit = HexDigitValue(c);
            if (digit < 0) return std::nullopt;
            offset = offset * 16 + static_cast<std::size_t>(digit);
        }
        for (const TextEntry& entry : TextEntries())
            if (entry.Free && offset >= entry.Offset && offset < entry.Offset + entry.Size)
                return TextEntry{name, offset, std::min(valueBytes, entry.Offset + entry.Size - offset), true};
        return std::nullopt;
    }

    // The length a "length" line gives: a decimal number no larger than
    // any file that can be read.
    bool ReadLength(const Pending& p) {
        std::uint64_t value = 0;
        for (char c : p.Digits) {
            if (c < '0' || c > '9') return Fail(p.Line, "длина файла должна быть десятичным числом");
            // Held at one above the limit, so that a number with very many digits cannot wrap
            // round to a small one that would pass.
            value = std::min<std::uint64_t>(value * 10 + static_cast<std::uint64_t>(c - '0'), InputByteLimit + 1);
        }
        if (p.Digits.empty()) return Fail(p.Line, "длина файла должна быть десятичным числом");
        if (value > InputByteLimit) return Fail(p.Line, "длина файла больше " + InputLimitText());
        length_ = FileLine{p.Line, value};
        return true;
    }

    // A tail is the bytes of a file past the image: it is there exactly when
    // the length says the file is longer, and holds the bytes it says.
    bool CheckLengthAndTail() {
        // A text without a length line stands for a file of 4828 bytes. A length of 5000 calls for
        // a tail of 172 bytes, and one of 100 for none.
        const std::uint64_t length = length_ ? length_->Value : ProfileImageSize;
        const std::uint64_t tailBytes = length > ProfileImageSize ? length - ProfileImageSize : 0;
        if (tail_ && !length_) return Fail(tail_->Line, "у значения tail нет строки length");
        if (tail_ && tailBytes == 0)
            return Fail(tail_->Line, "tail бывает только у файла длиннее " + std::to_string(ProfileImageSize) +
                                         " байт, а length = " + std::to_string(length));
        // Tail bytes can be called for only by a length line, so length_ has a value here.
        if (!tail_ && tailBytes > 0)
            return Fail(length_->Line, "файлу длиной " + std::to_string(length) + " байт нужно значение tail (" +
                                           std::to_string(tailBytes) + " байт после образа)");
        if (tail_ && tail_->Value != tailBytes)
            return Fail(tail_->Line, "по length = " + std::to_string(length) + " значению tail нужно байт: " +
                                         std::to_string(tailBytes) + ", дано: " + std::to_string(tail_->Value));
        return true;
    }

    bool Finish() {
        if (!pending_) return true;
        const Pending p = std::move(*pending_);
        // Cleared before the checks, so that no assignment is handled twice.
        pending_.reset();
        // A name is echoed escaped: it may hold anything, a terminal's control sequences too.
        const std::string name = EscapedText(p.Name);
        // Compares names as written. Different names that reach the same byte, such as @0010 with
        // a long value and @0012, are caught below by assigned_.
        if (std::find(names_.begin(), names_.end(), p.Name) != names_.end())
            return Fail(p.Line, "имя " + name + " указано дважды");
        names_.push_back(p.Name);
        // Taken before the hexadecimal checks, as its value is decimal and may have an odd number
        // of digits.
        if (p.Name == "length") return ReadLength(p);
        for (char c : p.Digits)
            if (HexDigitValue(c) < 0)
                return Fail(p.Line, "значение " + name + " должно состоять из шестнадцатеричных цифр, а в нём \"" +
                                        EscapedText(std::string_view(&c, 1)) + "\"");
        if (p.Digits.size() % 2 != 0) return Fail(p.Line, "в значении " + name + " нечётное число цифр");
        if (p.Name == "tail") {
            // Only the number of bytes is kept, for CheckLengthAndTail; a tail adds nothing to
            // changes_.
            tail_ = FileLine{p.Line, p.Digits.size() / 2};
            return true;
        }
        const std::optional<TextEntry> entry = EntryNamed(p.Name, p.Digits.size() / 2);
        if (!entry) return Fail(p.Line, "неизвестное имя \"" + name + "\"");
        if (p.Digits.size() != 2 * entry->Size)
            return Fail(p.Line, "значению " + name + " нужно цифр: " + std::to_string(2 * entry->Size) +
                                    ", дано: " + std::to_string(p.Digits.size()));
        for (std::size_t i = 0; i < entry->Size; ++i) {
            const std::size_t offset = entry->Offset + i;
            if (assigned_[offset]) return Fail(p.Line, "байт " + OffsetName(offset) + " задан дважды");
            assigned_[offset] = true;
            // The digits '1' and '2' become 0x12. Changes stand in the order of the text, and
            // those recorded before an error are not handed out, as ReadProfileText then returns
            // no value.
            changes_.Bytes.emplace_back(offset, static_cast<std::uint8_t>(HexDigitValue(p.Digits[2 * i]) << 4 |
                                                                          HexDigitValue(p.Digits[2 * i + 1])));
        }
        return true;
    }

    ProfileTextError& error_;
    std::vector<bool> assigned_;
    std::vector<std::string> names_;
    std::optional<Pending> pending_;
    std::optional<FileLine> length_, tail_;
    bool formatSeen_ = false;
    ProfileTextChanges changes_;
};

}  // namespace

// The values come from `image`; `fileBytes` supplies just the length and the tail. `blockComment`
// may be empty, and what it returns must be a single line, or the rest would be read as text of
// its own.
std::string WriteProfileText(const ProfileImage& image, std::string_view fileBytes,
                             const std::function<std::string(BlockKind)>& blockComment) {
    std::string out = std::string(ProfileTextFormatLine) + '\n';
    // Left out for a file of the image's length, which is what the reader assumes without it.
    if (fileBytes.size() != ProfileImageSize) out += "length = " + std::to_string(fileBytes.size()) + '\n';
    for (const TextEntry& entry : TextEntries()) {
        std::string comment;
        // An entry does not record its block, so the block is found again by the offset of its
        // main part.
        for (const BlockCatalogueRow& row : BlockCatalogue)
            if (row.MainOffset == entry.Offset && !entry.Free && blockComment) comment = blockComment(row.Kind);
        AppendValue(out, entry.Name, image.data() + entry.Offset, entry.Size, comment);
    }
    if (fileBytes.size() > ProfileImageSize) {
        const std::string_view tail = fileBytes.substr(ProfileImageSize);
        AppendValue(out, "tail", reinterpret_cast<const std::uint8_t*>(tail.data()), tail.size(), {});
    }
    return out;
}

// On failure the result is empty and `error` holds the line, counted from 1, and the reason.
std::optional<ProfileTextChanges> ReadProfileText(std::string_view text, ProfileTextError& error) {
    // A text saved by an editor that marks its encoding.
    if (text.substr(0, ByteOrderMark.size()) == ByteOrderMark) text.remove_prefix(ByteOrderMark.size());
    TextReader reader(error);
    std::size_t number = 0;
    for (std::size_t start = 0; start < text.size();) {
        // A last line without a line break ends at the end of the text; a final line break adds no
        // empty line.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (!reader.Line(++number, text.substr(start, end - start))) return std::nullopt;
        start = end + 1;
    }
    if (!reader.End(number)) return std::nullopt;
    return reader.Changes();
}

}  // namespace tembrel
