/*
 * Runs a handler and turns what it throws into a message: RunGuarded chooses the text by the
 * exception's type, and Report hands it to the application object or, when that is of another
 * class, to the log.
 */
#include "GuardedHandler.h"

#include <QCoreApplication>
#include <QString>
#include <exception>
#include <new>

#include "TembrelApplication.h"
#include "core/files/DataFileError.h"

namespace tembrel {

namespace {

void Report(const QString& message) {
    if (auto* app = qobject_cast<TembrelApplication*>(QCoreApplication::instance()))
        app->ReportError(message);
    else
        qCritical("%s", qUtf8Printable(message));
}

#ifdef NDEBUG
void ReportProgrammingError(const char* what) {
    // Static, so it holds for the whole run: later errors of this kind go to the log without
    // another message.
    static bool reported = false;
    qCritical("Internal error: %s", what);
    if (reported) return;
    reported = true;
    Report(QStringLiteral("Внутренняя ошибка программы: %1. Сохраните профиль под новым именем и перезапустите "
                          "программу.")
               .arg(QString::fromUtf8(what)));
}
#endif

}  // namespace

QString OutOfMemoryText() {
    return QStringLiteral("Не хватает памяти для этой операции. Закройте другие программы и повторите её.");
}

// Because of noexcept, an exception that no catch takes, or one thrown while reporting, ends in
// std::terminate.
void RunGuarded(const std::function<void()>& handler) noexcept {
    try {
        handler();
    } catch (const DataFileError& error) {
        Report(QString::fromUtf8(error.what()));
    } catch (const std::bad_alloc&) {
        Report(OutOfMemoryText());
    }
#ifdef NDEBUG
    catch (const std::exception& error) {
        ReportProgrammingError(error.what());
    } catch (...) {
        ReportProgrammingError("unknown exception");
    }
#endif
}

}  // namespace tembrel
