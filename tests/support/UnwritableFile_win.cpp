// The read-only attribute that the permissions set stops administrators too.
#include "UnwritableFile.h"

namespace tembrel::test {

bool UnwritableFile::BlockPrivilegedWrites() { return true; }

void UnwritableFile::UnblockPrivilegedWrites() {}

}  // namespace tembrel::test
