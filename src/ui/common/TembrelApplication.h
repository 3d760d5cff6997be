// The application object. It is also the general error handler: it shows
// the errors that the guard of the handlers (GuardedHandler.h) reports, and
// its notify() is the last line for an exception that escapes an event
// handler without the guard.
#pragma once

#include <QApplication>

namespace tembrel {

class Prompter;

class TembrelApplication : public QApplication {
    Q_OBJECT
public:
    TembrelApplication(int& argc, char** argv);

    // The prompter that reports errors; the application does not own it.
    void SetErrorPrompter(Prompter* prompter) { errorPrompter_ = prompter; }

    bool notify(QObject* receiver, QEvent* event) override;

    // Shows `message` as the general error box, owned by the active window.
    void ReportError(const QString& message);

private:
    Prompter* errorPrompter_ = nullptr;
};

}  // namespace tembrel
