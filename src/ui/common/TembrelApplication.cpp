#include "TembrelApplication.h"

#include <QWidget>
#include <exception>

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
    } catch (const std::exception& error) {
        ReportError(QString::fromUtf8(error.what()));
    } catch (...) {
        ReportError(QStringLiteral("Непредвиденная ошибка."));
    }
    return true;
}

namespace {

void Report(const QString& message) {
    if (auto* app = qobject_cast<TembrelApplication*>(QCoreApplication::instance()))
        app->ReportError(message);
    else
        qCritical("%s", qUtf8Printable(message));
}

}  // namespace

void RunReportingErrors(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        Report(QString::fromUtf8(error.what()));
    } catch (...) {
        Report(QStringLiteral("Непредвиденная ошибка."));
    }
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
