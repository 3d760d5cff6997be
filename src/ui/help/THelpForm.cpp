#include "ui/help/THelpForm.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace tembrel {

THelpForm::THelpForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HelpForm"));
    setWindowTitle(QStringLiteral("Руководство пользователя"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Browser = new QTextBrowser(this);
    Browser->setObjectName(QStringLiteral("HelpBrowser"));
    Browser->setOpenLinks(true);
    layout->addWidget(Browser);
    resize(820, 640);
}

bool THelpForm::ShowGuide(const QString& path) {
    if (path.isEmpty() || !QFileInfo(path).isFile()) return false;
    // A page's .md links and pictures are found beside it.
    Browser->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()), QTextDocument::MarkdownResource);
    show();
    raise();
    activateWindow();
    return true;
}

}  // namespace tembrel
