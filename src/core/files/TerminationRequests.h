// What UninterruptedWrite.cpp shares with its system parts
// (UninterruptedWrite_posix.cpp, UninterruptedWrite_win.cpp): the request to
// end the program that waits for the writes under way.
#pragma once

#include "core/files/UninterruptedWrite.h"

namespace tembrel::termination {

// The handler given to DeferTerminationDuringWrites.
void SetIdleHandler(TerminationHandler handler);

// A request has come: it is delivered at once when no write is under way,
// else when the last write ends.
void Request(int signalNumber);

// A request has come and is not yet delivered, or a write is under way.
bool Outstanding();

}  // namespace tembrel::termination
