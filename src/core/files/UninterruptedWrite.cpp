#include "core/files/UninterruptedWrite.h"

#include <csignal>

#include <atomic>

namespace tembrel {

namespace {

constexpr int Signals[] = {SIGINT, SIGTERM, SIGHUP};

std::atomic<int> WritesUnderWay{0};
std::atomic<int> PendingSignal{0};
std::atomic<TerminationHandler> IdleHandler{nullptr};

void Deliver(int signalNumber) {
    if (const TerminationHandler handler = IdleHandler.load()) handler(signalNumber);
    else EndProcessBySignal(signalNumber);
}

// The signal is noted first and the writes counted after, and a write that
// ends takes the note after it is no longer counted: one of the two always
// sees the signal, and only one delivers it.
void OnTerminationSignal(int signalNumber) {
    PendingSignal = signalNumber;
    if (WritesUnderWay == 0)
        if (const int pending = PendingSignal.exchange(0)) Deliver(pending);
}

}  // namespace

void DeferTerminationDuringWrites(TerminationHandler whenIdle) {
    IdleHandler = whenIdle;
    for (const int signalNumber : Signals) {
        struct sigaction old {};
        if (::sigaction(signalNumber, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = OnTerminationSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(signalNumber, &action, nullptr);
    }
}

void EndProcessBySignal(int signalNumber) {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(signalNumber, &action, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signalNumber);
    ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(signalNumber);
}

UninterruptedWrite::UninterruptedWrite() { ++WritesUnderWay; }

UninterruptedWrite::~UninterruptedWrite() {
    if (--WritesUnderWay == 0)
        if (const int pending = PendingSignal.exchange(0)) Deliver(pending);
}

}  // namespace tembrel
