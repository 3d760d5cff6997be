// Times one run of a command as a whole process, from outside:
//   process_time -- COMMAND ARGS...
// Prints the wall-clock microseconds from the fork to the end of the
// process and the processor microseconds it used (user and system), on one
// line. The command's standard output is thrown away.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

long long NowMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

long long Microseconds(const timeval& time) { return static_cast<long long>(time.tv_sec) * 1000000 + time.tv_usec; }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || std::strcmp(argv[1], "--") != 0) {
        std::fprintf(stderr, "usage: %s -- COMMAND ARGS...\n", argv[0]);
        return 2;
    }
    const long long start = NowMicroseconds();
    const pid_t child = fork();
    if (child < 0) return 1;
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) dup2(null, STDOUT_FILENO);
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) return 1;
    const long long wall = NowMicroseconds() - start;
    std::printf("%lld %lld\n", wall, Microseconds(usage.ru_utime) + Microseconds(usage.ru_stime));
    return WIFEXITED(status) && WEXITSTATUS(status) == 127 ? 1 : 0;
}
