/*
 * Holds an ini file as a list of lines that can be queried, edited and written back with untouched
 * lines byte for byte the same. Lines are views into text the document owns: the loaded bytes in
 * source_, and new lines in written_. Parse splits and classifies the lines, and Reindex derives
 * the section ranges that all lookups use, so it must run after every change to the number of
 * lines. Names are compared in folded form. Edits stay in memory until Save.
 */
#include "presets/IniDocument.h"

#include <cstring>

#include "presets/DataFileError.h"
#include "presets/FileAccess.h"

namespace tembrel {

namespace {

constexpr std::string_view Blanks = " \t\r\v\f";
constexpr std::string_view NewLine = "\r\n";

std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

// The name between "[" and the last "]" of a trimmed header line; the whole
// rest of the line when there is no "]".
std::string_view SectionNameOf(std::string_view trimmedHeader) {
    // The last bracket counts, so "[a]b]" names the section "a]b".
    std::string_view inner = trimmedHeader.substr(1);
    const std::size_t close = inner.rfind(']');
    if (close != std::string_view::npos) inner = inner.substr(0, close);
    return Trim(inner);
}

std::string_view StripQuotes(std::string_view value) {
    // Takes off one matching pair only. The size check keeps a lone quote, which is both first and
    // last character, from being cut.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

IniDocument IniDocument::Load(const std::string& path) {
    std::optional<std::string> bytes = ReadFileIfExists(path);
    // A missing file gives an empty document that still knows its path, so Save can create it.
    return Parse(bytes ? std::move(*bytes) : std::string(), path);
}

IniDocument IniDocument::Parse(std::string bytes, std::string fileName) {
    IniDocument document;
    document.fileName_ = std::move(fileName);
    // Kept on the heap so that the text stays at its address when the document is moved; the
    // lines' views would otherwise dangle for a short string stored inside the object.
    document.source_ = std::make_unique<std::string>(std::move(bytes));
    std::string_view rest = *document.source_;
    if (rest.substr(0, Utf8ByteOrderMark.size()) == Utf8ByteOrderMark) {
        document.byteOrderMark_ = true;
        document.encoding_ = TextEncoding::Utf8;
        rest.remove_prefix(Utf8ByteOrderMark.size());
    }
    while (!rest.empty()) {
        const char* newline = static_cast<const char*>(std::memchr(rest.data(), '\n', rest.size()));
        std::size_t textLength = newline ? static_cast<std::size_t>(newline - rest.data()) : rest.size();
        std::size_t lineLength = newline ? textLength + 1 : textLength;
        // For "a=1\r\n" the text is 3 characters and the ending 2. The ending is stored per line,
        // so mixed styles survive saving, and a last line without a break has an empty one.
        if (newline && textLength > 0 && rest[textLength - 1] == '\r') --textLength;
        document.lines_.push_back(
            document.ClassifyLine(rest.substr(0, textLength), rest.substr(textLength, lineLength - textLength)));
        rest.remove_prefix(lineLength);
    }
    document.Reindex();
    return document;
}

IniDocument::Line IniDocument::ClassifyLine(std::string_view text, std::string_view ending) const {
    Line line{text, ending, LineKind::Other, {}};
    const std::string_view trimmed = Trim(text);
    if (trimmed.empty() || trimmed.front() == ';') return line;
    if (trimmed.front() == '[') {
        line.Kind = LineKind::Section;
        // Decoded before folding, so that names in the file can be compared with the callers'
        // folded names whatever the file's encoding.
        line.FoldedName = FoldCase(DecodeText(SectionNameOf(trimmed), encoding_));
        return line;
    }
    // A line without "=" is a key without a value, as Windows reads it.
    line.Kind = LineKind::Key;
    // Searched in the untrimmed text, because ValueStart is an offset into Text. Only the first
    // "=" separates; later ones belong to the value.
    const std::size_t equals = text.find('=');
    line.FoldedName = FoldCase(DecodeText(Trim(text.substr(0, equals)), encoding_));
    if (equals != std::string_view::npos) line.ValueStart = equals + 1;
    return line;
}

void IniDocument::Reindex() {
    sections_.clear();
    firstSection_.clear();
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].Kind != LineKind::Section) continue;
        if (!sections_.empty()) sections_.back().End = i;
        // emplace keeps an existing entry, so of several sections with one name the first is the
        // one found.
        firstSection_.emplace(lines_[i].FoldedName, sections_.size());
        sections_.push_back({i, lines_.size()});
    }
}

