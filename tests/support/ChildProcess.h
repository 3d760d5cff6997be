// Runs a piece of a test in a forked child, for limits, rights and signals
// that must not touch the test process itself: Linux only (ChildTask.h runs
// a child wherever Qt does).
#pragma once

#include <grp.h>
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

inline bool RunningAsRoot() { return geteuid() == 0; }

// The user and group "nobody", whose rights a test takes to see what
// permissions refuse even when it runs as root.
inline constexpr uid_t NobodyId = 65534;

// Gives up the rights of root, if the process has them, for those of nobody;
// false when that failed.
inline bool DropRootRights() {
    if (geteuid() != 0) return true;
    return setgroups(0, nullptr) == 0 && setgid(NobodyId) == 0 && setuid(NobodyId) == 0;
}

// Runs `body` in a child without the rights of root: as nobody when the test
// runs as root, as its own user otherwise. 77: the child could not give its
// rights up.
template <typename Body>
int AsUnprivileged(Body body) {
    return InChildProcess([&] { return DropRootRights() ? body() : 77; });
}

}  // namespace tembrel::test
