// The presets of one category, kept compactly: all texts in one buffer as
// the file holds them, turned into UTF-8 only when asked for, and a
// hexadecimal text in the form the program writes (upper-case digit pairs)
// kept as the bytes it stands for. Every text reads back exactly as the file
// held it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/ByteBuffer.h"
#include "core/ini/TextEncoding.h"

namespace tembrel {

struct PresetRecord;

class PresetList {
public:
    enum class Part : std::uint8_t { Id, Caption, Note, Data, Unknown };
    static constexpr std::size_t PartCount = 5;

    std::size_t size() const { return slots_.size(); }
    bool empty() const { return slots_.empty(); }

    // The preset with all its texts.
    PresetRecord operator[](std::size_t position) const;
    std::vector<PresetRecord> Records() const;
    std::string Text(std::size_t position, Part part) const;
    // The first part of a text for showing it: at most `maxBytes` of it as
    // the file holds it, cut where a character starts; `cut` tells whether
    // more follows. Costs the part, never the whole text.
    std::string TextStart(std::size_t position, Part part, std::size_t maxBytes, bool& cut) const;
    std::string Id(std::size_t position) const { return Text(position, Part::Id); }
    std::string Caption(std::size_t position) const { return Text(position, Part::Caption); }
    std::string Note(std::size_t position) const { return Text(position, Part::Note); }
    // From a read-only system folder: listed, matched, never changed.
    bool IsSystem(std::size_t position) const { return slots_[position].Flags & SystemFlag; }

    // Whether the part's text equals `text` exactly, case included.
    bool TextIs(std::size_t position, Part part, std::string_view text) const;
    // The first preset whose part's text equals `text` exactly; -1 when none does.
    int Find(Part part, std::string_view text) const;
    // The first preset whose Data and Unknown texts equal these exactly; -1
    // when none does.
    int FindByData(std::string_view data, std::string_view unknown) const;
    // Fills `size` bytes from the part's hexadecimal text as DecodeHex does.
    void DecodePart(std::size_t position, Part part, std::uint8_t* bytes, std::size_t size) const;

    // The presets from `position` on.
    PresetList From(std::size_t position) const;
    void Append(const PresetList& other);
    // Removes the user's presets whose Id is `id`.
    void RemoveUserPresets(std::string_view id);

private:
    friend class PresetFileReader;

    enum Flags : std::uint8_t { SystemFlag = 1, Utf8Flag = 2, DataBytesFlag = 4, UnknownBytesFlag = 8 };
    struct Field {
        std::uint32_t At = 0;
        std::uint32_t Size = 0;
    };
    // The first bytes of Data held as bytes. Kept beside the fields, so that
    // looking for a block reads the texts only of the few presets whose data
    // begins like it (most differ from their first byte on), not one place in
    // the buffer for every preset.
    static constexpr std::size_t DataHeadBytes = 3;
    struct Slot {
        std::array<Field, PartCount> Fields;
        std::uint8_t Flags = 0;
        std::array<std::uint8_t, DataHeadBytes> DataHead{};  // in what would be padding
    };
    static_assert(sizeof(Slot) == PartCount * sizeof(Field) + 4, "a slot takes no room for its data's head");

    static std::uint8_t BytesFlag(Part part) {
        return part == Part::Data ? DataBytesFlag : part == Part::Unknown ? UnknownBytesFlag : 0;
    }
    bool HoldsBytes(const Slot& slot, Part part) const { return slot.Flags & BytesFlag(part); }
    std::string_view Stored(const Slot& slot, Part part) const;
    bool SlotTextIs(const Slot& slot, Part part, std::string_view text) const;
    // A section named again reads the values of the first of that name.
    static void ShareValues(const Slot& original, Slot& repeated);
    // Appends the other list's texts; returns where they start in pool_.
    std::uint32_t AppendTexts(const PresetList& other);
    static TextEncoding EncodingOf(const Slot& slot) {
        return slot.Flags & Utf8Flag ? TextEncoding::Utf8 : TextEncoding::Windows1251;
    }

    std::vector<Slot> slots_;
    ByteBuffer pool_;
};

}  // namespace tembrel
