#include "core/presets/PresetFileReader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <utility>
#include <vector>

#include "core/files/FileAccess.h"
#include "core/ini/IniSyntax.h"
#include "core/presets/HexText.h"

namespace tembrel {

using Part = PresetList::Part;

namespace {

constexpr bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }
constexpr bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
constexpr bool IsHexPart(Part part) { return part == Part::Data || part == Part::Unknown; }

bool IsUpperHexPairs(std::string_view text) {
    return text.size() % 2 == 0 && std::all_of(text.begin(), text.end(),
                                               [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); });
}

// The keys a preset reads, in lower case, in the order of Part from Caption on.
constexpr std::string_view KeyNames[] = {"caption", "note", "data", "unknown"};

// The part a key name stands for, without regard to case; Part::Id for any
// other name. The names are letters, so setting bit 5 of a byte turns
// exactly the two cases of each of their letters into the lower one.
Part KeyPart(std::string_view name) {
    if (name.empty()) return Part::Id;
    for (std::size_t k = 0; k < std::size(KeyNames); ++k) {
        const std::string_view key = KeyNames[k];
        if (key.size() != name.size() || key[0] != (name[0] | 0x20)) continue;
        for (std::size_t i = 1; i < key.size(); ++i)
            if (key[i] != (name[i] | 0x20)) return Part::Id;
        return static_cast<Part>(k + 1);
    }
    return Part::Id;
}

std::uint64_t HashBytes(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

}  // namespace

// Reads lines from a window of the file's bytes and writes the presets' texts
// to an output buffer of their own, the hexadecimal ones as the bytes they
// stand for.
class PresetFileReader {
public:
    explicit PresetFileReader(PresetFileKind kind)
        : withUnknown_(kind.WithUnknown), flags_(kind.System ? PresetList::SystemFlag : 0) {}

    // Reads the complete lines of [window, window + size) into `output`,
    // which must have room for `size` more bytes; with `last`, the window
    // ends the file and its last line is complete too. Returns how many
    // bytes were read; the rest begins a line that goes on in the next window.
    std::size_t ReadWindow(const char* window, std::size_t size, bool last, char* output) {
        base_ = window;
        size_ = size;
        last_ = last;
        outBase_ = output;
        std::size_t at = 0;
        if (atFileStart_) {
            if (!last && size < Utf8ByteOrderMark.size()) return 0;
            atFileStart_ = false;
            if (std::string_view(base_, size_).substr(0, Utf8ByteOrderMark.size()) == Utf8ByteOrderMark) {
                at = Utf8ByteOrderMark.size();
                flags_ |= PresetList::Utf8Flag;
            }
        }
        while (at < size_) {
            const std::size_t lineBreak = ReadLine(at);
            if (lineBreak == Unfinished) break;
            at = NextLineStart(lineBreak);
        }
        return at;
    }

    std::size_t Written() const { return out_; }

    // The list, its texts in `output` (`Written` bytes long) from now on.
    PresetList Finish(ByteBuffer output) && {
        outBase_ = output.data();
        ShareValuesOfRepeatedNames();
        output.Resize(out_);
        slots_.shrink_to_fit();
        PresetList list;
        list.slots_ = std::move(slots_);
        list.pool_ = std::move(output);
        return list;
    }

private:
    // A line that may go on beyond the window.
    static constexpr std::size_t Unfinished = SIZE_MAX;

    // Reads the line that starts at `at`; returns where its line break is,
    // or Unfinished, having changed nothing.
    std::size_t ReadLine(std::size_t at) {
        while (at < size_ && IsBlank(base_[at])) ++at;
        if (at == size_) return Ended(at);
        if (IsLineEnd(base_[at])) return at;
        if (base_[at] == ';') return Ended(BreakFrom(at));
        if (base_[at] == '[') {
            const std::size_t end = BreakFrom(at);
            if (Ended(end) == Unfinished) return Unfinished;
            StartSection(ini::SectionNameOf(ini::Trim(std::string_view(base_ + at, end - at))));
            return end;
        }
        std::size_t equals = at;
        while (equals < size_ && base_[equals] != '=' && !IsLineEnd(base_[equals])) ++equals;
        if (equals == size_ || base_[equals] != '=') return Ended(equals);  // no key
        const Part part = KeyPart(ini::Trim(std::string_view(base_ + at, equals - at)));
        const unsigned bit = 1u << static_cast<unsigned>(part);
        if (slots_.empty() || part == Part::Id || (taken_ & bit) || (part == Part::Unknown && !withUnknown_))
            return Ended(BreakFrom(equals));
        const std::size_t end = ReadValue(part, equals + 1);
        if (end != Unfinished) taken_ |= bit;
        return end;
    }

