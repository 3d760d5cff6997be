// The application object. It is also the general error handler: an exception
// that escapes an event handler is shown to the user as an error box and
// never crosses the event loop.
#pragma once

#include <QApplication>
#include <functional>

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

// Runs a handler and reports what it throws through the general error
// handler. Handlers that call the store use it so that an exception never
// unwinds through Qt's own frames; notify() stays the last line of defence.
void RunReportingErrors(const std::function<void()>& handler);

}  // namespace tembrel
