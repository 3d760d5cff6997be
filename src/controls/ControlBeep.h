// The beep of the reusable controls for refused keyboard input. The controls
// own this hook so that they depend on nothing above them: the program may
// route it elsewhere, and tests replace it to count the beeps.
#pragma once

#include <functional>

namespace tembrel {

using ControlBeepHook = std::function<void()>;

// Sounds the beep through the current hook (by default QApplication::beep).
void ControlBeep();

// Installs a new hook and returns the previous one; an empty hook restores
// the default.
ControlBeepHook SetControlBeepHook(ControlBeepHook hook);

}  // namespace tembrel
