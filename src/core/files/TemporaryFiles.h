// The new files that replace a file are written beside it under a name of
// their own until they are complete: ".<name>.<pid>.<n>.tembrel-new".
#pragma once

#include <string>
#include <string_view>

namespace tembrel {

// A name for a new file beside `target`, not used before by this process.
std::string TemporaryName(const std::string& target);

// Removes the temporary files in the folder whose writers no longer run,
// whether the file they were to replace is still there or not. Best effort:
// what cannot be removed stays.
void RemoveLeftoverTemporaries(const std::string& folder);

// Puts `bytes` in the place of `target` through a new file beside it, which
// is complete and on disk before it takes the name, so that a failure at any
// step leaves the old file as it was; the new file takes the old one's
// attributes as far as the program may set them. `replacesExisting` tells
// whether there is a file to replace. Returns 0 or the errno of the step
// that failed; no new file is left behind.
int ReplaceThroughNewFile(const std::string& target, std::string_view bytes, bool replacesExisting);

}  // namespace tembrel
