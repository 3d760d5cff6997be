// Text from files, file names and users is shown literally: the message
// boxes of the prompter and every label of the three windows. Only the About
// page, the program's own text, is formatted.
#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <memory>

#include "support/GuiTestMain.h"
#include "support/MainFormHarness.h"
#include "support/TestFiles.h"
#include "ui/common/QtPrompter.h"

using namespace tembrel;
using namespace tembrel::test;

// Checks that text is shown as typed, first in a message box built for each button set, then in
// the labels of the three windows. The first test runs once per data row, each holding markup that
// a rich text label would interpret. The second walks the live widgets of a harness and skips
// those under the About page.
class TestPlainText : public QObject {
    Q_OBJECT

private slots:
    void messageBoxShowsMarkupLiterally_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("profile name with a font tag")
            << "Аудио-профиль <font color=red size=7>BIG red.apf сохранён.";
        QTest::newRow("error naming a file with an image tag")
            << "Не удалось записать файл \"/tmp/<img src=\"/dev/zero\">.ini\": файл защищён от записи.";
    }

    void messageBoxShowsMarkupLiterally() {
        QFETCH(QString, text);
        for (MessageButtons buttons : {MessageButtons::Ok, MessageButtons::YesNo}) {
            const std::unique_ptr<QMessageBox> box =
                CreateMessageBox(nullptr, text, QStringLiteral("Информация"), MessageIcon::Information, buttons);
            QCOMPARE(box->textFormat(), Qt::PlainText);
            // Qt gives the label inside a message box this object name, so the check reaches the
            // widget that draws the text.
            auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            QVERIFY(label);
            QCOMPARE(label->textFormat(), Qt::PlainText);
            // text() returns the source string in either format, so this shows only that nothing
            // was escaped or cut; the format check above proves literal display.
            QCOMPARE(label->text(), text);
            // A Yes/No box has no Ok button, and button() would return null for it.
            if (buttons == MessageButtons::Ok) QCOMPARE(box->button(QMessageBox::Ok)->text(), QStringLiteral("ОК"));
        }
    }

    void everyLabelOutsideTheAboutPageIsPlainText() {
        MainFormHarness h({{"voice.apf", PatternImage()}});
        h.OpenProfile(h.Path("voice.apf"));
        const QWidget* about = h.Find(QStringLiteral("TSAbout"));
        QVERIFY(about);
        int labels = 0;
        for (const QWidget* window : {static_cast<QWidget*>(&h.Form()), static_cast<QWidget*>(&h.PresetsForm),
                                      static_cast<QWidget*>(&h.HexEditForm)}) {
            for (const QLabel* label : window->findChildren<QLabel*>()) {
                if (about->isAncestorOf(label)) continue;
                // A QLabel starts as Qt::AutoText, which guesses from the content, so a label left
                // at its default fails here.
                QVERIFY2(label->textFormat() == Qt::PlainText, qPrintable(label->objectName()));
                ++labels;
            }
        }
        // Without a minimum, the loop would pass with no labels found; 50 still fails, 51 passes.
        QVERIFY(labels > 50);  // the parameter captions, the hint panel, the presets window
    }
};

TEMBREL_GUI_TEST_MAIN(TestPlainText)
#include "test_plain_text.moc"
