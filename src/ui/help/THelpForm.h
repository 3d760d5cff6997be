// The user's guide in a window of the program: its Markdown pages with their
// pictures, the links between them followed inside the window, with back,
// forward and the contents.
#pragma once

#include <QDialog>
#include <QUrl>

#include "ui/help/GuideBrowser.h"

class QPushButton;

namespace tembrel {

class THelpForm : public QDialog {
    Q_OBJECT
public:
    explicit THelpForm(QWidget* parent);

    // Shows the guide's page at `path`; Содержание goes to `contents` (the
    // guide's README.md), `path` itself when none is given. False when there
    // is no such file, showing nothing.
    bool ShowGuide(const QString& path, const QString& contents = QString());

    TGuideBrowser* Browser = nullptr;
    QPushButton* BBack = nullptr;
    QPushButton* BForward = nullptr;
    QPushButton* BHome = nullptr;

private:
    QUrl contents_;
};

}  // namespace tembrel
