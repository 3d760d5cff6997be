// Qt's own texts in Russian: the buttons of message boxes and the file
// dialogs, to match the program's interface.
#pragma once

class QCoreApplication;

namespace tembrel {

// Installs Qt's Russian translation into `app` when it is installed on the
// system; returns whether it was found.
bool InstallQtTranslation(QCoreApplication& app);

}  // namespace tembrel
