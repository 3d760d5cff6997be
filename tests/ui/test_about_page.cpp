// The About page: the version that --version prints, the licence of the
// repository, and links that open the guide in the program and the web
// addresses in the browser, by the mouse and from the keyboard.
#include <QDesktopServices>
#include <QFile>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <memory>

#include "app/CommandLine.h"
#include "core/files/AppFolders.h"
#include "support/GuiTestMain.h"
#include "support/MainFormHarness.h"
#include "ui/help/THelpForm.h"

using namespace tembrel;
using namespace tembrel::test;

namespace {

// Takes the addresses the program hands the desktop to open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> Opened;
public slots:
    void Open(const QUrl& url) { Opened << url; }
};

}  // namespace

class TestAboutPage : public QObject {
    Q_OBJECT

    std::unique_ptr<MainFormHarness> h_;
    UrlCatcher catcher_;

    QTextBrowser* About() const { return h_->Find<QTextBrowser>(QStringLiteral("REAbout")); }
    QString Line(int line) const { return About()->document()->findBlockByNumber(line).text(); }
    // Where in the text's viewport the link of `line` lies.
    QPoint LinkOf(int line) const {
        QTextCursor cursor(About()->document()->findBlockByNumber(line));
        cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 3);
        return About()->cursorRect(cursor).center();
    }

private slots:
    void initTestCase() {
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher_, "Open");
    }
    void cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
    void init() {
        h_ = std::make_unique<MainFormHarness>();
        catcher_.Opened.clear();
    }
    void cleanup() { h_.reset(); }

    void showsTheVersionAndTheLicence() {
        const CommandLineRequest version =
            ParseCommandLine({QStringLiteral("tembrel"), QStringLiteral("--version")}, AppFolders{}, QString());
        QVERIFY(version.Output.startsWith(QStringLiteral("tembrel ")));
        QCOMPARE(Line(0), QStringLiteral("Tembrel ") + version.Output.mid(8).trimmed());

        QFile licence(QStringLiteral(TEMBREL_LICENSE_FILE));
        QVERIFY(licence.open(QIODevice::ReadOnly));
        QCOMPARE(licence.readLine().trimmed(), QByteArray("MIT License"));
        QCOMPARE(Line(4), QStringLiteral("Распространяется по лицензии MIT"));
        // The address line under the developer names the guide.
        QCOMPARE(Line(9), QStringLiteral("[Руководство пользователя (F1)]"));
    }

    void webAddressesOpenInTheBrowser_data() {
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("address");
        QTest::newRow("Qt") << 15 << "https://www.qt.io";
        QTest::newRow("CMake") << 20 << "https://cmake.org";
    }
    void webAddressesOpenInTheBrowser() {
        QFETCH(int, line);
        QFETCH(QString, address);
        QCOMPARE(Line(line), QLatin1Char('[') + address + QLatin1Char(']'));
        QTest::mouseClick(About()->viewport(), Qt::LeftButton, {}, LinkOf(line));
        QCOMPARE(catcher_.Opened, QList<QUrl>{QUrl(address)});
        QVERIFY(!h_->Form().findChild<THelpForm*>());
    }

    // The guide's link opens the guide in the program, by the mouse and by
    // Tab and Enter, and nothing goes to the browser.
    void guideLinkOpensTheGuide_data() {
        QTest::addColumn<bool>("byKeyboard");
        QTest::newRow("click") << false;
        QTest::newRow("Tab, Enter") << true;
    }
    void guideLinkOpensTheGuide() {
        QFETCH(bool, byKeyboard);
        if (byKeyboard) {
            About()->setFocus(Qt::TabFocusReason);
            QTest::keyClick(About(), Qt::Key_Tab);  // onto the first link, the guide's
            QCOMPARE(About()->textCursor().selectedText(), QStringLiteral("Руководство пользователя (F1)"));
            QTest::keyClick(About(), Qt::Key_Return);
        } else {
            QTest::mouseClick(About()->viewport(), Qt::LeftButton, {}, LinkOf(9));
        }
        auto* help = h_->Form().findChild<THelpForm*>();
        QVERIFY(help && help->isVisible());
        QVERIFY(help->Browser->toPlainText().startsWith(QStringLiteral("Руководство пользователя Tembrel")));
        QVERIFY(catcher_.Opened.isEmpty());
        QCOMPARE(About()->document()->findBlockByNumber(0).text(), Line(0));  // the page stays as it was
        help->close();
    }
};

TEMBREL_GUI_TEST_MAIN(TestAboutPage)
#include "test_about_page.moc"
