// A profile file dropped onto the main window opens as Open opens it.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "support/GuiTestMain.h"
#include "support/MainFormHarness.h"
#include "support/TestFiles.h"

using namespace tembrel;
using namespace tembrel::test;

namespace {

// Drags `files` over the window and drops them, as the file manager does.
// Returns whether the window took the drag.
bool DragAndDrop(QWidget& window, const QStringList& files) {
    // Both events below keep only a pointer to this object, so it has to live until the drop has
    // been handled. A local is enough because sendEvent returns after the window has handled the
    // event.
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& file : files) urls << QUrl::fromLocalFile(file);
    data.setUrls(urls);
    const QPoint centre = window.rect().center();
    QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    // A window that refuses the enter event gets no drop in a real drag either, so the drop is not
    // sent.
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(centre), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    return drop.isAccepted();
}

}  // namespace

class TestProfileDrop : public QObject {
    Q_OBJECT

private slots:
    void dropOpensTheProfile() {
        MainFormHarness h;
        // The capital extension is deliberate: voice.APF has to be taken just as voice.apf is in
        // the tests below.
        WriteWholeFile(h.Path("voice.APF"), PatternImage());
        QVERIFY(DragAndDrop(h.Form(), {h.Path("voice.APF")}));
        QCOMPARE(h.Title(), QStringLiteral("voice.APF - Tembrel"));
        QVERIFY(h.Action("NSaveAPF")->isEnabled());
        // Nothing was open before the drop, so there is nothing to ask about and no message may
        // appear.
        QVERIFY(h.Prompter.Messages.isEmpty());
    }

    // A changed profile brings the question first; Yes saves it, then the
    // dropped file opens.
    void dropAsksAboutUnsavedChanges() {
        MainFormHarness h;
        WriteWholeFile(h.Path("voice.apf"), PatternImage());
        WriteWholeFile(h.Path("other.apf"), PatternImage());
        h.OpenProfile(h.Path("voice.apf"));
        // XOR with FF flips every bit, so the byte differs from the file whatever the pattern
        // holds there.
        h.Document.ProfileBuffer[0x20] ^= 0xFF;
        // The answer has to be queued before the drop, since the question comes up while the drop
        // is being handled.
        h.Prompter.Answers << MessageAnswer::Yes;
        QVERIFY(DragAndDrop(h.Form(), {h.Path("other.apf")}));
        QCOMPARE(h.Prompter.Texts(), (QStringList{QStringLiteral("Сохранить изменения в аудио-профиле?"),
                                                  QStringLiteral("Аудио-профиль voice.apf сохранён.")}));
        // The flipped byte in voice.apf proves that Yes wrote the old profile to its own file
        // before other.apf replaced it in the window.
        QCOMPARE(ReadWholeFile(h.Path("voice.apf")).at(0x20), char(PatternImage().at(0x20) ^ 0xFF));
        QCOMPARE(h.Title(), QStringLiteral("other.apf - Tembrel"));
    }

    void otherDropsAreRefused_data() {
        QTest::addColumn<QStringList>("files");
        QTest::newRow("not a profile") << QStringList{"notes.txt"};
        QTest::newRow("two profiles") << QStringList{"voice.apf", "other.apf"};
    }
    void otherDropsAreRefused() {
        QFETCH(QStringList, files);
        MainFormHarness h;
        QStringList paths;
        for (const QString& file : files) {
            // Each file, notes.txt too, gets the bytes of a good profile, so a refusal can come
            // only from the name or from the number of files.
            WriteWholeFile(h.Path(file), PatternImage());
            paths << h.Path(file);
        }
        QVERIFY(!DragAndDrop(h.Form(), paths));
        // The bare program name in the title shows that no profile was opened, not even the first
        // of two.
        QCOMPARE(h.Title(), QStringLiteral("Tembrel"));
        QVERIFY(h.Prompter.Messages.isEmpty());
    }
};

TEMBREL_GUI_TEST_MAIN(TestProfileDrop)
#include "test_profile_drop.moc"
