#include "presets/PresetFileReader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <utility>
#include <vector>

#include "presets/ByteScan.h"
#include "presets/HexText.h"
#include "presets/IniSyntax.h"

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

std::uint64_t HashBytes(std::string_view bytes, std::uint64_t hash) {
    for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

}  // namespace

class PresetFileReader {
public:
    PresetFileReader(ByteBuffer bytes, PresetFileKind kind)
        : bytes_(std::move(bytes)),
          base_(bytes_.data()),
          size_(bytes_.size()),
          withUnknown_(kind.WithUnknown),
          flags_(kind.System ? PresetList::SystemFlag : 0) {}

    PresetList Read() && {
        std::size_t at = 0;
        if (std::string_view(base_, size_).substr(0, Utf8ByteOrderMark.size()) == Utf8ByteOrderMark) {
            at = Utf8ByteOrderMark.size();
            flags_ |= PresetList::Utf8Flag;
        }
        while (at < size_) at = NextLineStart(ReadLine(at));
        ShareValuesOfRepeatedNames();
        bytes_.Resize(out_);
        slots_.shrink_to_fit();
        PresetList list;
        list.slots_ = std::move(slots_);
        list.pool_ = std::move(bytes_);
        return list;
    }

private:
    // Reads the line that starts at `at`; returns where its line break is.
    std::size_t ReadLine(std::size_t at) {
        while (at < size_ && IsBlank(base_[at])) ++at;
        if (at == size_ || IsLineEnd(base_[at])) return at;
        if (base_[at] == ';') return BreakFrom(at);
        if (base_[at] == '[') {
            const std::size_t end = BreakFrom(at);
            StartSection(ini::SectionNameOf(ini::Trim(std::string_view(base_ + at, end - at))));
            return end;
        }
        std::size_t equals = at;
        while (equals < size_ && base_[equals] != '=' && !IsLineEnd(base_[equals])) ++equals;
        if (equals == size_ || base_[equals] != '=') return equals;  // no key
        const Part part = KeyPart(ini::Trim(std::string_view(base_ + at, equals - at)));
        const unsigned bit = 1u << static_cast<unsigned>(part);
        if (slots_.empty() || part == Part::Id || (taken_ & bit) || (part == Part::Unknown && !withUnknown_))
            return BreakFrom(equals);
        taken_ |= bit;
        return ReadValue(part, equals + 1);
    }

    std::size_t ReadValue(Part part, std::size_t at) {
        std::string rebuilt;  // the line's text when the digits read were already written over
        if (IsHexPart(part)) {
            // The usual case: digit pairs right after "=" up to the line's end,
            // written as bytes while they are read.
            auto* bytes = reinterpret_cast<std::uint8_t*>(base_ + out_);
            const std::size_t digits = DecodeUpperHexRun(base_ + at, base_ + size_, bytes);
            std::size_t end = at + digits;
            while (end < size_ && IsBlank(base_[end])) ++end;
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
        std::string_view line(base_ + at, end - at);
        if (!rebuilt.empty()) line = rebuilt.append(line);
        const std::string_view value = ini::StripQuotes(ini::Trim(line));
        if (IsHexPart(part) && IsUpperHexPairs(value)) {
            DecodeUpperHexRun(value.data(), value.data() + value.size(), reinterpret_cast<std::uint8_t*>(base_ + out_));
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

    // Texts and bytes are written over the file's bytes already read.
    void StoreText(Part part, std::string_view text) {
        if (!text.empty()) std::memmove(base_ + out_, text.data(), text.size());
        Store(part, text.size());
    }
    void MarkBytes(Part part) { slots_.back().Flags |= PresetList::BytesFlag(part); }
    void Store(Part part, std::size_t size) {
        slots_.back().Fields[static_cast<std::size_t>(part)] = {static_cast<std::uint32_t>(out_),
                                                                static_cast<std::uint32_t>(size)};
        out_ += size;
    }

    std::size_t BreakFrom(std::size_t at) const {
        return static_cast<std::size_t>(FindLineBreak(base_ + at, base_ + size_) - base_);
    }
    std::size_t NextLineStart(std::size_t lineBreak) const {
        if (lineBreak >= size_) return size_;
        return base_[lineBreak] == '\r' && lineBreak + 1 < size_ && base_[lineBreak + 1] == '\n' ? lineBreak + 2
                                                                                                 : lineBreak + 1;
    }

    std::string_view Name(const PresetList::Slot& slot) const {
        const auto& field = slot.Fields[static_cast<std::size_t>(Part::Id)];
        return {base_ + field.At, field.Size};
    }
    // The section name without regard to case.
    std::string FoldedName(const PresetList::Slot& slot) const {
        const std::string_view name = Name(slot);
        if (IsAscii(name)) {
            std::string folded(name);
            for (char& c : folded) c = ini::AsciiLower(c);
            return folded;
        }
        return FoldCase(
            DecodeText(name, slot.Flags & PresetList::Utf8Flag ? TextEncoding::Utf8 : TextEncoding::Windows1251));
    }
    std::uint64_t FoldedNameHash(const PresetList::Slot& slot) const {
        const std::string_view name = Name(slot);
        std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
        if (!IsAscii(name)) return HashBytes(FoldedName(slot), hash);
        for (char c : name) hash = (hash ^ static_cast<unsigned char>(ini::AsciiLower(c))) * 1099511628211ull;
        return hash;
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
            const std::uint64_t hash = FoldedNameHash(slots_[i]);
            for (std::size_t at = hash & (capacity - 1);; at = (at + 1) & (capacity - 1)) {
                auto& [seenHash, first] = firstOfName[at];
                if (first == Free) {
                    firstOfName[at] = {hash, static_cast<std::uint32_t>(i)};
                    break;
                }
                if (seenHash == hash && FoldedName(slots_[first]) == FoldedName(slots_[i])) {
                    ShareValues(slots_[first], slots_[i]);
                    break;
                }
            }
        }
    }
    static void ShareValues(const PresetList::Slot& original, PresetList::Slot& repeated) {
        std::copy(original.Fields.begin() + 1, original.Fields.end(), repeated.Fields.begin() + 1);
        const std::uint8_t bytesFlags = PresetList::DataBytesFlag | PresetList::UnknownBytesFlag;
        repeated.Flags = static_cast<std::uint8_t>((repeated.Flags & ~bytesFlags) | (original.Flags & bytesFlags));
    }

    ByteBuffer bytes_;
    char* base_;
    std::size_t size_;
    bool withUnknown_;
    std::uint8_t flags_;
    std::vector<PresetList::Slot> slots_;
    unsigned taken_ = 0;   // the parts the current section has had
    std::size_t out_ = 0;  // where the next text goes
};

PresetList ReadPresetList(ByteBuffer bytes, PresetFileKind kind) {
    // Places in the buffer are 32-bit.
    if (bytes.size() >= std::numeric_limits<std::uint32_t>::max()) throw std::bad_alloc();
    return PresetFileReader(std::move(bytes), kind).Read();
}

}  // namespace tembrel
