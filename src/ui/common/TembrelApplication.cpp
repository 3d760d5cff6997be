#include "TembrelApplication.h"

#include <QWidget>

#include "GuardedHandler.h"
#include "Prompter.h"

namespace tembrel {

TembrelApplication::TembrelApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // The application title. No display name: on X11 Qt would append it to
    // every window caption ("Редактирование hex-данных — Tembrel").
    setApplicationName(QStringLiteral("Tembrel"));
}

bool TembrelApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // The last line: a handler without the guard. Classified and
        // reported as the guard does it.
        RunGuarded([] { throw; });
    }
    return true;
}

void TembrelApplication::ReportError(const QString& message) {
    QWidget* owner = activeModalWidget();
    if (!owner) owner = activeWindow();
    if (errorPrompter_)
        ShowError(*errorPrompter_, owner, message);
    else
        qCritical("%s", qUtf8Printable(message));
}

}  // namespace tembrel
