// libFuzzer target: the rollback journal reader and the judgement of a file
// against it. Input: two bytes giving the journal's length (little end
// first), the journal, then the file. A journal that reads back reads the
// same once written again; every verdict holds for the file it was given;
// a record made from two runs of bytes judges those runs right.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "core/files/Checksum.h"
#include "core/files/JournalRecord.h"

using namespace tembrel;

namespace {

// Every block of the file is an old block or a new one.
bool BlocksAreOldOrNew(const JournalRecord& record, std::string_view file) {
    for (std::size_t from = 0; from < file.size(); from += JournalBlockSize) {
        const std::size_t to = std::min(from + JournalBlockSize, file.size());
        const bool old = to <= record.OldBytes.size() &&
                         file.substr(from, to - from) == std::string_view(record.OldBytes).substr(from, to - from);
        const std::size_t newEnd = std::min<std::size_t>(from + JournalBlockSize, record.NewLength);
        const bool fresh = from < record.NewLength && to >= newEnd &&
                           Crc32(file.substr(from, newEnd - from)) == record.NewBlockSums[from / JournalBlockSize];
        if (!old && !fresh) return false;
    }
    return true;
}

void CheckVerdict(const JournalRecord& record, std::string_view file) {
    switch (JudgeFile(record, file)) {
        case FileVerdict::Old: FUZZ_CHECK(file == record.OldBytes); break;
        case FileVerdict::New:
            FUZZ_CHECK(file.size() == record.NewLength);
            FUZZ_CHECK(BlocksAreOldOrNew(record, file));
            break;
        case FileVerdict::Torn:
            FUZZ_CHECK(file != record.OldBytes);
            FUZZ_CHECK(file.size() == record.NewLength || file.size() >= record.OldBytes.size());
            FUZZ_CHECK(BlocksAreOldOrNew(record, file));
            break;
        case FileVerdict::Unknown: break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::string_view input(reinterpret_cast<const char*>(data) + 2, size - 2);
    const std::size_t split = std::min<std::size_t>(data[0] | (data[1] << 8), input.size());
    const std::string_view journal = input.substr(0, split), file = input.substr(split);

    if (const std::optional<JournalRecord> record = DecodeJournal(journal)) {
        const std::optional<JournalRecord> again = DecodeJournal(EncodeJournal(*record));
        FUZZ_CHECK(again && again->Target == record->Target && again->Device == record->Device &&
                   again->Inode == record->Inode && again->OldBytes == record->OldBytes &&
                   again->NewLength == record->NewLength && again->NewBlockSums == record->NewBlockSums);
        CheckVerdict(*record, file);
    }

    // The two runs as the old and the new bytes of a rewrite.
    const JournalRecord made = MakeJournalRecord("/f", 1, 2, journal, file);
    FUZZ_CHECK(DecodeJournal(EncodeJournal(made)).has_value());
    FUZZ_CHECK(JudgeFile(made, journal) == FileVerdict::Old);
    FUZZ_CHECK(journal == file || JudgeFile(made, file) == FileVerdict::New);
    if (file.size() > JournalBlockSize && journal.size() >= file.size()) {
        // The first page written, the rest still old.
        const std::string torn = std::string(file.substr(0, JournalBlockSize)) + std::string(journal.substr(JournalBlockSize));
        FUZZ_CHECK(JudgeFile(made, torn) != FileVerdict::Unknown);
    }
    CheckVerdict(made, input);
    return 0;
}
