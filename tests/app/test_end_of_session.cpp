// The editor as a session ends: SIGTERM, SIGINT or SIGHUP closes the window
// as its close box does, asking about unsaved changes first.
#include <csignal>

#include <QTest>

#include "app/EndOfSession.h"
#include "core/files/UninterruptedWrite.h"
#include "support/GuiTestMain.h"
#include "support/MainFormHarness.h"
#include "support/TestFiles.h"

using namespace tembrel;
using namespace tembrel::test;

class TestEndOfSession : public QObject {
    Q_OBJECT

private slots:
    void terminationSignalClosesTheWindowAsTheCloseBoxDoes() {
        for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
            MainFormHarness h({{"voice.apf", PatternImage()}});
            h.OpenProfile(h.Path("voice.apf"));
            CloseOnSessionEnd(h.Form());
            h.Session.SetByte(0, 0x5A);
            QVERIFY(h.Session.Modified());

            // Отмена keeps the window and the change.
            h.Prompter.Answers = {MessageAnswer::Cancel};
            ::raise(signalNumber);
            QTRY_COMPARE(h.Prompter.Messages.size(), 1);
            QCOMPARE(h.Prompter.Messages[0].Text, QStringLiteral("Сохранить изменения в аудио-профиле?"));
            QVERIFY(h.Form().isVisible());
            QVERIFY(h.Session.Modified());

            // Да saves, and the window closes.
            h.Prompter.Answers = {MessageAnswer::Yes};
            ::raise(signalNumber);
            QTRY_VERIFY(!h.Form().isVisible());
            QCOMPARE(ReadWholeFile(h.Path("voice.apf")).at(0), '\x5A');
        }
        DeferTerminationDuringWrites();
    }
};

TEMBREL_GUI_TEST_MAIN(TestEndOfSession)
#include "test_end_of_session.moc"
