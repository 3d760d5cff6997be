#include <QEvent>
#include <QTimer>
#include <stdexcept>

#include "support/GuiTestMain.h"
#include "support/ScriptedPrompter.h"
#include "ui/common/TembrelApplication.h"

using namespace tembrel;
using namespace tembrel::test;

namespace {

class ThrowingObject : public QObject {
public:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::User) throw std::runtime_error("Файл «DRC.ini» не записан: нет места на диске.");
        return QObject::event(event);
    }
};

}  // namespace

class TestErrorHandler : public QObject {
    Q_OBJECT
    ScriptedPrompter prompter_;
    TembrelApplication* App() { return static_cast<TembrelApplication*>(QCoreApplication::instance()); }

private slots:
    void init() {
        prompter_.Clear();
        App()->SetErrorPrompter(&prompter_);
    }

    void errorEscapingAnEventIsShown() {
        ThrowingObject object;
        QCoreApplication::postEvent(&object, new QEvent(QEvent::User));
        QCoreApplication::processEvents();
        QCOMPARE(prompter_.Messages.size(), 1);
        QCOMPARE(prompter_.Messages[0].Text, QStringLiteral("Файл «DRC.ini» не записан: нет места на диске."));
        QCOMPARE(prompter_.Messages[0].Caption, QStringLiteral("Ошибка"));
        QVERIFY(prompter_.Messages[0].Icon == MessageIcon::Error);
    }

    void errorOfAHandlerIsShownAndStopsIt() {
        bool reachedTheEnd = false;
        RunReportingErrors([&] {
            throw std::invalid_argument("Идентификатор «abc» в файле «DRC.ini» не является числом.");
            reachedTheEnd = true;
        });
        QVERIFY(!reachedTheEnd);
        QCOMPARE(prompter_.Texts(), QStringList{"Идентификатор «abc» в файле «DRC.ini» не является числом."});
        QCOMPARE(prompter_.Messages[0].Caption, QStringLiteral("Ошибка"));
    }
};

TEMBREL_GUI_TEST_MAIN(TestErrorHandler)
#include "test_error_handler.moc"
