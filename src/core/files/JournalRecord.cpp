/*
 * Turns the record of a rewrite into stored bytes and back, and judges a file's bytes against it.
 * EncodeJournal writes a text head followed by the raw old bytes, and DecodeJournal reads the same
 * fields in the same order, so the two must change together. JudgeFile compares a file with the
 * old bytes directly, but with the new ones only through their block sums, as the record does not
 * hold them.
 */
#include "core/files/JournalRecord.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "core/files/Checksum.h"

namespace tembrel {

namespace {

constexpr std::string_view Signature = "tembrel rollback journal 2\n";

std::string Hex32(std::uint32_t value) {
    char text[9];
    std::snprintf(text, sizeof text, "%08" PRIx32, value);
    return text;
}

// Reads the head's fields from the front of `text`, in the order written.
class HeadReader {
public:
    explicit HeadReader(std::string_view text) : text_(text) {}

    bool Literal(std::string_view word) {
        if (text_.substr(0, word.size()) != word) return false;
        text_.remove_prefix(word.size());
        return true;
    }
    // Takes up to 20 digits, the length of UINT64_MAX in decimal; a further digit stays in the
    // text and fails the next Literal. Hexadecimal letters count only in lower case, as Hex32
    // writes them.
    bool Number(std::uint64_t& value, int base = 10) {
        std::size_t digits = 0;
        value = 0;
        while (digits < text_.size() && digits < 20) {
            const char c = text_[digits];
            int digit = -1;
            if (c >= '0' && c <= '9') digit = c - '0';
            else if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
            if (digit < 0) break;
            // Checked before multiplying, since an unsigned overflow would wrap silently to a
            // wrong value.
            if (value > (UINT64_MAX - static_cast<unsigned>(digit)) / static_cast<unsigned>(base)) return false;
            value = value * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
            ++digits;
        }
        text_.remove_prefix(digits);
        return digits > 0;
    }
    bool Sum(std::uint32_t& value) {
        std::uint64_t wide = 0;
        const std::size_t before = text_.size();
        // Exactly eight digits, so the value fits 32 bits and the cast loses nothing.
        if (!Number(wide, 16) || before - text_.size() != 8) return false;
        value = static_cast<std::uint32_t>(wide);
        return true;
    }
    bool Bytes(std::size_t count, std::string& into) {
        if (count > text_.size()) return false;
        into.assign(text_.substr(0, count));
        text_.remove_prefix(count);
        return true;
    }
    std::string_view Rest() const { return text_; }

private:
    std::string_view text_;
};

// Compares the range from `from` up to but not including `to`; a range that runs past the old
// bytes is a mismatch.
bool SameBytes(std::string_view file, const std::string& old, std::size_t from, std::size_t to) {
    return to <= old.size() && file.substr(from, to - from) == std::string_view(old).substr(from, to - from);
}

}  // namespace

JournalRecord MakeJournalRecord(std::string target, std::uint64_t device, std::uint64_t inode,
                                std::string_view oldBytes, std::string_view newBytes) {
    JournalRecord record{std::move(target), device, inode, std::string(oldBytes), newBytes.size(), {}};
    for (std::size_t at = 0; at < newBytes.size(); at += JournalBlockSize)
        record.NewBlockSums.push_back(Crc32(newBytes.substr(at, JournalBlockSize)));
    return record;
}

std::string EncodeJournal(const JournalRecord& record) {
    std::string head(Signature);
    // The length goes before the path, so a path that itself holds a newline still reads back
    // whole.
    head += "path " + std::to_string(record.Target.size()) + "\n" + record.Target + "\n";
    head += "file " + std::to_string(record.Device) + " " + std::to_string(record.Inode) + "\n";
    head += "old " + std::to_string(record.OldBytes.size()) + " " + Hex32(Crc32(record.OldBytes)) + "\n";
    head += "new " + std::to_string(record.NewLength) + "\n";
    for (const std::uint32_t sum : record.NewBlockSums) head += Hex32(sum) + "\n";
    // The sum covers all of the head before this line, the same range that DecodeJournal measures
    // as headLength.
    head += "head " + Hex32(Crc32(head)) + "\n";
    return head + record.OldBytes;
}

std::optional<JournalRecord> DecodeJournal(std::string_view stored) {
    HeadReader reader(stored);
    JournalRecord record;
    std::uint64_t pathLength = 0, oldLength = 0;
    std::uint32_t oldSum = 0, headSum = 0;
    if (!reader.Literal(Signature) || !reader.Literal("path ") || !reader.Number(pathLength) ||
        !reader.Literal("\n") || !reader.Bytes(pathLength, record.Target) || !reader.Literal("\nfile ") ||
        !reader.Number(record.Device) || !reader.Literal(" ") || !reader.Number(record.Inode) ||
        !reader.Literal("\nold ") || !reader.Number(oldLength) || !reader.Literal(" ") || !reader.Sum(oldSum) ||
        !reader.Literal("\nnew ") || !reader.Number(record.NewLength) || !reader.Literal("\n"))
        return std::nullopt;
    // Rounds up, as the last block may be short: 4097 bytes give 8192 / 4096 = 2 blocks.
    const std::uint64_t blocks = (record.NewLength + JournalBlockSize - 1) / JournalBlockSize;
    // Each sum takes 9 bytes, eight digits and a newline. A count that the remaining text cannot
    // hold is refused before the vector is sized by it.
    if (blocks > reader.Rest().size() / 9) return std::nullopt;
    record.NewBlockSums.resize(blocks);
    for (std::uint32_t& sum : record.NewBlockSums)
        if (!reader.Sum(sum) || !reader.Literal("\n")) return std::nullopt;
    const std::size_t headLength = stored.size() - reader.Rest().size();
    if (!reader.Literal("head ") || !reader.Sum(headSum) || !reader.Literal("\n")) return std::nullopt;
    if (headSum != Crc32(stored.substr(0, headLength))) return std::nullopt;
    // The old bytes must fill the rest exactly, so a journal cut short or with extra bytes at its
    // end is refused.
    if (reader.Rest().size() != oldLength || Crc32(reader.Rest()) != oldSum) return std::nullopt;
    if (record.Target.empty() || record.Target.front() != '/') return std::nullopt;
    record.OldBytes.assign(reader.Rest());
    return record;
}

FileVerdict JudgeFile(const JournalRecord& record, std::string_view file) {
    const std::string& old = record.OldBytes;
    if (file == old) return FileVerdict::Old;
    const std::size_t newLength = record.NewLength;
    // The writer puts the new bytes over the old ones from the front, then
    // cuts the file to their length: until then it is at least as long as
    // the old bytes.
    const std::size_t length = file.size();
    // With 10000 old and 5000 new bytes only the lengths 10000 and 5000 pass; with 5000 old and
    // 10000 new, anything from 5000 to 10000 does.
    const bool lengthPossible =
        length == newLength || (length >= old.size() && length <= std::max(old.size(), newLength));
    if (!lengthPossible) return FileVerdict::Unknown;
    bool allNew = length == newLength;
    for (std::size_t from = 0; from < length; from += JournalBlockSize) {
        const std::size_t to = std::min(from + JournalBlockSize, length);
        const std::size_t block = from / JournalBlockSize;
        // A new block, with old bytes after the end of the new ones.
        const std::size_t newEnd = std::min(from + JournalBlockSize, newLength);
        // With 10000 old and 5000 new bytes in a file not yet cut, block 1 is new if bytes 4096 to
        // 4999 match its sum and 5000 to 8191 are still the old ones. Block 2 starts past the new
        // end, so it can only match as old.
        const bool isNew = from < newLength && to >= newEnd &&
                           Crc32(file.substr(from, newEnd - from)) == record.NewBlockSums[block] &&
                           (to == newEnd || SameBytes(file, old, newEnd, to));
        if (isNew) continue;
        allNew = false;
        if (!SameBytes(file, old, from, to)) return FileVerdict::Unknown;
    }
    // Even when each block passes as new, a file still longer than the new bytes is Torn, because
    // its cut is missing.
    return allNew ? FileVerdict::New : FileVerdict::Torn;
}

}  // namespace tembrel
