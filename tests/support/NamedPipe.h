// A named pipe in the file system (a FIFO), for the cases that must not
// stall on one. Windows has no such file: a case that needs one skips there.
#pragma once

#include <QString>

namespace tembrel::test {

// Makes a named pipe at `path`; false where the file system has none.
bool MakeNamedPipe(const QString& path);

}  // namespace tembrel::test

// Makes the pipe, or skips the case where the system has no named pipes.
#define TEMBREL_MAKE_NAMED_PIPE_OR_SKIP(path)                                                      \
    do {                                                                                            \
        if (!tembrel::test::MakeNamedPipe(path)) QSKIP("this system has no named pipes in its file system"); \
    } while (false)
