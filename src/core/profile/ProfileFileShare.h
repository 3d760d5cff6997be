// How an open profile shares its file with other programs: a profile open
// for writing lets others read the file but no other editor open it; one
// open read only lets others read it as well, but none write it.
#pragma once

#include <string>
#include <system_error>

#include "core/files/SystemFiles.h"
#include "core/profile/ProfileFile.h"

namespace tembrel {

// Opens the file at `path` in `mode` under that rule. Fails with
// FileError::HeldByAnotherProgram when another editor's open keeps this one
// out, FileError::NotARegularFile for anything but a regular file, and the
// system's error otherwise.
[[nodiscard]] std::error_code OpenSharedProfile(const std::string& path, ProfileOpenMode mode, SystemFile& file);

}  // namespace tembrel
