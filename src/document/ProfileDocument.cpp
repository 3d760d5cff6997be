#include "ProfileDocument.h"

#include <algorithm>

namespace tembrel {

bool ProfileDocument::OpenProfileFile() {
    if (IsOpen()) return true;
    file_ = ProfileFile::OpenOrCreate(ProfileFileName);
    return file_.IsOpen();
}

bool ProfileDocument::ReplaceProfileFile(const std::string& fileName) {
    if (file_.IsSameFileAs(fileName)) {
        ProfileFileName = fileName;
        return true;
    }
    ProfileFile replacement = ProfileFile::OpenOrCreate(fileName);
    if (!replacement.IsOpen()) return false;
    file_ = std::move(replacement);
    ProfileFileName = fileName;
    return true;
}

bool ProfileDocument::ReadProfile() {
    if (!IsOpen()) return true;
    ProfileImage image{};
    if (file_.ReadAtStart(image.data(), image.size()) < 0) return false;
    ProfileBuffer = image;
    ProfileSnapshot = ProfileBuffer;
    return true;
}

bool ProfileDocument::WriteProfile() {
    if (!IsOpen()) return true;
    if (!file_.WriteAtStart(ProfileBuffer.data(), ProfileBuffer.size())) return false;
    ProfileSnapshot = ProfileBuffer;
    return true;
}

void ProfileDocument::CloseProfileFile() { file_.Close(); }

bool ProfileDocument::ProfileModified() const {
    return !std::equal(ProfileBuffer.begin(), ProfileBuffer.end(), ProfileSnapshot.begin());
}

}  // namespace tembrel
