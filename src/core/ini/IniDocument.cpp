/*
 * Keeps an INI file as its raw bytes and edits those bytes in place, so that lines nobody changes
 * stay as they were. Reads and edits first call Index, which records where lines start and which
 * of them are section headers; lookups then work on views into the bytes. WriteValues and
 * DeleteSection describe their edits as byte ranges and hand them to Rebuild, which applies them
 * and marks the index as stale. The file itself changes only in Save.
 */
#include "core/ini/IniDocument.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "core/files/DataFileError.h"
#include "core/files/FileAccess.h"
#include "core/ini/IniSyntax.h"

namespace tembrel {

using namespace ini;

namespace {

// Line starts are 32-bit offsets.
constexpr std::size_t MaxFileBytes = std::numeric_limits<std::uint32_t>::max();

constexpr const char* FileTooLarge = "файл слишком велик";

// Without a byte order mark the text counts as Windows-1251, and so does an empty file; substr
// shortens itself for a file smaller than the mark.
TextEncoding EncodingOf(std::string_view fileStart) {
    return fileStart.substr(0, Utf8ByteOrderMark.size()) == Utf8ByteOrderMark ? TextEncoding::Utf8
                                                                               : TextEncoding::Windows1251;
}

// The line end that a line break stands for, as one of the three kept for
// lines the document adds.
std::string_view LineEndNamed(std::string_view ending) { return ending == "\n" ? "\n" : ending == "\r" ? "\r" : "\r\n"; }

}  // namespace

IniDocument IniDocument::Load(const std::string& path) {
    // A file that does not exist gives an empty document with the path kept.
    std::optional<ByteBuffer> bytes = ReadFileBuffer(path, MaxFileBytes - 1);
    return Parse(bytes ? std::move(*bytes) : ByteBuffer(), path);
}

IniDocument IniDocument::Parse(ByteBuffer bytes, std::string path) {
    // The size itself is stored as the last line start, so it too must fit in 32 bits.
    if (bytes.size() >= MaxFileBytes) throw DataFileError::ReadFailed(path, FileTooLarge);
    IniDocument document;
    document.path_ = std::move(path);
    document.bytes_ = std::move(bytes);
    document.SetEncoding(document.Bytes());
    return document;
}

void IniDocument::SetEncoding(std::string_view fileStart) {
    encoding_ = EncodingOf(fileStart);
    // Lines are counted from after the mark; otherwise it would be part of the first line's text,
    // and text added to a file without lines would go before it.
    textStart_ = encoding_ == TextEncoding::Utf8 ? Utf8ByteOrderMark.size() : 0;
}

// Records line starts as byte offsets and sections as line numbers. "[A]\nk=1\n" gives line starts
// 0, 4 and 8 and the one section 0. It runs again only after Rebuild has cleared indexed_.
void IniDocument::Index() const {
    if (indexed_) return;
    lineStarts_.clear();
    sections_.clear();
    newLine_ = "\r\n";
    const std::string_view bytes = Bytes();
    const LineBreaks breaks(bytes);
    bool newLineSeen = false;
    for (std::size_t at = textStart_; at < bytes.size();) {
        const std::size_t next = breaks.NextLineStart(at);
        // The first line break in the file decides the one used for added lines; a file without
        // any keeps "\r\n".
        if (!newLineSeen && next != std::string_view::npos) {
            const std::size_t textEnd = breaks.BreakFrom(at);
            newLine_ = LineEndNamed(bytes.substr(textEnd, next - textEnd));
            newLineSeen = true;
        }
        if (IsSectionHeader(bytes.substr(at, (next == std::string_view::npos ? bytes.size() : next) - at)))
            sections_.push_back(static_cast<std::uint32_t>(lineStarts_.size()));
        lineStarts_.push_back(static_cast<std::uint32_t>(at));
        at = next == std::string_view::npos ? bytes.size() : next;
    }
    // One entry past the last line, so that the end of every line, the last included, is the next
    // entry.
    lineStarts_.push_back(static_cast<std::uint32_t>(bytes.size()));
    indexed_ = true;
}

// The view points into bytes_ and is valid only until the bytes change.
std::string_view IniDocument::LineText(std::size_t line) const {
    std::string_view text(bytes_.data() + lineStarts_[line], lineStarts_[line + 1] - lineStarts_[line]);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// Each indexed line holds at least one byte, so the byte before the next start belongs to this
// line. Only the last line can lack an end.
bool IniDocument::LineHasEnd(std::size_t line) const {
    const char last = bytes_.data()[lineStarts_[line + 1] - 1];
    return last == '\n' || last == '\r';
}

// The line after the section's last one: the next header, or the line count for the last section.
std::size_t IniDocument::SectionEnd(std::size_t section) const {
    return section + 1 < sections_.size() ? sections_[section + 1] : LineCount();
}

bool IniDocument::SectionIsNamed(std::size_t section, const std::string& foldedName) const {
    return NameIs(SectionNameOf(Trim(LineText(sections_[section]))), foldedName, encoding_);
}

// Of several sections with the same name the first is found, for reading as for writing. The name
// must already be folded and trimmed.
std::optional<std::size_t> IniDocument::FindSection(const std::string& foldedName) const {
    for (std::size_t section = 0; section < sections_.size(); ++section)
        if (SectionIsNamed(section, foldedName)) return section;
    return std::nullopt;
}

// Searches from the line after the header; of a key that stands twice in the section, the first
// line counts.
std::optional<std::size_t> IniDocument::FindKeyLine(std::size_t section, const std::string& foldedKey) const {
    for (std::size_t line = sections_[section] + 1, end = SectionEnd(section); line < end; ++line) {
        const std::optional<std::string_view> name = KeyNameOf(LineText(line));
        if (name && NameIs(*name, foldedKey, encoding_)) return line;
    }
    return std::nullopt;
}

std::vector<std::string> IniDocument::SectionNames() const {
    Index();
    std::vector<std::string> names;
    names.reserve(sections_.size());
    for (const std::uint32_t header : sections_)
        names.push_back(DecodeText(SectionNameOf(Trim(LineText(header))), encoding_));
    return names;
}

bool IniDocument::HasSection(std::string_view section) const {
    Index();
    return FindSection(FoldCase(Trim(section))).has_value();
}

std::optional<std::string> IniDocument::Value(std::string_view section, std::string_view key) const {
    Index();
    const std::optional<std::size_t> found = FindSection(FoldCase(Trim(section)));
    if (!found) return std::nullopt;
    const std::optional<std::size_t> line = FindKeyLine(*found, FoldCase(Trim(key)));
    if (!line) return std::nullopt;
    return KeyValueOf(LineText(*line));
}

// Only the first '=' divides the line: of "a=b=c" the value is "b=c".
std::string IniDocument::KeyValueOf(std::string_view keyLine) const {
    return DecodeText(StripQuotes(Trim(keyLine.substr(keyLine.find('=') + 1))), encoding_);
}

void IniDocument::Refuse(const std::string& reason) const { throw DataFileError::WriteFailed(path_, reason); }

std::string IniDocument::EncodeForFile(std::string_view utf8, std::string_view what) const {
    // A line break inside the text would split it into further lines of the file.
    if (HasLineBreak(utf8)) Refuse(std::string(what) + " содержит перевод строки, а в файле он невозможен");
    std::string encoded;
    char32_t bad = 0;
    if (!EncodeText(utf8, encoding_, encoded, bad)) {
        if (bad == NotUtf8) Refuse(std::string(what) + " содержит неверные символы");
        Refuse(std::string(what) + " содержит символ «" + Utf8Character(bad) +
               "», которого нет в кодировке файла (Windows-1251)");
    }
    return encoded;
}

// Changes the keys that the section has, adds those it lacks, and adds the section itself when it
// is missing. With no values, a missing section still gets its header.
void IniDocument::WriteValues(std::string_view section, const std::vector<KeyValue>& values) {
    Index();
    // Everything is checked and encoded before the first byte changes.
    const std::string_view sectionName = Trim(section);
    if (sectionName.empty()) Refuse("пустое имя раздела");
    const std::string sectionText = EncodeForFile(sectionName, "имя раздела \"" + std::string(sectionName) + "\"");
    struct Entry {
        std::string FoldedKey;
        std::string Key;    // encoded
        std::string Value;  // encoded; of a key given twice, the last value
    };
    std::vector<Entry> entries;
    for (const auto& [key, value] : values) {
        const std::string_view keyName = Trim(key);
        const std::string where = "раздела \"" + std::string(sectionName) + "\"";
        // Such a name would not read back as the same key; an '=' inside it, for one, would end
        // the key early.
        if (keyName.empty() || keyName.front() == '[' || keyName.front() == ';' ||
            keyName.find('=') != std::string_view::npos)
            Refuse("недопустимое имя ключа \"" + std::string(keyName) + "\" " + where);
        const std::string what = "значение ключа \"" + std::string(keyName) + "\" " + where;
        Entry entry{FoldCase(keyName), EncodeForFile(keyName, what), EncodeForFile(value, what)};
        // "Key" with 1 and then "KEY" with 2 become one entry, spelled "Key" with the value 2. Two
        // entries would replace the same line twice or add it twice.
        const auto same = std::find_if(entries.begin(), entries.end(),
                                       [&](const Entry& e) { return e.FoldedKey == entry.FoldedKey; });
        if (same != entries.end())
            same->Value = std::move(entry.Value);
        else
            entries.push_back(std::move(entry));
    }

    std::vector<Replacement> replacements;
    std::string added;  // the lines of keys the section lacks
    const std::optional<std::size_t> found = FindSection(FoldCase(sectionName));
    if (!found) added.append("[").append(sectionText).append("]").append(newLine_);
    for (const Entry& entry : entries) {
        const std::optional<std::size_t> line = found ? FindKeyLine(*found, entry.FoldedKey) : std::nullopt;
        if (!line) {
            added.append(entry.Key).append("=").append(entry.Value).append(newLine_);
            continue;
        }
        // The key keeps its spelling in the file; only the value changes.
        const std::string_view text = LineText(*line);
        const std::string_view key = Trim(text.substr(0, text.find('=')));
        const std::size_t start = lineStarts_[*line];
        // The range leaves out the line break, so the line keeps its own. "Key = old" becomes
        // "Key=new": the spaces around '=' go. The key is copied because its view points into the
        // bytes that Rebuild moves.
        replacements.push_back({start, start + text.size(), std::string(key) + "=" + entry.Value});
    }
    if (!added.empty()) {
        // After the section's last line that is not blank, or at the end of the file.
        std::size_t at = LineCount();
        if (found) {
            at = SectionEnd(*found);
            while (at > sections_[*found] + 1 && Trim(LineText(at - 1)).empty()) --at;
        }
        // When the file ends in "x=1" without a line break, the added text must begin with one, or
        // it would run on in that line.
        if (at > 0 && !LineHasEnd(at - 1)) added.insert(0, newLine_);
        replacements.push_back({lineStarts_[at], lineStarts_[at], std::move(added)});
    }
    Rebuild(std::move(replacements));
}

// Removes every section of that name, not just the first, each from its header up to the next
// header or the end of the file. False when there is none.
bool IniDocument::DeleteSection(std::string_view section) {
    Index();
    const std::string folded = FoldCase(Trim(section));
    std::vector<Replacement> removals;
    for (std::size_t i = 0; i < sections_.size(); ++i)
        if (SectionIsNamed(i, folded)) removals.push_back({lineStarts_[sections_[i]], lineStarts_[SectionEnd(i)], {}});
    if (removals.empty()) return false;
    Rebuild(std::move(removals));
    return true;
}

// The ranges must not overlap and must come from the current index. The size is checked before any
// byte moves, so a refusal leaves the document unchanged.
void IniDocument::Rebuild(std::vector<Replacement> replacements) {
    // In place, from the back, so that each replacement moves only what
    // follows it and the places of those before it stay as they were.
    std::sort(replacements.begin(), replacements.end(),
              [](const Replacement& a, const Replacement& b) { return a.From > b.From; });
    // The largest size on the way can exceed the final one: 100 bytes that first gain 20 at the
    // back and then lose 30 further up reach 120 and end at 90.
    std::size_t size = bytes_.size(), largest = size;
    for (const Replacement& r : replacements) {
        size = size - (r.To - r.From) + r.Text.size();
        largest = std::max(largest, size);
    }
    if (largest >= MaxFileBytes) Refuse("файл стал бы слишком велик");
    std::size_t current = bytes_.size();
    bytes_.Resize(largest);
    // With 20 bytes, replacing 5 to 8 by five characters moves the 12 bytes from 8 on to 10 and
    // makes the current size 22.
    for (const Replacement& r : replacements) {
        // A value of the same length moves nothing after it.
        if (r.Text.size() != r.To - r.From)
            std::memmove(bytes_.data() + r.From + r.Text.size(), bytes_.data() + r.To, current - r.To);
        if (!r.Text.empty()) std::memcpy(bytes_.data() + r.From, r.Text.data(), r.Text.size());
        current = current - (r.To - r.From) + r.Text.size();
    }
    bytes_.Resize(current);
    // The recorded line starts no longer fit the bytes; the next read or edit builds them anew.
    indexed_ = false;
}

void IniDocument::Save() const { ReplaceFileContents(path_, Bytes()); }

}  // namespace tembrel
