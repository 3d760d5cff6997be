// The editor as a user's session ends. A session manager that asks the
// program to save its data gets the main window's question about unsaved
// changes where it allows one (at logout; on Windows, at logoff and
// shutdown). On POSIX systems SIGTERM at logout, SIGHUP when its terminal
// goes and Ctrl+C in it close the main window as its close box closes it,
// once a write under way has finished.
#pragma once

class QWidget;

namespace tembrel {

void CloseOnSessionEnd(QWidget& mainWindow);

}  // namespace tembrel
