// One ini file, read once and kept as its bytes with a compact index of its
// lines, with the behaviour of the Windows private-profile functions: a line
// ends at CRLF, LF or a bare CR; section and key names compared without
// regard to case; a line without "=" is no key; blanks around names and
// values dropped; one matching pair of quotes stripped from a value. Edits
// touch only the lines they concern; every other line is written back byte
// for byte, and new lines end as the file's first line does.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/files/ByteBuffer.h"
#include "core/ini/TextEncoding.h"

namespace tembrel {

class IniDocument {
public:
    using KeyValue = std::pair<std::string_view, std::string_view>;

    // Reads the file. A missing file gives an empty Windows-1251 document;
    // a file that exists but cannot be read throws DataFileError.
    static IniDocument Load(const std::string& path);
    // Takes the bytes of a file; `path` names the document in errors and is where Save writes it.
    // Throws DataFileError for a file of 4 GiB or more.
    static IniDocument Parse(ByteBuffer bytes, std::string path = {});
    static IniDocument Parse(std::string_view bytes, std::string path = {}) {
        return Parse(ByteBuffer(bytes.data(), bytes.size()), std::move(path));
    }

    IniDocument(IniDocument&&) = default;
    IniDocument& operator=(IniDocument&&) = default;
    IniDocument(const IniDocument&) = delete;
    IniDocument& operator=(const IniDocument&) = delete;

    const std::string& FilePath() const { return path_; }

    // The name of every section header, in file order, as UTF-8.
    std::vector<std::string> SectionNames() const;
    bool HasSection(std::string_view section) const;

    // The value of the key in the first section of that name, as UTF-8;
    // nothing when the section or the key is missing.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;

    // Sets keys of a section: a key that exists gets its new value in place,
    // a missing key is added after the last line of its section, a missing
    // section is added at the end of the file. New lines end as the file's
    // first line does, in CRLF when no line has an end yet.
    // Throws DataFileError, changing nothing, when a name or value cannot be
    // stored: a line break, a character the file's encoding lacks, an empty
    // name, "=" in a key name.
    void WriteValues(std::string_view section, const std::vector<KeyValue>& values);
    void WriteValue(std::string_view section, std::string_view key, std::string_view value) {
        WriteValues(section, {{key, value}});
    }

    // Removes every section of that name with all its lines (up to the next
    // section header). Returns whether there was one.
    bool DeleteSection(std::string_view section);

    // The whole file as it is to be written, byte order mark included.
    std::string Serialize() const { return std::string(Bytes()); }
    // The same without a copy, valid until the document changes.
    std::string_view Bytes() const { return {bytes_.data(), bytes_.size()}; }
    // Replaces the file atomically with Serialize().
    void Save() const;

private:
    struct Replacement {
        std::size_t From, To;  // byte range of bytes_ that gives way
        std::string Text;
    };

    IniDocument() = default;
    // Takes the encoding and where the text starts from the file's first bytes.
    void SetEncoding(std::string_view fileStart);
    // Indexes the lines, unless they are indexed already.
    void Index() const;
    std::size_t LineCount() const { return lineStarts_.size() - 1; }
    std::string_view LineText(std::size_t line) const;  // without its line end
    bool LineHasEnd(std::size_t line) const;
    std::size_t SectionEnd(std::size_t section) const;  // one past its last line
    bool SectionIsNamed(std::size_t section, const std::string& foldedName) const;
    // The index in sections_ of the first section of that name, or nothing.
    std::optional<std::size_t> FindSection(const std::string& foldedName) const;
    std::optional<std::size_t> FindKeyLine(std::size_t section, const std::string& foldedKey) const;
    // The value of a key line as UTF-8: after "=", blanks and one pair of quotes dropped.
    std::string KeyValueOf(std::string_view keyLine) const;
    void Rebuild(std::vector<Replacement> replacements);
    std::string EncodeForFile(std::string_view utf8, std::string_view what) const;
    [[noreturn]] void Refuse(const std::string& reason) const;

    std::string path_;
    TextEncoding encoding_ = TextEncoding::Windows1251;
    std::size_t textStart_ = 0;  // after the byte order mark, when there is one
    ByteBuffer bytes_;                       // the whole file, byte order mark included
    // The index of the lines, made when first needed after the bytes change:
    // a document that is changed and saved is not indexed again.
    mutable bool indexed_ = false;
    mutable std::vector<std::uint32_t> lineStarts_;  // where each line starts, then the end of the file
    mutable std::vector<std::uint32_t> sections_;    // the line of each section header, in file order
    mutable std::string_view newLine_ = "\r\n";  // the line end of lines the document adds
};

}  // namespace tembrel
