#include <windows.h>

#include <csignal>

#include "core/files/TerminationRequests.h"
#include "core/files/UninterruptedWrite.h"

namespace tembrel {

namespace {

// The console's events as the signals that POSIX systems send for them.
int SignalOfEvent(DWORD event) {
    switch (event) {
        case CTRL_C_EVENT: return SIGINT;
        case CTRL_BREAK_EVENT: return SIGBREAK;
        default:  // the console closed, logoff, shutdown
            return SIGTERM;
    }
}

// Windows calls this in a thread of its own, and ends the process once it
// returns from a close, logoff or shutdown event: it returns only when the
// request has been delivered, which ends the process unless an idle handler
// takes it.
BOOL WINAPI OnConsoleControl(DWORD event) {
    termination::Request(SignalOfEvent(event));
    while (termination::Outstanding()) ::Sleep(10);
    return TRUE;
}

}  // namespace

void DeferTerminationDuringWrites(TerminationHandler whenIdle) {
    termination::SetIdleHandler(whenIdle);
    ::SetConsoleCtrlHandler(OnConsoleControl, TRUE);
}

void EndProcessBySignal(int) { ::ExitProcess(STATUS_CONTROL_C_EXIT); }

}  // namespace tembrel
