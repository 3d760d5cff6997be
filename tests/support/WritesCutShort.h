// Runs a piece of a test while no file may grow past 1000 bytes, so that a
// profile write fails part-way with "file too large". Linux has the limit;
// on Windows a case that needs it skips.
#pragma once

#include <functional>

namespace tembrel::test {

// Runs `action` under the limit; false, with `action` not run, where the
// system has no such limit.
bool RunWithWritesCutShort(const std::function<void()>& action);

}  // namespace tembrel::test

// Runs the statement with writes cut short, or skips the case.
#define TEMBREL_WITH_WRITES_CUT_SHORT_OR_SKIP(statement)                                                  \
    do {                                                                                                   \
        if (!tembrel::test::RunWithWritesCutShort([&] { statement; })) QSKIP("this system has no file size limit"); \
    } while (false)
