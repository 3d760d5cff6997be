/*
 * Keeps slots that point into one text pool, and turns what they point to into UTF-8 or
 * hexadecimal text on demand. A slot's flags tell how its texts are stored: as bytes standing for
 * digit pairs, or as text in the file's encoding. Reading, comparing and decoding therefore fetch
 * the raw range first and then branch on those flags. Several slots may point to the same range,
 * so lists are copied, joined and pruned by rewriting offsets or dropping slots, not by editing a
 * stored text in place.
 */
#include "core/presets/PresetList.h"

#include <algorithm>
#include <cstdint>
#include <new>

#include "core/ini/IniSyntax.h"
#include "core/presets/HexText.h"
#include "core/presets/PresetRecords.h"

namespace tembrel {

// The view points into pool_ and holds only until the pool is resized. It is raw: callers must
// check HoldsBytes before they take it for text.
std::string_view PresetList::Stored(const Slot& slot, Part part) const {
    const Field& field = slot.Fields[static_cast<std::size_t>(part)];
    return {pool_.data() + field.At, field.Size};
}

std::string PresetList::Text(std::size_t position, Part part) const {
    const Slot& slot = slots_[position];
    const std::string_view stored = Stored(slot, part);
    if (HoldsBytes(slot, part)) return EncodeHex(reinterpret_cast<const std::uint8_t*>(stored.data()), stored.size());
    return DecodeText(stored, EncodingOf(slot));
}

std::string PresetList::TextStart(std::size_t position, Part part, std::size_t maxBytes, bool& cut) const {
    const Slot& slot = slots_[position];
    const std::string_view whole = Stored(slot, part);
    const bool bytes = HoldsBytes(slot, part);
    // With maxBytes 5, a part held as bytes gives 2 bytes, shown as 4 digits.
    std::size_t length = std::min(whole.size(), bytes ? maxBytes / 2 : maxBytes);  // a byte is two digits
    // Not within a UTF-8 character.
    if (!bytes && EncodingOf(slot) == TextEncoding::Utf8)
        while (length > 0 && length < whole.size() && (static_cast<unsigned char>(whole[length]) & 0xC0) == 0x80)
            --length;
    // A limit smaller than the first UTF-8 character leaves length at 0: the result is empty and
    // cut is true.
    cut = length < whole.size();
    const std::string_view shown = whole.substr(0, length);
    if (bytes) return EncodeHex(reinterpret_cast<const std::uint8_t*>(shown.data()), shown.size());
    return DecodeText(shown, EncodingOf(slot));
}

PresetRecord PresetList::operator[](std::size_t position) const {
    return {
        Id(position),      Caption(position), Note(position), Text(position, Part::Data), Text(position, Part::Unknown),
        IsSystem(position)};
}

std::vector<PresetRecord> PresetList::Records() const {
    std::vector<PresetRecord> records;
    records.reserve(size());
    for (std::size_t i = 0; i < size(); ++i) records.push_back((*this)[i]);
    return records;
}

bool PresetList::TextIs(std::size_t position, Part part, std::string_view text) const {
    return SlotTextIs(slots_[position], part, text);
}

bool PresetList::SlotTextIs(const Slot& slot, Part part, std::string_view text) const {
    const std::string_view stored = Stored(slot, part);
    // ASCII reads the same in both encodings, so such a text is compared in place, without
    // building a decoded string.
    if (!HoldsBytes(slot, part)) return IsAscii(stored) ? stored == text : DecodeText(stored, EncodingOf(slot)) == text;
    // Held bytes are compared digit by digit against upper-case pairs: the byte 0x1F equals "1F"
    // but not "1f", because the stored form stands for upper-case text only.
    if (text.size() != 2 * stored.size()) return false;
    for (std::size_t i = 0; i < stored.size(); ++i) {
        const auto byte = static_cast<unsigned char>(stored[i]);
        if (text[2 * i] != HexDigits[byte >> 4] || text[2 * i + 1] != HexDigits[byte & 0x0F]) return false;
    }
    return true;
}

int PresetList::Find(Part part, std::string_view text) const {
    // Each text lies elsewhere in the buffer: the texts some presets ahead
    // are fetched while this one is compared, instead of one after another.
    constexpr std::size_t Ahead = 8;
    const std::size_t index = static_cast<std::size_t>(part);
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (i + Ahead < slots_.size()) __builtin_prefetch(pool_.data() + slots_[i + Ahead].Fields[index].At);
        if (SlotTextIs(slots_[i], part, text)) return static_cast<int>(i);
    }
    return -1;
}

