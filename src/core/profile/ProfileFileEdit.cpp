#include "core/profile/ProfileFileEdit.h"

#include "core/profile/ProfileDocument.h"

namespace tembrel {

std::error_code EditProfileFile(const std::string& path, const std::function<void(ProfileImage&)>& change) {
    ProfileDocument document;
    document.ProfilePath = path;
    if (const std::error_code error = document.OpenProfileFile(ProfileOpenMode::ExistingOnly)) return error;
    if (const std::error_code error = document.ReadProfile()) return error;
    change(document.ProfileBuffer);
    return document.WriteProfile();
}

}  // namespace tembrel
