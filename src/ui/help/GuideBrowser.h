// The browser of the user's guide: Markdown pages, their links to sections
// (README.md#где-лежат-файлы-программы) landing at the heading they name,
// and example texts shown as they are, line by line.
#pragma once

#include <QTextBrowser>

namespace tembrel {

class TGuideBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit TGuideBrowser(QWidget* parent = nullptr);

    // The heading's anchor as links write it: lower case, blanks as "-",
    // other signs left out ("Где лежат файлы программы" is
    // "где-лежат-файлы-программы").
    static QString HeadingAnchor(const QString& heading);

    QVariant loadResource(int type, const QUrl& name) override;

protected:
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;

private:
    // Scrolls the heading whose anchor is `anchor` to the top; false when
    // the page has none.
    bool ScrollToHeading(const QString& anchor);
};

}  // namespace tembrel
