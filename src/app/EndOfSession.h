// The editor as a user's session ends: SIGTERM at logout, SIGHUP when its
// terminal goes, Ctrl+C in it. A write under way finishes first; then the
// main window closes as its close box closes it, asking about unsaved
// changes. A session manager that asks the program to save its data gets the
// same question where it allows one.
#pragma once

class QWidget;

namespace tembrel {

void CloseOnSessionEnd(QWidget& mainWindow);

}  // namespace tembrel
