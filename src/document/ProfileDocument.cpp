/*
 * Ties the open profile file to the image being edited and to a snapshot of it; comparing the two
 * images tells whether there are unsaved edits. Reading and writing move whole images and renew
 * the snapshot only after they succeed.
 */
#include "ProfileDocument.h"

#include <algorithm>

namespace tembrel {

std::error_code ProfileDocument::OpenProfileFile(ProfileOpenMode mode) {
    if (IsOpen()) return {};
    return file_.Open(ProfileFileName, mode);
}

std::error_code ProfileDocument::ReplaceProfileFile(const std::string& fileName) {
    // A second open of the same file would meet the lock this document already holds, so only the
    // name is taken over.
    if (file_.IsSameFileAs(fileName)) {
        ProfileFileName = fileName;
        return {};
    }
    ProfileFile replacement;
    if (const std::error_code error = replacement.Open(fileName, ProfileOpenMode::OpenOrCreate)) return error;
    file_ = std::move(replacement);
    ProfileFileName = fileName;
    return {};
}

std::error_code ProfileDocument::ReadProfile(std::size_t* bytesRead) {
    if (!IsOpen()) return {};
    // The zeroed local image supplies the zeros behind a short file.
    ProfileImage image{};
    std::size_t count = 0;
    if (const std::error_code error = file_.ReadAtStart(image.data(), image.size(), count)) return error;
    if (bytesRead) *bytesRead = count;
    ProfileBuffer = image;
    ProfileSnapshot = ProfileBuffer;
    return {};
}

std::error_code ProfileDocument::WriteProfile() {
    if (!IsOpen()) return {};
    if (const std::error_code error = file_.WriteAtStart(ProfileBuffer.data(), ProfileBuffer.size())) return error;
    ProfileSnapshot = ProfileBuffer;
    return {};
}

void ProfileDocument::CloseProfileFile() { file_.Close(); }

bool ProfileDocument::ProfileModified() const {
    return !std::equal(ProfileBuffer.begin(), ProfileBuffer.end(), ProfileSnapshot.begin());
}

}  // namespace tembrel
