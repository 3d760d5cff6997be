// The guide's window over a small guide of the test's own: links to a
// section land at its heading, example texts keep their lines, and back,
// forward and the contents move through the pages visited.
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <memory>

#include "support/GuiTestMain.h"
#include "support/TestFiles.h"
#include "ui/help/THelpForm.h"

using namespace tembrel;
using namespace tembrel::test;

// The three pages are written once into a temporary folder, but each test gets a new window that
// already shows window.md. A test can therefore count on an empty history at its start, whatever
// the tests before it visited.
class TestHelpForm : public QObject {
    Q_OBJECT

    QTemporaryDir guide_;
    std::unique_ptr<THelpForm> help_;

    // The name alone is compared: the path of a URL leaves out its fragment, so README.md opened
    // at a section still gives "README.md".
    QString Page() const { return QFileInfo(help_->Browser->source().path()).fileName(); }

private slots:
    void initTestCase() {
        QByteArray readme = "# Руководство\n\n[Окно](window.md), [файлы](#где-лежат-файлы-программы)\n\n";
        // Two hundred paragraphs stand between the top and the section, so that
        // sectionLinkLandsAtItsHeading has to scroll to reach it.
        for (int i = 0; i < 200; ++i) readme += "Строка " + QByteArray::number(i) + ".\n\n";
        readme += "## Где лежат файлы программы\n\nВ папке программы.\n";
        WriteWholeFile(guide_.filePath(QStringLiteral("README.md")), readme);
        WriteWholeFile(guide_.filePath(QStringLiteral("window.md")),
                       "# Окно\n\nСм. [файлы](README.md#где-лежат-файлы-программы) и [пример](example.txt).\n");
        WriteWholeFile(guide_.filePath(QStringLiteral("example.txt")), "RXVOL1 = 05\n<b>RXVOL2</b> = 07\n");
    }
    void init() {
        help_ = std::make_unique<THelpForm>(nullptr);
        // window.md is the page opened and README.md the one BHome leads to. Being different
        // files, the two arguments cannot be swapped unnoticed.
        QVERIFY(help_->ShowGuide(guide_.filePath(QStringLiteral("window.md")), guide_.filePath(QStringLiteral("README.md"))));
        QVERIFY(QTest::qWaitForWindowActive(help_.get()));
    }
    void cleanup() { help_.reset(); }

    void headingAnchorsAreWrittenAsLinksWriteThem_data() {
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("anchor");
        // The rows fix the rule: letters become lower case, blanks become hyphens, underscores and
        // digits stay, other signs vanish. So "AC_RX_16: Data" loses its colon and gives
        // "ac_rx_16-data".
        QTest::newRow("Cyrillic words") << "Где лежат файлы программы" << "где-лежат-файлы-программы";
        QTest::newRow("signs left out") << "Профиль в текстовом виде и git!" << "профиль-в-текстовом-виде-и-git";
        QTest::newRow("Latin, digits") << "AC_RX_16: Data" << "ac_rx_16-data";
    }
    void headingAnchorsAreWrittenAsLinksWriteThem() {
        QFETCH(QString, heading);
        QFETCH(QString, anchor);
        QCOMPARE(TGuideBrowser::HeadingAnchor(heading), anchor);
    }

    // A link to a section of another page shows that section, not the top.
    void sectionLinkLandsAtItsHeading() {
        help_->Browser->setSource(QUrl(QStringLiteral("README.md#где-лежат-файлы-программы")));
        QCOMPARE(Page(), QStringLiteral("README.md"));
        QCOMPARE(help_->Browser->textCursor().block().text(), QStringLiteral("Где лежат файлы программы"));
        // The cursor could sit at the heading with the view still at the top, so the scroll
        // position is checked too.
        QVERIFY(help_->Browser->verticalScrollBar()->value() > 0);
    }

    // An example text is shown line by line, as written, markup and all.
    void exampleTextKeepsItsLines() {
        help_->Browser->setSource(QUrl(QStringLiteral("example.txt")));
        QCOMPARE(help_->Browser->toPlainText(), QStringLiteral("RXVOL1 = 05\n<b>RXVOL2</b> = 07"));
    }

    // The pages visited are window.md, example.txt, back, forward, then README.md through BHome.
    // BHome adds a page to the history instead of rewinding it, which is why the last step back
    // ends at example.txt and not at window.md.
    void backForwardAndContents() {
        QVERIFY(!help_->BBack->isEnabled());
        help_->Browser->setSource(QUrl(QStringLiteral("example.txt")));
        QVERIFY(help_->BBack->isEnabled());
        help_->BBack->click();
        QCOMPARE(Page(), QStringLiteral("window.md"));
        QVERIFY(help_->BForward->isEnabled());
        help_->BForward->click();
        QCOMPARE(Page(), QStringLiteral("example.txt"));
        help_->BHome->click();
        QCOMPARE(Page(), QStringLiteral("README.md"));
        QVERIFY(help_->Browser->toPlainText().startsWith(QStringLiteral("Руководство")));
        help_->BBack->click();
        QCOMPARE(Page(), QStringLiteral("example.txt"));
    }
};

TEMBREL_GUI_TEST_MAIN(TestHelpForm)
#include "test_help_form.moc"