int PresetList::FindByData(std::string_view data, std::string_view unknown) const {
    // A held Data reads as upper-case digit pairs: a text whose first
    // characters are not such pairs leaves its head partly zero, and only
    // the full comparison below tells.
    std::array<std::uint8_t, DataHeadBytes> head{};
    DecodeUpperHexRun(data.data(), data.data() + std::min(data.size(), 2 * DataHeadBytes), head.data());
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const Slot& slot = slots_[i];
        // DataHead is filled only for a Data held as bytes; one kept as text goes straight to the
        // full comparison.
        if (HoldsBytes(slot, Part::Data)) {
            const std::size_t size = slot.Fields[static_cast<std::size_t>(Part::Data)].Size;
            const std::size_t compared = std::min(size, DataHeadBytes);
            // For the data "0A1B2C3D" the head is 0A 1B 2C, so a slot whose Data is not 4 bytes
            // long or begins otherwise is passed over without reading the pool.
            if (data.size() != 2 * size || !std::equal(head.begin(), head.begin() + compared, slot.DataHead.begin()))
                continue;
        }
        if (SlotTextIs(slot, Part::Data, data) && SlotTextIs(slot, Part::Unknown, unknown)) return static_cast<int>(i);
    }
    return -1;
}

void PresetList::DecodePart(std::size_t position, Part part, std::uint8_t* bytes, std::size_t size) const {
    const Slot& slot = slots_[position];
    const std::string_view stored = Stored(slot, part);
    if (!HoldsBytes(slot, part)) return DecodeHex(DecodeText(stored, EncodingOf(slot)), bytes, size);
    // Upper-case digit pairs throughout: a shorter text reads as if extended with "0".
    const std::size_t copied = std::min(size, stored.size());
    // With size 4 and the stored bytes 0A 1B, the result is 0A 1B 00 00; stored bytes beyond size
    // are ignored.
    std::copy_n(reinterpret_cast<const std::uint8_t*>(stored.data()), copied, bytes);
    std::fill(bytes + copied, bytes + size, std::uint8_t{0});
}

PresetList PresetList::From(std::size_t position) const {
    // Only the texts of those presets are copied.
    PresetList part;
    std::size_t size = 0;
    // Sums the size of every field, even where slots share a range, because the loop below copies
    // each field separately. A position at or past the end gives an empty list.
    for (std::size_t i = position; i < slots_.size(); ++i)
        for (const Field& field : slots_[i].Fields) size += field.Size;
    part.pool_.Resize(size);
    std::size_t at = 0;
    for (std::size_t i = position; i < slots_.size(); ++i) {
        // A copy, so that moving its fields leaves this list as it was; flags and DataHead go
        // along unchanged.
        Slot slot = slots_[i];
        for (Field& field : slot.Fields) {
            std::copy_n(pool_.data() + field.At, field.Size, part.pool_.data() + at);
            field.At = static_cast<std::uint32_t>(at);
            at += field.Size;
        }
        part.slots_.push_back(slot);
    }
    return part;
}

std::uint32_t PresetList::AppendTexts(const PresetList& other) {
    const std::size_t offset = pool_.size();
    // Places in the buffer are 32-bit.
    if (other.pool_.size() >= UINT32_MAX - offset) throw std::bad_alloc();
    pool_.Resize(offset + other.pool_.size());
    std::copy_n(other.pool_.data(), other.pool_.size(), pool_.data() + offset);
    return static_cast<std::uint32_t>(offset);
}

void PresetList::Append(const PresetList& other) {
    // Also avoids copying a pool whose slots have all been removed.
    if (other.empty()) return;
    slots_.reserve(slots_.size() + other.slots_.size());
    const std::uint32_t offset = AppendTexts(other);
    for (Slot slot : other.slots_) {
        // A text at 40 in the other list lies at 1040 when this pool held 1000 bytes before.
        // Ranges shared within the other list stay shared.
        for (Field& field : slot.Fields) field.At += offset;
        slots_.push_back(slot);
    }
}

void PresetList::ShareValues(const Slot& original, Slot& repeated) {
    // Starts after Id, so the repeated section keeps its own spelling of the name.
    std::copy(original.Fields.begin() + 1, original.Fields.end(), repeated.Fields.begin() + 1);
    repeated.DataHead = original.DataHead;
    const std::uint8_t bytesFlags = DataBytesFlag | UnknownBytesFlag;
    // The form flags must go with the fields, or raw bytes would be read as text and the reverse.
    // The encoding flag is not copied, so both slots need the same one, as slots read from one
    // file have.
    repeated.Flags = static_cast<std::uint8_t>((repeated.Flags & ~bytesFlags) | (original.Flags & bytesFlags));
}

// Drops slots only: the texts stay in pool_, where other slots may still point to them, and the
// remaining presets keep their order.
void PresetList::RemoveUserPresets(std::string_view id) {
    slots_.erase(
        std::remove_if(slots_.begin(), slots_.end(),
                       [&](const Slot& slot) { return !(slot.Flags & SystemFlag) && SlotTextIs(slot, Part::Id, id); }),
        slots_.end());
}

}  // namespace tembrel
