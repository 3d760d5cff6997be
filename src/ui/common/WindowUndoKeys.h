// Undo and redo belong to the window, not to one text field: the keys of
// QKeySequence::Undo and Redo (Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z) pressed in the
// field reach the window's actions instead of the field's own undo.
#pragma once

class QWidget;

namespace tembrel {

void LeaveUndoKeysToWindow(QWidget* field);

}  // namespace tembrel
