// What a rollback journal holds and how a file is judged against it. A
// journal is written before a file is rewritten in place: the file's old
// bytes whole, and of the new bytes only their length and a checksum of each
// block, enough to prove that a file is the very rewrite cut short. Pure
// functions: reading and writing the journal lies elsewhere.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tembrel {

// The unit in which a rewrite reaches the disk, and in which the new bytes
// are checked: a page.
inline constexpr std::size_t JournalBlockSize = 4096;

struct JournalRecord {
    std::string Target;  // absolute, with no symbolic link on it
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    std::string OldBytes;
    std::uint64_t NewLength = 0;
    std::vector<std::uint32_t> NewBlockSums;  // Crc32 of each JournalBlockSize bytes of the new bytes
};

JournalRecord MakeJournalRecord(std::string target, std::uint64_t device, std::uint64_t inode,
                                std::string_view oldBytes, std::string_view newBytes);

// The journal as stored: a head of text lines with its own checksum, then
// the old bytes.
std::string EncodeJournal(const JournalRecord& record);

// Nothing for anything that is not a whole journal, its head and old bytes
// matching their checksums.
std::optional<JournalRecord> DecodeJournal(std::string_view stored);

enum class FileVerdict {
    Old,      // the old bytes: the rewrite had not begun
    New,      // the new bytes: the rewrite was complete
    Torn,     // the new bytes cut short, or old and new blocks mixed
    Unknown,  // anything else: changed since, or not that file at all
};

FileVerdict JudgeFile(const JournalRecord& record, std::string_view file);

}  // namespace tembrel
