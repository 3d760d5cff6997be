// The system part of CloseOnSessionEnd (TerminationSignals_posix.cpp,
// TerminationSignals_win.cpp): the requests to end the program, other than
// the session manager's, that close the main window.
#pragma once

class QWidget;

namespace tembrel {

void CloseOnTerminationSignals(QWidget& mainWindow);

}  // namespace tembrel