    // `end` where a line ends, or Unfinished when that is the window's end
    // and more of the file follows.
    std::size_t Ended(std::size_t end) const { return end == size_ && !last_ ? Unfinished : end; }

    std::size_t ReadValue(Part part, std::size_t at) {
        std::string rebuilt;  // the line's text when the digits read were already written over
        if (IsHexPart(part)) {
            // The usual case: digit pairs right after "=" up to the line's end,
            // written as bytes while they are read.
            auto* bytes = reinterpret_cast<std::uint8_t*>(outBase_ + out_);
            const std::size_t digits = DecodeUpperHexRun(base_ + at, base_ + size_, bytes);
            std::size_t end = at + digits;
            while (end < size_ && IsBlank(base_[end])) ++end;
            if (Ended(end) == Unfinished) return Unfinished;
            if (digits % 2 == 0 && (end == size_ || IsLineEnd(base_[end]))) {
                MarkBytes(part);
                Store(part, digits / 2);
                return end;
            }
            // Anything else is kept as text, the pairs read given back their digits.
            const std::size_t pairs = digits / 2;
            rebuilt = EncodeHex(bytes, pairs);
            at += 2 * pairs;
        }
        const std::size_t end = BreakFrom(at);
        if (Ended(end) == Unfinished) return Unfinished;
        std::string_view line(base_ + at, end - at);
        if (!rebuilt.empty()) line = rebuilt.append(line);
        const std::string_view value = ini::StripQuotes(ini::Trim(line));
        if (IsHexPart(part) && IsUpperHexPairs(value)) {
            DecodeUpperHexRun(value.data(), value.data() + value.size(),
                              reinterpret_cast<std::uint8_t*>(outBase_ + out_));
            MarkBytes(part);
            Store(part, value.size() / 2);
        } else {
            StoreText(part, value);
        }
        return end;
    }

    void StartSection(std::string_view name) {
        slots_.emplace_back();
        slots_.back().Flags = flags_;
        taken_ = 0;
        StoreText(Part::Id, name);
    }

    // Texts and bytes are written at out_.
    void StoreText(Part part, std::string_view text) {
        if (!text.empty()) std::memmove(outBase_ + out_, text.data(), text.size());
        Store(part, text.size());
    }
    void MarkBytes(Part part) { slots_.back().Flags |= PresetList::BytesFlag(part); }
    // Takes the `size` bytes just written at out_ as the part's text. A text
    // equal to the one before it (a note or data that presets share) is
    // kept once.
    void Store(Part part, std::size_t size) {
        PresetList::Slot& slot = slots_.back();
        if (part == Part::Data && (slot.Flags & PresetList::DataBytesFlag))
            std::copy_n(outBase_ + out_, std::min(size, PresetList::DataHeadBytes), slot.DataHead.begin());
        auto& field = slot.Fields[static_cast<std::size_t>(part)];
        field = {static_cast<std::uint32_t>(out_), static_cast<std::uint32_t>(size)};
        if (size > 0 && slots_.size() > 1) {
            const PresetList::Slot& previous = slots_[slots_.size() - 2];
            const auto& earlier = previous.Fields[static_cast<std::size_t>(part)];
            const std::uint8_t form = PresetList::BytesFlag(part);
            if (earlier.Size == size && outBase_[earlier.At] == outBase_[out_] &&
                (previous.Flags & form) == (slots_.back().Flags & form) &&
                std::memcmp(outBase_ + earlier.At, outBase_ + out_, size) == 0) {
                field = earlier;
                return;
            }
        }
        out_ += size;
    }

