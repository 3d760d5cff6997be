/*
 * Makes one read, change and write pass over a document local to the call; a `change` that throws
 * leaves the file unwritten.
 */
#include "core/profile/ProfileFileEdit.h"

#include "core/profile/ProfileDocument.h"

namespace tembrel {

std::error_code EditProfileFile(const std::string& path, const std::function<void(ProfileImage&)>& change,
                                std::uint64_t* fileLength) {
    ProfileDocument document;
    if (const std::error_code error = document.OpenAndReadProfile(path, fileLength)) return error;
    change(document.ProfileBuffer);
    return document.WriteProfile();
}

}  // namespace tembrel
