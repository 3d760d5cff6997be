/*
 * Extends QTextBrowser in two places that work together: doSetSource picks the resource type from
 * the file's suffix, and loadResource supplies example texts as preformatted HTML. Once the page
 * is loaded, doSetSource looks for the heading named by the link's fragment.
 */
#include "ui/help/GuideBrowser.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QScrollBar>
#include <QTextBlock>

namespace tembrel {

namespace {

bool IsPage(const QUrl& url) { return QFileInfo(url.path()).suffix().compare(QLatin1String("md"), Qt::CaseInsensitive) == 0; }

// A text file the guide links to as an example, rather than a page or a picture.
bool IsExampleText(const QUrl& url) {
    const QString suffix = QFileInfo(url.path()).suffix().toLower();
    return suffix == QLatin1String("txt") || suffix == QLatin1String("ini");
}

}  // namespace

TGuideBrowser::TGuideBrowser(QWidget* parent) : QTextBrowser(parent) {
    setOpenLinks(true);
    // Addresses on the web go to the user's browser.
    setOpenExternalLinks(true);
}

QString TGuideBrowser::HeadingAnchor(const QString& heading) {
    QString anchor;
    // Each blank gives its own dash and dropped signs give none: "Шаг 1: HEX" becomes "шаг-1-hex",
    // while "A + B" becomes "a--b".
    for (const QChar c : heading.trimmed().toLower()) {
        if (c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_'))
            anchor += c;
        else if (c.isSpace())
            anchor += QLatin1Char('-');
    }
    return anchor;
}

QVariant TGuideBrowser::loadResource(int type, const QUrl& name) {
    if (type != QTextDocument::ImageResource && name.isLocalFile() && IsExampleText(name)) {
        QFile file(name.toLocalFile());
        if (!file.open(QIODevice::ReadOnly)) return {};
        // Escaped, so that "<" or "&" in the example appears as written instead of being read as
        // markup.
        return QStringLiteral("<pre>") + QString::fromUtf8(file.readAll()).toHtmlEscaped() + QStringLiteral("</pre>");
    }
    return QTextBrowser::loadResource(type, name);
}

void TGuideBrowser::doSetSource(const QUrl& name, QTextDocument::ResourceType type) {
    if (IsPage(name)) type = QTextDocument::MarkdownResource;
    if (IsExampleText(name)) type = QTextDocument::HtmlResource;
    QTextBrowser::doSetSource(name, type);
    // Only after the base call, since the search goes through the headings of the document now
    // loaded.
    if (name.hasFragment()) ScrollToHeading(name.fragment(QUrl::FullyDecoded));
}

bool TGuideBrowser::ScrollToHeading(const QString& anchor) {
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        // Level 0 is ordinary text. Of several headings with the same anchor the first one wins.
        if (block.blockFormat().headingLevel() == 0 || HeadingAnchor(block.text()) != anchor) continue;
        setTextCursor(QTextCursor(block));
        // Set after the cursor, whose move may itself scroll just far enough to make the heading
        // visible.
        verticalScrollBar()->setValue(
            static_cast<int>(document()->documentLayout()->blockBoundingRect(block).top()));
        return true;
    }
    return false;
}

}  // namespace tembrel
