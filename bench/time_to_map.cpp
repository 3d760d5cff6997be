// Times a program from its start to its first window on the screen, and on
// to the moment it has done what its start set going, from outside the
// program:
//   time_to_map [--until-idle MS] [--settle MS] [--timeout S] -- COMMAND ARGS...
// Watches the X server of $DISPLAY for the first top-level window mapped
// (override-redirect windows such as menus and tooltips do not count), then
// prints the microseconds from the fork to that map on standard output.
// With --until-idle it then samples the processor time of the whole process
// (user and system, every thread, those ended included: the utime + stime of
// /proc/PID/stat, read through the process's CPU clock, which counts in
// nanoseconds where /proc counts in 10 ms ticks) every PollMs. The program is
// ready at the last sample that saw the processor time grow before it stayed
// the same for MS milliseconds; a second line gives the wall microseconds
// from the fork to that sample, the processor microseconds used until then,
// and the resident memory (VmRSS, kB) once idle. With --settle it waits MS
// milliseconds more and prints the resident memory on a last line. The
// program's process group is then ended. The program's own output goes to
// standard error.
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

constexpr int ExitError = 1;
constexpr int ExitUsage = 2;
constexpr long TerminateGraceMs = 2000;
// How often the processor time is sampled while waiting for the program to
// go idle: small beside the start-up times measured, and cheap (one system
// call a sample).
constexpr long PollMicroseconds = 2000;

long long NowMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

void SleepMilliseconds(long ms) {
    timespec delay{ms / 1000, (ms % 1000) * 1000000};
    while (nanosleep(&delay, &delay) != 0 && errno == EINTR) {
    }
}

struct Options {
    long IdleMs = -1;    // no waiting for idle when negative
    long SettleMs = -1;  // no memory reading when negative
    long TimeoutS = 20;
    char** Command = nullptr;
};

bool ParseNumber(const char* text, long& value) {
    char* end = nullptr;
    errno = 0;
    value = std::strtol(text, &end, 10);
    return errno == 0 && end != text && *end == '\0' && value >= 0;
}

bool ParseOptions(int argc, char** argv, Options& options) {
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        long* target = std::strcmp(argv[i], "--settle") == 0       ? &options.SettleMs
                       : std::strcmp(argv[i], "--until-idle") == 0 ? &options.IdleMs
                       : std::strcmp(argv[i], "--timeout") == 0    ? &options.TimeoutS
                                                                   : nullptr;
        if (!target || i + 1 >= argc || !ParseNumber(argv[i + 1], *target)) return false;
        ++i;
    }
    if (i + 1 >= argc) return false;
    options.Command = argv + i + 1;
    return true;
}

// The resident memory of a process in kB, or -1 when it cannot be read.
long ResidentKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.compare(0, 6, "VmRSS:") == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// The processor time the whole process has used, in microseconds: its CPU
// clock when the kernel gives one for it, else utime + stime of
// /proc/PID/stat (in clock ticks). -1 when neither can be read.
class ProcessorTime {
public:
    explicit ProcessorTime(pid_t pid) : pid_(pid) { haveClock_ = clock_getcpuclockid(pid, &clock_) == 0; }

    long long Microseconds() const {
        timespec used{};
        if (haveClock_ && clock_gettime(clock_, &used) == 0)
            return static_cast<long long>(used.tv_sec) * 1000000 + used.tv_nsec / 1000;
        return FromProcStat();
    }

private:
    long long FromProcStat() const {
        std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
        std::string text;
        if (!std::getline(stat, text)) return -1;
        // The fields after the command name, which is in parentheses and may hold spaces.
        const std::size_t end = text.rfind(')');
        if (end == std::string::npos) return -1;
        const char* at = text.c_str() + end + 1;
        unsigned long long utime = 0, stime = 0;
        // state ppid pgrp session tty_nr tpgid flags minflt cminflt majflt cmajflt utime stime
        if (std::sscanf(at, " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &utime, &stime) != 2) return -1;
        return static_cast<long long>((utime + stime) * 1000000ULL / static_cast<unsigned long long>(sysconf(_SC_CLK_TCK)));
    }

    pid_t pid_;
    clockid_t clock_{};
    bool haveClock_ = false;
};

struct ReadyReading {
    long long WallUs = 0;       // from the fork to the last sample that saw the processor time grow
    long long ProcessorUs = 0;  // used until that sample
    long Kilobytes = 0;         // resident once idle
};

enum class IdleResult { Idle, Exited, TimedOut };

// Samples the processor time of `pid` until it has not grown for `idleMs`;
// `ready` gets the last sample that saw it grow.
IdleResult WaitUntilIdle(pid_t pid, long long start, long idleMs, long long deadline, ReadyReading& ready) {
    const ProcessorTime processor(pid);
    long long used = processor.Microseconds();
    if (used < 0) return IdleResult::Exited;
    long long grew = NowMicroseconds();
    ready = {grew - start, used, 0};
    for (;;) {
        timespec delay{0, PollMicroseconds * 1000};
        while (nanosleep(&delay, &delay) != 0 && errno == EINTR) {
        }
        const long long now = NowMicroseconds();
        const long long sample = processor.Microseconds();
        if (sample < 0 || waitpid(pid, nullptr, WNOHANG) == pid) return IdleResult::Exited;
        if (sample > used) {
            used = sample;
            grew = now;
            ready = {now - start, sample, 0};
        } else if (now - grew >= idleMs * 1000LL) {
            break;
        }
        if (now > deadline) return IdleResult::TimedOut;
    }
    // Read once the program is idle, not at every sample.
    ready.Kilobytes = ResidentKilobytes(pid);
    return IdleResult::Idle;
}

pid_t StartInOwnGroup(char** command) {
    const pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        dup2(STDERR_FILENO, STDOUT_FILENO);
        execvp(command[0], command);
        std::fprintf(stderr, "time_to_map: cannot run %s: %s\n", command[0], std::strerror(errno));
        _exit(127);
    }
    if (pid > 0) setpgid(pid, pid);  // also here, so that no signal can reach the group before it exists
    return pid;
}

// Ends the process group led by `pid`: SIGTERM, SIGKILL after a grace time,
// and reaps the leader unless it was reaped already.
void EndGroup(pid_t pid, bool reaped) {
    kill(-pid, SIGTERM);
    for (long waited = 0; !reaped && waited < TerminateGraceMs; waited += 20) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) reaped = true;
        else SleepMilliseconds(20);
    }
    kill(-pid, SIGKILL);
    if (!reaped) waitpid(pid, nullptr, 0);
}

