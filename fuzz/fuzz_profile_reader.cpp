// libFuzzer target: any file as a profile. It opens, reads the bytes it
// holds (zero after a short file's end), takes the snapshot and counts as
// unchanged; the start of the file reads the same without a lock.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "core/profile/ProfileDocument.h"
#include "core/profile/ProfileFile.h"

using namespace tembrel;
using namespace tembrel::fuzz;

namespace {

void WriteWholeFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    FUZZ_CHECK(fd >= 0);
    FUZZ_CHECK(::write(fd, data, size) == static_cast<ssize_t>(size));
    ::close(fd);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = ScratchFolder() + "profile.apf";
    WriteWholeFile(path, data, size);
    const std::size_t supplied = std::min(size, ProfileImageSize);

    ProfileDocument document;
    document.ProfileBuffer.fill(0x5A);  // left from a previous profile
    document.ProfilePath = path;
    FUZZ_CHECK(!document.OpenProfileFile(ProfileOpenMode::ExistingOnly));
    std::size_t read = 0;
    FUZZ_CHECK(!document.ReadProfile(&read));
    FUZZ_CHECK(read == supplied);
    FUZZ_CHECK(std::equal(data, data + supplied, document.ProfileBuffer.begin()));
    FUZZ_CHECK(std::all_of(document.ProfileBuffer.begin() + supplied, document.ProfileBuffer.end(),
                           [](std::uint8_t b) { return b == 0; }));
    FUZZ_CHECK(document.ProfileSnapshot == document.ProfileBuffer);
    FUZZ_CHECK(!document.ProfileModified());

    const std::size_t asked = size / 2 + 1;
    std::vector<std::uint8_t> start(asked);
    std::size_t count = 0;
    FUZZ_CHECK(!ReadFileStart(path, start.data(), asked, count));
    FUZZ_CHECK(count == std::min(size, asked));
    FUZZ_CHECK(std::equal(data, data + count, start.begin()));
    document.CloseProfileFile();
    return 0;
}