    std::size_t BreakFrom(std::size_t at) const {
        return static_cast<std::size_t>(ini::FindLineBreak(base_ + at, base_ + size_) - base_);
    }
    std::size_t NextLineStart(std::size_t lineBreak) const {
        if (lineBreak >= size_) return size_;
        // A CRLF that the window's end parts reads as a CR and an empty line.
        return base_[lineBreak] == '\r' && lineBreak + 1 < size_ && base_[lineBreak + 1] == '\n' ? lineBreak + 2
                                                                                                 : lineBreak + 1;
    }

    // The section name without regard to case.
    std::string FoldedName(const PresetList::Slot& slot) const {
        const auto& field = slot.Fields[static_cast<std::size_t>(Part::Id)];
        return ini::FoldedName({outBase_ + field.At, field.Size}, PresetList::EncodingOf(slot));
    }

    // A section whose name came before reads the values of the first
    // section of that name, as the Windows functions give them.
    void ShareValuesOfRepeatedNames() {
        // An open-addressing table of the first section of each name.
        std::size_t capacity = 16;
        while (capacity < 2 * slots_.size()) capacity *= 2;
        constexpr std::uint32_t Free = UINT32_MAX;
        std::vector<std::pair<std::uint64_t, std::uint32_t>> firstOfName(capacity, {0, Free});
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            const std::string name = FoldedName(slots_[i]);
            const std::uint64_t hash = HashBytes(name);
            for (std::size_t at = hash & (capacity - 1);; at = (at + 1) & (capacity - 1)) {
                auto& [seenHash, first] = firstOfName[at];
                if (first == Free) {
                    firstOfName[at] = {hash, static_cast<std::uint32_t>(i)};
                    break;
                }
                if (seenHash == hash && FoldedName(slots_[first]) == name) {
                    PresetList::ShareValues(slots_[first], slots_[i]);
                    break;
                }
            }
        }
    }

    const char* base_ = nullptr;  // the window of the file's bytes being read
    std::size_t size_ = 0;
    bool last_ = true;
    bool atFileStart_ = true;
    char* outBase_ = nullptr;  // where the texts go
    std::size_t out_ = 0;      // where the next text goes
    bool withUnknown_;
    std::uint8_t flags_;
    std::vector<PresetList::Slot> slots_;
    unsigned taken_ = 0;  // the parts the current section has had
};

// Places in the buffer of texts are 32-bit.
constexpr std::size_t MaxFileBytes = std::numeric_limits<std::uint32_t>::max();

PresetList ReadPresetList(std::string_view bytes, PresetFileKind kind) {
    if (bytes.size() >= MaxFileBytes) throw std::bad_alloc();
    ByteBuffer texts(bytes.size());
    PresetFileReader reader(kind);
    reader.ReadWindow(bytes.data(), bytes.size(), true, texts.data());
    return std::move(reader).Finish(std::move(texts));
}

std::optional<PresetList> ReadPresetFile(const std::string& path, PresetFileKind kind, std::size_t pieceBytes) {
    std::optional<InputFile> file = InputFile::Open(path);
    if (!file) return std::nullopt;
    // A text takes no more room than its line: the file's size is enough,
    // and only the part written to is ever touched.
    ByteBuffer texts(file->Size());
    ByteBuffer piece(std::max<std::size_t>(pieceBytes, 1));
    PresetFileReader reader(kind);
    std::size_t held = 0;  // an unfinished line at the front of the piece
    std::size_t total = 0;
    for (;;) {
        if (held == piece.size()) piece.Resize(2 * piece.size());  // a line longer than a piece
        const std::size_t read = file->Read(piece.data() + held, piece.size() - held);
        total += read;
        if (total >= MaxFileBytes) throw std::bad_alloc();
        const std::size_t window = held + read;
        if (texts.size() < reader.Written() + window) texts.Resize(reader.Written() + window);  // it grew
        const bool last = read == 0;
        const std::size_t used = reader.ReadWindow(piece.data(), window, last, texts.data());
        if (last) break;
        held = window - used;
        std::memmove(piece.data(), piece.data() + used, held);
    }
    return std::move(reader).Finish(std::move(texts));
}

}  // namespace tembrel
