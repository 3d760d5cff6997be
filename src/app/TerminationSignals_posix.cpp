/*
 * Carries a termination signal from its handler to the event loop as one byte through a socket
 * pair, because Qt may not be called from a signal handler.
 */
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QWidget>

#include "app/TerminationSignals.h"
#include "core/files/UninterruptedWrite.h"

namespace tembrel {

namespace {

int SignalWriteEnd = -1;

// In the signal handler: only a write to the socket.
void PassSignalToWindow(int signalNumber) {
    const char byte = static_cast<char>(signalNumber);
    // The socket does not block, so a full one makes the write fail instead of hanging the
    // handler.
    if (::write(SignalWriteEnd, &byte, 1) != 1) EndProcessBySignal(signalNumber);
}

}  // namespace

void CloseOnTerminationSignals(QWidget& mainWindow) {
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, ends) == 0) {
        SignalWriteEnd = ends[1];
        auto* notifier = new QSocketNotifier(ends[0], QSocketNotifier::Read, &mainWindow);
        QObject::connect(notifier, &QSocketNotifier::activated, &mainWindow, [&mainWindow, readEnd = ends[0]] {
            char byte = 0;
            // Drains the socket, so signals that pile up lead to one close().
            while (::read(readEnd, &byte, 1) == 1) {
            }
            mainWindow.close();
        });
        // Registered last, once the write end and the notifier are ready.
        DeferTerminationDuringWrites(PassSignalToWindow);
    } else {
        DeferTerminationDuringWrites();
    }
}

}  // namespace tembrel
