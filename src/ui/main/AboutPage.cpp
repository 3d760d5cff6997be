#include "AboutPage.h"

#include <QDesktopServices>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QUrl>

#include "ui/common/AppLogo.h"
#include "ui/common/GuardedHandler.h"
#include "ui/common/WindowFont.h"

namespace tembrel {

namespace {

const QString Rule(47, QLatin1Char('_'));

// The link of the About text that opens the user's guide.
const char* const GuideLink = "guide";

QStringList AboutLines() {
    return {
        // The version the build is made with, as --version prints it.
        QStringLiteral("Tembrel " TEMBREL_VERSION),
        QString(),
        QStringLiteral("Tembrel"),
        QStringLiteral("Редактор аудиопрофилей apf"),
        QStringLiteral("Распространяется по лицензии MIT"),
        Rule,
        QString(),
        QStringLiteral("Разработчик:"),
        QStringLiteral("Проект Tembrel"),
        QStringLiteral("[Руководство пользователя (F1)]"),
        Rule,
        QString(),
        QStringLiteral("Спасибо за помощь:"),
        QString(),
        QStringLiteral("Проект Qt"),
        QStringLiteral("[https://www.qt.io]"),
        QStringLiteral("за библиотеку Qt 6: окна программы,"),
        QStringLiteral("её диалоги и Qt Test для её тестов"),
        QString(),
        QStringLiteral("Проект CMake"),
        QStringLiteral("[https://cmake.org]"),
        QStringLiteral("за CMake, которым программа собирается,"),
        QStringLiteral("CTest, который запускает её тесты,"),
        QStringLiteral("и CPack, который собирает пакет .deb"),
    };
}

struct LineFormat {
    int line;
    int pointSize;  // 0: unchanged
    QColor colour;  // invalid: unchanged
};

const LineFormat LineFormats[] = {
    {0, 14, QColor()},               // the name and version
    {5, 0, QColor(128, 128, 128)},   // rule
    {7, 0, QColor(255, 0, 0)},       // "Разработчик:"
    {8, 0, QColor(0, 0, 255)},       // the developer
    {10, 0, QColor(128, 128, 128)},  // rule
    {12, 0, QColor(255, 0, 0)},      // "Спасибо за помощь:"
    {14, 0, QColor(0, 0, 255)},      // the first thanked
    {19, 0, QColor(0, 0, 255)},      // the second thanked
};

// The lines in square brackets whose text is a link, and where it leads.
struct LineLink {
    int line;
    const char* target;
};

const LineLink LineLinks[] = {
    {9, GuideLink},
    {15, "https://www.qt.io"},
    {20, "https://cmake.org"},
};

// Makes the text of `line` between its brackets a link to `target`.
void MakeLink(QTextEdit* edit, const LineLink& link) {
    const QTextBlock block = edit->document()->findBlockByNumber(link.line);
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + 1);
    cursor.setPosition(block.position() + block.length() - 2, QTextCursor::KeepAnchor);
    QTextCharFormat format;
    format.setAnchor(true);
    format.setAnchorHref(QString::fromUtf8(link.target));
    format.setFontUnderline(true);
    format.setForeground(edit->palette().link());
    cursor.mergeCharFormat(format);
}

// The program's picture with its name under the wave.
QPixmap DrawLogo() {
    QPixmap logo(160, 100);
    logo.fill(Qt::white);
    QPainter painter(&logo);
    PaintLogoShape(painter, MakeLogoShape(QRectF(4, 4, 152, 92), 42, 22, 6));

    QFont font = WindowFont();
    font.setBold(true);
    font.setPixelSize(20);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(4, 66, 152, 26), Qt::AlignCenter, QStringLiteral("Tembrel"));
    return logo;
}

// The logo, drawn the first time it is painted: the page shows at start-up,
// and the window appears without waiting for the drawing.
class LogoImage : public QWidget {
public:
    explicit LogoImage(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        if (logo_.isNull()) logo_ = DrawLogo();
        QPainter(this).drawPixmap(0, 0, logo_);
    }

private:
    QPixmap logo_;
};

}  // namespace

void SelectAboutLines(QTextEdit* edit, int first, int last) {
    // QTextDocument counts a line break as one position.
    const QTextDocument* document = edit->document();
    const QTextBlock firstBlock = document->findBlockByNumber(first);
    const QTextBlock lastBlock = document->findBlockByNumber(last);
    QTextCursor cursor(edit->document());
    cursor.setPosition(firstBlock.position());
    const int end = std::min(lastBlock.position() + lastBlock.length(), document->characterCount() - 1);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
}

QTextEdit* BuildAboutPage(QWidget* page, std::function<void()> openGuide) {
    // Its links are followed below, never inside it.
    auto* about = new QTextBrowser(page);
    about->setObjectName(QStringLiteral("REAbout"));
    about->setOpenLinks(false);
    about->setGeometry(8, 8, 433, 385);
    about->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    about->setReadOnly(true);
    about->setFont(BoldWindowFont());
    about->document()->setDocumentMargin(15);
    about->setPlainText(AboutLines().join(QLatin1Char('\n')));

    QTextCursor all(about->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    all.mergeBlockFormat(centred);

    for (const LineFormat& format : LineFormats) {
        SelectAboutLines(about, format.line, format.line);
        QTextCharFormat character;
        if (format.pointSize) character.setFontPointSize(format.pointSize);
        if (format.colour.isValid()) character.setForeground(format.colour);
        about->textCursor().mergeCharFormat(character);
    }
    for (const LineLink& link : LineLinks) MakeLink(about, link);
    QTextCursor start(about->document());
    about->setTextCursor(start);

    auto* logoPanel = new QFrame(page);
    logoPanel->setObjectName(QStringLiteral("LogoPanel"));
    logoPanel->setGeometry(448, 8, 177, 116);
    logoPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    logoPanel->setLineWidth(2);
    logoPanel->setAutoFillBackground(true);
    QPalette white = logoPanel->palette();
    white.setColor(QPalette::Window, Qt::white);
    // The lit right and bottom edges of the sunken frame would be white too,
    // and vanish on the white page.
    white.setColor(QPalette::Light, white.color(QPalette::Mid));
    logoPanel->setPalette(white);

    auto* logoImage = new LogoImage(logoPanel);
    logoImage->setObjectName(QStringLiteral("LogoImage"));
    logoImage->setGeometry(8, 8, 160, 100);

    auto* guideLink = new QLabel(page);
    guideLink->setObjectName(QStringLiteral("LGuideLink"));
    guideLink->setTextFormat(Qt::RichText);
    guideLink->setText(QStringLiteral("<a href=\"guide\">Руководство пользователя</a>"));
    guideLink->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    guideLink->setFocusPolicy(Qt::StrongFocus);
    guideLink->move(logoPanel->x(), logoPanel->geometry().bottom() + 1 + 8);
    guideLink->resize(guideLink->sizeHint());
    const auto guarded = Guarded(std::move(openGuide));
    QObject::connect(guideLink, &QLabel::linkActivated, guideLink, guarded);
    // The guide opens in the program, a web address in the browser.
    QObject::connect(about, &QTextBrowser::anchorClicked, about, [guarded](const QUrl& url) {
        if (url.toString() == QLatin1String(GuideLink))
            guarded();
        else
            QDesktopServices::openUrl(url);
    });
    return about;
}

}  // namespace tembrel
