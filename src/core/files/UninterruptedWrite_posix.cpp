/*
 * Routes the termination signals of POSIX systems into termination::Request, which delivers them
 * at once or after the last write. When no idle handler is set, delivery comes back to
 * EndProcessBySignal, which restores the default action and raises the signal again, so that the
 * parent process sees a death by that signal.
 */
#include <csignal>

#include "core/files/TerminationRequests.h"
#include "core/files/UninterruptedWrite.h"

namespace tembrel {

namespace {

constexpr int Signals[] = {SIGINT, SIGTERM, SIGHUP};

void OnTerminationSignal(int signalNumber) { termination::Request(signalNumber); }

}  // namespace

void DeferTerminationDuringWrites(TerminationHandler whenIdle) {
    // Set before the signal handlers, so that a signal arriving right after their installation
    // already finds it.
    termination::SetIdleHandler(whenIdle);
    for (const int signalNumber : Signals) {
        struct sigaction old {};
        if (::sigaction(signalNumber, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = OnTerminationSignal;
        sigemptyset(&action.sa_mask);
        // System calls that can be restarted go on after the handler instead of failing with
        // EINTR.
        action.sa_flags = SA_RESTART;
        ::sigaction(signalNumber, &action, nullptr);
    }
}

void EndProcessBySignal(int signalNumber) {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(signalNumber, &action, nullptr);
    // A signal is blocked while its own handler runs; without unblocking it, the raise below would
    // stay pending until that handler returns.
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signalNumber);
    ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(signalNumber);
}

}  // namespace tembrel
