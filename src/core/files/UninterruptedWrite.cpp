#include "core/files/UninterruptedWrite.h"

#include <atomic>

#include "core/files/TerminationRequests.h"

namespace tembrel {

namespace {

std::atomic<int> WritesUnderWay{0};
std::atomic<int> PendingSignal{0};
std::atomic<TerminationHandler> IdleHandler{nullptr};

void Deliver(int signalNumber) {
    if (const TerminationHandler handler = IdleHandler.load()) handler(signalNumber);
    else EndProcessBySignal(signalNumber);
}

}  // namespace

namespace termination {

void SetIdleHandler(TerminationHandler handler) { IdleHandler = handler; }

// The request is noted first and the writes counted after, and a write that
// ends takes the note after it is no longer counted: one of the two always
// sees the request, and only one delivers it.
void Request(int signalNumber) {
    PendingSignal = signalNumber;
    if (WritesUnderWay == 0)
        if (const int pending = PendingSignal.exchange(0)) Deliver(pending);
}

bool Outstanding() { return PendingSignal != 0 || WritesUnderWay != 0; }

}  // namespace termination

UninterruptedWrite::UninterruptedWrite() { ++WritesUnderWay; }

UninterruptedWrite::~UninterruptedWrite() {
    if (--WritesUnderWay == 0)
        if (const int pending = PendingSignal.exchange(0)) Deliver(pending);
}

}  // namespace tembrel
