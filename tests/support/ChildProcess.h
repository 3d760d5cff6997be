// Runs a piece of a test in a forked child, for limits and locks that must
// not touch the test process itself.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

namespace tembrel::test {

// Runs `body` in a child process and returns its exit code (128 + signal
// when it was killed).
template <typename Body>
int InChildProcess(Body body) {
    const pid_t pid = fork();
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace tembrel::test
