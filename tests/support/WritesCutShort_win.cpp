/*
 * Leaves the action alone and answers false, so the macro skips.
 */
#include "WritesCutShort.h"

namespace tembrel::test {

bool RunWithWritesCutShort(const std::function<void()>&) { return false; }

}  // namespace tembrel::test