// Expects a name already folded. The pointer leads into sections_ and is invalid after the next
// Reindex.
const IniDocument::SectionRange* IniDocument::FindSection(const std::string& foldedName) const {
    const auto found = firstSection_.find(foldedName);
    return found == firstSection_.end() ? nullptr : &sections_[found->second];
}

std::vector<std::string> IniDocument::SectionNames() const {
    std::vector<std::string> names;
    names.reserve(sections_.size());
    // Read from the header lines, since the folded names have lost their spelling. Repeated
    // sections are listed each time.
    for (const SectionRange& section : sections_)
        names.push_back(DecodeText(SectionNameOf(Trim(lines_[section.Header].Text)), encoding_));
    return names;
}

bool IniDocument::HasSection(std::string_view section) const {
    return FindSection(FoldCase(Trim(section))) != nullptr;
}

std::optional<std::string> IniDocument::Value(std::string_view section, std::string_view key) const {
    const SectionRange* range = FindSection(FoldCase(Trim(section)));
    if (!range) return std::nullopt;
    const std::string foldedKey = FoldCase(Trim(key));
    for (std::size_t i = range->Header + 1; i < range->End; ++i) {
        const Line& line = lines_[i];
        if (line.Kind != LineKind::Key || line.FoldedName != foldedKey) continue;
        // A key without "=" exists and has an empty value, unlike a missing key, which gives
        // nullopt.
        if (line.ValueStart == std::string_view::npos) return std::string();
        // Trimmed before the quotes come off, so blanks inside quotes are kept.
        return DecodeText(StripQuotes(Trim(line.Text.substr(line.ValueStart))), encoding_);
    }
    return std::nullopt;
}

void IniDocument::Refuse(const std::string& reason) const { throw DataFileError::WriteFailed(fileName_, reason); }

