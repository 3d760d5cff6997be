// The one guard of every handler that reaches the core. Qt's widget and GUI
// libraries are built without unwind tables, so an exception must never
// leave a handler: QApplication::notify would catch it too late, and the
// program would end in std::terminate.
//
// The guard reports a DataFileError (a file of the program's own that cannot
// be read or written) through the general error handler with its message,
// and a lack of memory as a plain Russian message. Anything else is a
// programming error. A debug build does not catch it: no frame above a
// handler can (Qt's have no unwind tables), so the runtime stops at the throw
// itself, with its stack and the exception's type and message. A release
// build reports the first such error of the run and goes on.
#pragma once

#include <functional>
#include <utility>

class QString;

namespace tembrel {

#ifdef NDEBUG
inline constexpr bool GuardCatchesEverything = true;
#else
inline constexpr bool GuardCatchesEverything = false;
#endif

void RunGuarded(const std::function<void()>& handler) noexcept(GuardCatchesEverything);

// A slot for connect() that runs `handler` behind the guard. The signal's
// arguments are dropped; the handler captures what it needs.
template <typename Handler>
auto Guarded(Handler handler) {
    return [handler = std::move(handler)] { RunGuarded(handler); };
}

// The text shown when memory runs out.
QString OutOfMemoryText();

}  // namespace tembrel
