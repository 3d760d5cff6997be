// libFuzzer target: any text read as a profile's text form. It is refused
// with a line of the text and a reason, or it names bytes of the image, each
// once; what it names, written as text again over the same image, reads
// back to the same bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "core/profile/ProfileText.h"

using namespace tembrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    ProfileTextError error;
    const std::optional<ProfileTextChanges> changes = ReadProfileText(text, error);
    if (!changes) {
        FUZZ_CHECK(error.Line >= 1 && !error.Reason.empty());
        return 0;
    }
    ProfileImage image{};
    std::vector<bool> seen(ProfileImageSize, false);
    for (const auto& [offset, value] : changes->Bytes) {
        FUZZ_CHECK(offset < ProfileImageSize && !seen[offset]);
        seen[offset] = true;
        image[offset] = value;
    }
    const std::string bytes(reinterpret_cast<const char*>(image.data()), image.size());
    const std::optional<ProfileTextChanges> again = ReadProfileText(WriteProfileText(image, bytes, {}), error);
    FUZZ_CHECK(again && again->Bytes.size() == ProfileImageSize);
    for (const auto& [offset, value] : again->Bytes) FUZZ_CHECK(image[offset] == value);
    return 0;
}
