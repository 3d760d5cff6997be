// The mouse wheel over a list or slider that does not have the focus would
// change it, and so the profile, while the user only scrolls past: such a
// control takes the wheel only while it has the focus.
#pragma once

class QWidget;

namespace tembrel {

// For every combo box and slider inside `root`.
void IgnoreWheelUnlessFocused(QWidget* root);

}  // namespace tembrel
