// One ini file, read once and kept line by line, with the behaviour of the
// Windows private-profile functions: section and key names compared without
// regard to case, blanks around names and values dropped, one matching pair
// of quotes stripped from a value. Edits touch only the lines they concern;
// every other line is written back byte for byte.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "presets/TextEncoding.h"

namespace tembrel {

class IniDocument {
public:
    using KeyValue = std::pair<std::string_view, std::string_view>;

    // Reads the file. A missing file gives an empty Windows-1251 document;
    // a file that exists but cannot be read throws DataFileError.
    static IniDocument Load(const std::string& path);
    // Takes the bytes of a file; `fileName` names the document in errors.
    static IniDocument Parse(std::string bytes, std::string fileName = {});

    IniDocument(IniDocument&&) = default;
    IniDocument& operator=(IniDocument&&) = default;
    IniDocument(const IniDocument&) = delete;
    IniDocument& operator=(const IniDocument&) = delete;

    const std::string& FileName() const { return fileName_; }

    // The name of every section header, in file order, as UTF-8.
    std::vector<std::string> SectionNames() const;
    bool HasSection(std::string_view section) const;

    // The value of the key in the first section of that name, as UTF-8;
    // nothing when the section or the key is missing.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;

    // Sets keys of a section: a key that exists gets its new value in place,
    // a missing key is added after the last line of its section, a missing
    // section is added at the end of the file. New lines end in CRLF.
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
    std::string Serialize() const;
    // Replaces the file atomically with Serialize().
    void Save() const;

private:
    enum class LineKind { Other, Section, Key };
    struct Line {
        std::string_view Text;    // without its line end
        std::string_view Ending;  // "\r\n", "\n" or "" for a last line without one
        LineKind Kind = LineKind::Other;
        std::string FoldedName;             // section or key name, case-folded UTF-8
        std::size_t ValueStart = std::string_view::npos;  // key lines: just after "="
    };
    struct SectionRange {
        std::size_t Header;  // line index of "[name]"
        std::size_t End;     // one past its last line
    };

    IniDocument() = default;
    Line ClassifyLine(std::string_view text, std::string_view ending) const;
    void Reindex();
    const SectionRange* FindSection(const std::string& foldedName) const;
    std::string EncodeForFile(std::string_view utf8, std::string_view what) const;
    std::string_view Keep(std::string text);
    [[noreturn]] void Refuse(const std::string& reason) const;

    std::string fileName_;
    TextEncoding encoding_ = TextEncoding::Windows1251;
    bool byteOrderMark_ = false;
    // The lines point into these buffers, which never move.
    std::unique_ptr<std::string> source_;
    std::vector<std::unique_ptr<std::string>> written_;
    std::vector<Line> lines_;
    std::vector<SectionRange> sections_;
    std::unordered_map<std::string, std::size_t> firstSection_;  // folded name -> index in sections_
};

}  // namespace tembrel
