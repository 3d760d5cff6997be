/*
 * Lowers the process's file size limit around the action, then puts it back.
 */
#include <sys/resource.h>

#include <csignal>

#include "WritesCutShort.h"

namespace tembrel::test {

bool RunWithWritesCutShort(const std::function<void()>& action) {
    // Left at its default, this signal would end the process instead of letting the write fail.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limited = saved;
    limited.rlim_cur = 1000;
    setrlimit(RLIMIT_FSIZE, &limited);
    action();
    setrlimit(RLIMIT_FSIZE, &saved);
    return true;
}

}  // namespace tembrel::test
