/*
 * Builds the help window around a TGuideBrowser and a row of navigation buttons. ShowGuide loads a
 * page and remembers the address of the contents, which the contents button reads when clicked;
 * the browser's history signals switch the back and forward buttons.
 */
#include "ui/help/THelpForm.h"

#include <QFileInfo>
#include <functional>
#include <QHBoxLayout>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "ui/help/GuideBrowser.h"

namespace tembrel {

THelpForm::THelpForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HelpForm"));
    setWindowTitle(QStringLiteral("Руководство пользователя"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Browser = new TGuideBrowser(this);
    Browser->setObjectName(QStringLiteral("HelpBrowser"));

    // Back, forward and the contents, as in a web browser (Alt+Left, Alt+Right, Alt+Home).
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(6, 6, 6, 6);
    // One row for each button: the member that receives it, its object name, caption, shortcut and
    // action. The table is local, but connect copies the action, so it outlives the constructor.
    const struct {
        QPushButton** button;
        const char* name;
        const char* caption;
        QKeySequence key;
        std::function<void()> go;
    } rows[] = {
        {&BBack, "BBack", "← &Назад", QKeySequence::Back, [this] { Browser->backward(); }},
        {&BForward, "BForward", "&Вперёд →", QKeySequence::Forward, [this] { Browser->forward(); }},
        {&BHome, "BHome", "&Содержание", QKeySequence(Qt::AltModifier | Qt::Key_Home),
         [this] { Browser->setSource(contents_, QTextDocument::MarkdownResource); }},
    };
    for (const auto& row : rows) {
        auto* button = new QPushButton(QString::fromUtf8(row.caption), this);
        button->setObjectName(QLatin1String(row.name));
        button->setShortcut(row.key);
        // Otherwise Enter in the dialog could press one of these buttons.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, row.go);
        buttons->addWidget(button);
        *row.button = button;
    }
    buttons->addStretch();
    // Needs the loop above to have filled BBack and BForward. The signals report only changes, so
    // both buttons are disabled by hand for the empty history at the start.
    connect(Browser, &QTextBrowser::backwardAvailable, BBack, &QWidget::setEnabled);
    connect(Browser, &QTextBrowser::forwardAvailable, BForward, &QWidget::setEnabled);
    BBack->setEnabled(false);
    BForward->setEnabled(false);

    layout->addLayout(buttons);
    layout->addWidget(Browser);
    resize(820, 640);
}

bool THelpForm::ShowGuide(const QString& path, const QString& contents) {
    // Checked before anything is changed, so a failed call leaves an open help window with its
    // page and contents as they were.
    if (path.isEmpty() || !QFileInfo(path).isFile()) return false;
    // Made absolute, so that the address does not depend on the working directory at the time of a
    // later click.
    contents_ = QUrl::fromLocalFile(QFileInfo(contents.isEmpty() ? path : contents).absoluteFilePath());
    // A page's .md links and pictures are found beside it.
    Browser->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()), QTextDocument::MarkdownResource);
    show();
    // show() alone does not bring forward a window that is already open behind others.
    raise();
    activateWindow();
    return true;
}

}  // namespace tembrel
