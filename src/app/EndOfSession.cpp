/*
 * Routes both ways a session can end, termination signals and the session manager's request, to
 * the main window's close().
 */
#include "app/EndOfSession.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QWidget>

#include "app/TerminationSignals.h"

namespace tembrel {

void CloseOnSessionEnd(QWidget& mainWindow) {
    CloseOnTerminationSignals(mainWindow);
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, &mainWindow, [&mainWindow](QSessionManager& manager) {
        // A window that refuses to close cancels the session's end; without permission to
        // interact, close() is not tried.
        if (manager.allowsInteraction() && !mainWindow.close()) manager.cancel();
    });
}

}  // namespace tembrel
