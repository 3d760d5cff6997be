// The user's guide in a window of the program: its Markdown pages with their
// pictures, the links between them followed inside the window.
#pragma once

#include <QDialog>

class QTextBrowser;

namespace tembrel {

class THelpForm : public QDialog {
    Q_OBJECT
public:
    explicit THelpForm(QWidget* parent);

    // Shows the guide's page at `path` (its README.md). False when there is
    // no such file, showing nothing.
    bool ShowGuide(const QString& path);

    QTextBrowser* Browser = nullptr;
};

}  // namespace tembrel
