// The guard of the handlers and the general error handler behind it.
#include <QEvent>
#include <QProcess>
#include <QPushButton>
#include <new>
#include <stdexcept>

#include "core/files/DataFileError.h"
#include "support/GuiTestMain.h"
#include "support/ScriptedPrompter.h"
#include "ui/common/GuardedHandler.h"
#include "ui/common/TembrelApplication.h"

using namespace tembrel;
using namespace tembrel::test;

namespace {

const char* const DiskFull = "Не удалось записать файл \"DRC.ini\": нет места на диске.";

class ThrowingObject : public QObject {
public:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::User) throw DataFileError("DRC.ini", DiskFull);
        return QObject::event(event);
    }
};

const char* const ChildArgument = "--click-handler-with-a-programming-error";

void ClickHandlerWithAProgrammingError() {
    QPushButton button;
    QObject::connect(&button, &QPushButton::clicked, &button, Guarded([] { throw std::logic_error("vector index"); }));
    button.click();
    button.click();
}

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

    // What the guard shows for the errors a handler can meet, and that the
    // handler ends at the throw.
    void guardReportsWhatTheCoreThrows_data() {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("text");
        QTest::newRow("file error") << 0 << QString::fromUtf8(DiskFull);
        QTest::newRow("out of memory, never \"std::bad_alloc\"")
            << 1 << "Не хватает памяти для этой операции. Закройте другие программы и повторите её.";
    }

    void guardReportsWhatTheCoreThrows() {
        QFETCH(int, error);
        QFETCH(QString, text);
        bool reachedTheEnd = false;
        RunGuarded([&] {
            if (error == 0) throw DataFileError("DRC.ini", DiskFull);
            throw std::bad_alloc();
            reachedTheEnd = true;
        });
        QVERIFY(!reachedTheEnd);
        QCOMPARE(prompter_.Texts(), QStringList{text});
        QCOMPARE(prompter_.Messages[0].Caption, QStringLiteral("Ошибка"));
        QVERIFY(prompter_.Messages[0].Icon == MessageIcon::Error);
    }

    // A click runs its handler inside Qt's widget code: the guard reports
    // the exception before it would cross Qt's frames, and the program goes on.
    void errorInAClickedHandlerNeverReachesQt() {
        QPushButton button(QStringLiteral("Сохранить"));
        int clicks = 0;
        QObject::connect(&button, &QPushButton::clicked, &button, Guarded([&] {
                             ++clicks;
                             throw DataFileError("DRC.ini", DiskFull);
                         }));
        button.show();
        QTest::mouseClick(&button, Qt::LeftButton);
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(clicks, 2);  // the program goes on
        QCOMPARE(prompter_.Texts(), (QStringList{DiskFull, DiskFull}));
    }

    // Any other exception is a programming error. A debug build stops at
    // the throw inside the click (seen in a child process); a release build
    // reports the first one and goes on.
    void programmingErrorStopsADebugBuild() {
#ifdef NDEBUG
        ClickHandlerWithAProgrammingError();
        QCOMPARE(prompter_.Messages.size(), 1);
        QVERIFY(prompter_.Messages[0].Text.contains(QStringLiteral("Внутренняя ошибка программы")));
#else
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(ChildArgument)});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        const QString output = QString::fromLocal8Bit(child.readAllStandardError());
        // Stopped at the throw: the runtime still knows the exception.
        QVERIFY2(output.contains(QStringLiteral("std::logic_error")) && output.contains(QStringLiteral("vector index")),
                 qPrintable(output));
#endif
    }

    // The last line: an exception that escapes an event handler without
    // the guard is reported by the application object as the guard does.
    void errorEscapingAnEventIsShown() {
        ThrowingObject object;
        QCoreApplication::postEvent(&object, new QEvent(QEvent::User));
        QCoreApplication::processEvents();
        QCOMPARE(prompter_.Texts(), QStringList{DiskFull});
        QCOMPARE(prompter_.Messages[0].Caption, QStringLiteral("Ошибка"));
    }
};

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("offscreen")).toUtf8());
    TembrelApplication app(argc, argv);
    if (argc == 2 && qstrcmp(argv[1], ChildArgument) == 0) {
        ClickHandlerWithAProgrammingError();
        return 0;
    }
    TestErrorHandler test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_error_handler.moc"
