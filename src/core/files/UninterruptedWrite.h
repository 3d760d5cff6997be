// SIGINT, SIGTERM and SIGHUP wait while a file is being written: Ctrl+C or
// the end of a session lets the write finish (or roll back) before the
// process ends as the signal would have ended it.
#pragma once

namespace tembrel {

// What to do with such a signal when no write is under way; it must be
// async-signal-safe. Without one, the process ends as the signal would end it.
using TerminationHandler = void (*)(int signalNumber);

// Installs the handler of the three signals, once, at the start of a
// program; a signal that the process ignores stays ignored.
void DeferTerminationDuringWrites(TerminationHandler whenIdle = nullptr);

// The ending of the process as `signalNumber` would end it without a handler.
void EndProcessBySignal(int signalNumber);

// A write under way: a termination signal that comes meanwhile waits until
// the last such write ends.
class UninterruptedWrite {
public:
    UninterruptedWrite();
    ~UninterruptedWrite();
    UninterruptedWrite(const UninterruptedWrite&) = delete;
    UninterruptedWrite& operator=(const UninterruptedWrite&) = delete;
};

}  // namespace tembrel
