// A request to end the program that comes while a file is being written
// waits for the write: Ctrl+C or the end of a session lets the write finish
// (or roll back) before the process ends as the request would have ended it.
// The requests are SIGINT, SIGTERM and SIGHUP on POSIX systems; Ctrl+C,
// Ctrl+Break, the closing of the console, logoff and shutdown on Windows.
#pragma once

namespace tembrel {

// What to do with such a request when no write is under way; `signalNumber`
// names it (SIGINT, ...; on Windows the console control event). On POSIX
// systems it runs in the signal handler and must be async-signal-safe; on
// Windows it runs in the thread the system starts for the event. Without
// one, the process ends as the request would end it.
using TerminationHandler = void (*)(int signalNumber);

// Installs the handler of those requests, once, at the start of a program;
// on POSIX systems a signal that the process ignores stays ignored.
void DeferTerminationDuringWrites(TerminationHandler whenIdle = nullptr);

// The ending of the process as `signalNumber` would end it without a handler.
void EndProcessBySignal(int signalNumber);

// A write under way: a termination request that comes meanwhile waits until
// the last such write ends.
class UninterruptedWrite {
public:
    UninterruptedWrite();
    ~UninterruptedWrite();
    UninterruptedWrite(const UninterruptedWrite&) = delete;
    UninterruptedWrite& operator=(const UninterruptedWrite&) = delete;
};

}  // namespace tembrel
