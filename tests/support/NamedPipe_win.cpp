/*
 * Touches no file and answers false, so the macro skips the case.
 */
#include "NamedPipe.h"

namespace tembrel::test {

bool MakeNamedPipe(const QString&) { return false; }

}  // namespace tembrel::test