bool IsTopLevelMap(const XEvent& event, Window root) {
    return event.type == MapNotify && event.xmap.event == root && !event.xmap.override_redirect;
}

enum class WaitResult { Mapped, Exited, TimedOut };

WaitResult WaitForTopLevelMap(Display* display, pid_t pid, long long deadline) {
    const Window root = DefaultRootWindow(display);
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (IsTopLevelMap(event, root)) return WaitResult::Mapped;
        }
        if (waitpid(pid, nullptr, WNOHANG) == pid) return WaitResult::Exited;
        const long long left = deadline - NowMicroseconds();
        if (left <= 0) return WaitResult::TimedOut;
        // Wakes at least every 50 ms to notice a program that exited.
        poll(&connection, 1, static_cast<int>(std::min(left / 1000 + 1, 50LL)));
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: %s [--until-idle MS] [--settle MS] [--timeout S] -- COMMAND ARGS...\n",
                     argv[0]);
        return ExitUsage;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "time_to_map: cannot open display \"%s\"\n", XDisplayName(nullptr));
        return ExitError;
    }
    fcntl(ConnectionNumber(display), F_SETFD, FD_CLOEXEC);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const long long start = NowMicroseconds();
    const pid_t pid = StartInOwnGroup(options.Command);
    if (pid < 0) {
        std::fprintf(stderr, "time_to_map: cannot fork: %s\n", std::strerror(errno));
        return ExitError;
    }
    const WaitResult result = WaitForTopLevelMap(display, pid, start + options.TimeoutS * 1000000LL);
    const long long mapped = NowMicroseconds();
    XCloseDisplay(display);

    if (result == WaitResult::Exited) {
        std::fprintf(stderr, "time_to_map: %s exited before mapping a window\n", options.Command[0]);
        EndGroup(pid, true);
        return ExitError;
    }
    if (result == WaitResult::TimedOut) {
        std::fprintf(stderr, "time_to_map: %s mapped no window within %ld s\n", options.Command[0], options.TimeoutS);
        EndGroup(pid, false);
        return ExitError;
    }
    std::printf("%lld\n", mapped - start);
    if (options.IdleMs >= 0) {
        ReadyReading ready;
        const IdleResult idle =
            WaitUntilIdle(pid, start, options.IdleMs, start + options.TimeoutS * 1000000LL, ready);
        if (idle != IdleResult::Idle) {
            std::fprintf(stderr, "time_to_map: %s %s\n", options.Command[0],
                         idle == IdleResult::Exited ? "exited before it went idle"
                                                    : "did not go idle within the time allowed");
            EndGroup(pid, idle == IdleResult::Exited);
            return ExitError;
        }
        std::printf("%lld %lld %ld\n", ready.WallUs, ready.ProcessorUs, ready.Kilobytes);
        std::fflush(stdout);  // seen at once by a reader of a pipe, while --settle waits
    }
    if (options.SettleMs >= 0) {
        SleepMilliseconds(options.SettleMs);
        const long kilobytes = ResidentKilobytes(pid);
        if (kilobytes < 0) {
            std::fprintf(stderr, "time_to_map: no memory reading of %s, did it exit?\n", options.Command[0]);
            EndGroup(pid, false);
            return ExitError;
        }
        std::printf("%ld\n", kilobytes);
    }
    std::fflush(stdout);
    EndGroup(pid, false);
    return 0;
}
