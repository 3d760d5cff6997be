// Changing a profile file in place, as the editor's Save does: the file is
// opened and locked against an editor holding it, read as the editor reads
// it, changed in memory and written back whole at offset 0. Bytes past the
// image keep their place; nothing else of the file changes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <system_error>

#include "core/profile/ProfileLayout.h"

namespace tembrel {

// Opens the existing file at `path`, reads its image, lets `change` alter
// it, and writes it back. Nothing is written when the open or the read
// fails; on any failure the reason is returned. `fileLength`, when given,
// gets the file's length once it is read.
[[nodiscard]] std::error_code EditProfileFile(const std::string& path,
                                              const std::function<void(ProfileImage&)>& change,
                                              std::uint64_t* fileLength = nullptr);

}  // namespace tembrel
