// The one guard of every handler that reaches the core. An exception must
// never leave a handler: on its way to QApplication::notify it would cross
// the frames of Qt's own code (the signal that called the slot, the event
// dispatch, a modal loop), which is not written to be unwound through. Their
// clean-ups would be skipped: a widget left in the middle of a state change,
// a lock or an event loop's bookkeeping never restored. Qt does not promise
// to go on after that.
//
// The guard reports a DataFileError (a file of the program's own that cannot
// be read or written) through the general error handler with its message,
// and a lack of memory as a plain Russian message. Anything else is a
// programming error. A debug build does not catch it: the guard lets nothing
// pass, so the runtime stops at the throw itself, with its stack and the
// exception's type and message. A release build reports the first such
// error of the run and goes on.
#pragma once

#include <functional>
#include <utility>

class QString;

namespace tembrel {

void RunGuarded(const std::function<void()>& handler) noexcept;

// A slot for connect() that runs `handler` behind the guard. The signal's
// arguments are dropped; the handler captures what it needs.
template <typename Handler>
auto Guarded(Handler handler) {
    return [handler = std::move(handler)] { RunGuarded(handler); };
}

// The text shown when memory runs out.
QString OutOfMemoryText();

}  // namespace tembrel