std::string IniDocument::EncodeForFile(std::string_view utf8, std::string_view what) const {
    // Written as it is, a line break would split the entry, and the rest would be read back as a
    // line of its own.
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

std::string_view IniDocument::Keep(std::string text) {
    // Each text has its own allocation, so growth of written_ leaves earlier views valid. Replaced
    // texts are not freed while the document lives.
    written_.push_back(std::make_unique<std::string>(std::move(text)));
    return *written_.back();
}

void IniDocument::WriteValues(std::string_view section, const std::vector<KeyValue>& values) {
    // Everything is checked and encoded before the first line changes.
    const std::string_view sectionName = Trim(section);
    if (sectionName.empty()) Refuse("пустое имя раздела");
    const std::string sectionText = EncodeForFile(sectionName, "имя раздела \"" + std::string(sectionName) + "\"");
    struct Entry {
        std::string FoldedKey;
        std::string Key;    // encoded
        std::string Value;  // encoded
    };
    std::vector<Entry> entries;
    for (const auto& [key, value] : values) {
        const std::string_view keyName = Trim(key);
        const std::string where = "раздела \"" + std::string(sectionName) + "\"";
        // Such a name would not be read back as the same key: "[" starts a header, ";" a comment,
        // and "=" would end the name early.
        if (keyName.empty() || keyName.front() == '[' || keyName.front() == ';' ||
            keyName.find('=') != std::string_view::npos)
            Refuse("недопустимое имя ключа \"" + std::string(keyName) + "\" " + where);
        const std::string what = "значение ключа \"" + std::string(keyName) + "\" " + where;
        entries.push_back({FoldCase(keyName), EncodeForFile(keyName, what), EncodeForFile(value, what)});
    }

    auto insertLine = [&](std::size_t at, std::string text, LineKind kind, std::string foldedName) {
        // Without this the new line would be joined to a last line that has no line break.
        if (at > 0 && lines_[at - 1].Ending.empty()) lines_[at - 1].Ending = NewLine;
        Line line{Keep(std::move(text)), NewLine, kind, std::move(foldedName)};
        // The key was checked to hold no "=", so the first one is the separator.
        if (kind == LineKind::Key) line.ValueStart = line.Text.find('=') + 1;
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
    };

    const std::string foldedSection = FoldCase(sectionName);
    const SectionRange* found = FindSection(foldedSection);
    std::size_t header = lines_.size();
    std::size_t end = lines_.size();
    // Copied out because the insertions below make the indexed ranges out of date; `header` and
    // `end` are kept correct by hand until Reindex.
    if (found) {
        header = found->Header;
        end = found->End;
    } else {
        insertLine(header, "[" + sectionText + "]", LineKind::Section, foldedSection);
        end = header + 1;
    }
    for (Entry& entry : entries) {
        bool replaced = false;
        // Only the first line with the key is changed, the same one that Value reads. A key given
        // twice in `values` finds the line written for its first entry, so the last value stands.
        for (std::size_t i = header + 1; i < end && !replaced; ++i) {
            Line& line = lines_[i];
            if (line.Kind != LineKind::Key || line.FoldedName != entry.FoldedKey) continue;
            // The key keeps its spelling in the file; only the value changes.
            const std::string_view key = Trim(line.Text.substr(0, line.ValueStart == std::string_view::npos
                                                                        ? line.Text.size()
                                                                        : line.ValueStart - 1));
            // "Name = 5" set to 7 becomes "Name=7", with ValueStart 5. `key` still points into the
            // old text, which remains owned by the document.
            line.Text = Keep(std::string(key) + "=" + entry.Value);
            line.ValueStart = key.size() + 1;
            replaced = true;
        }
        if (replaced) continue;
        // Steps back over blank lines, so that the new key joins the section's entries and the gap
        // before the next header stays. With the header at 0, a key at 1, a blank at 2 and the
        // next header at 3, it goes in at 2.
        std::size_t at = end;
        while (at > header + 1 && Trim(lines_[at - 1].Text).empty()) --at;
        insertLine(at, entry.Key + "=" + entry.Value, LineKind::Key, std::move(entry.FoldedKey));
        // The section has grown by a line, and the next entry must search and insert within the
        // new range.
        ++end;
    }
    Reindex();
}

bool IniDocument::DeleteSection(std::string_view section) {
    const std::string folded = FoldCase(Trim(section));
    bool removed = false;
    // Removes every section of that name, from the back: erasing moves only later lines, so the
    // ranges still to be visited remain correct without reindexing.
    for (auto range = sections_.rbegin(); range != sections_.rend(); ++range) {
        if (lines_[range->Header].FoldedName != folded) continue;
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(range->Header),
                     lines_.begin() + static_cast<std::ptrdiff_t>(range->End));
        removed = true;
    }
    if (removed) Reindex();
    return removed;
}

std::string IniDocument::Serialize() const {
    std::size_t size = byteOrderMark_ ? Utf8ByteOrderMark.size() : 0;
    // Added up first so that the text is built in one allocation.
    for (const Line& line : lines_) size += line.Text.size() + line.Ending.size();
    std::string bytes;
    bytes.reserve(size);
    if (byteOrderMark_) bytes.append(Utf8ByteOrderMark);
    for (const Line& line : lines_) {
        bytes.append(line.Text);
        bytes.append(line.Ending);
    }
    return bytes;
}

// The file's folder must already exist, as the temporary file is created in it.
void IniDocument::Save() const { ReplaceFileContents(fileName_, Serialize()); }

}  // namespace tembrel
