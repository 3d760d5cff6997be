// When a window makes its controls: the program makes some windows, and
// parts of windows, that may stay unseen for the whole run.
#pragma once

namespace tembrel {

enum class ControlCreation {
    AtOnce,           // with the window
    WhenFirstNeeded,  // before they are first shown or touched
};

}  // namespace tembrel
