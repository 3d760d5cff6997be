/*
 * Finds or creates the help window of a given window and opens a guide page in it, either by a
 * direct call or through the help key that AddGuideKey installs.
 */
#include "ui/help/GuideWindow.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>

#include "ui/common/GuardedHandler.h"
#include "ui/common/Prompter.h"
#include "ui/help/THelpForm.h"

namespace tembrel {

void ShowGuidePage(QWidget* window, const QString& guidePath, const char* page, Prompter& prompter) {
    // Searching direct children only gives each window its own help window, which later calls
    // reuse.
    auto* help = window->findChild<THelpForm*>(QString(), Qt::FindDirectChildrenOnly);
    if (!help) help = new THelpForm(window);
    const QString pagePath =
        guidePath.isEmpty() ? QString() : QFileInfo(guidePath).dir().filePath(QString::fromUtf8(page));
    // A missing page falls back to the guide's main file. With an empty `guidePath` both paths are
    // empty, ShowGuide refuses, and the error follows.
    if (help->ShowGuide(QFileInfo(pagePath).isFile() ? pagePath : guidePath, guidePath)) return;
    ShowError(prompter, window,
              QStringLiteral("Руководство пользователя не найдено. У установленной программы оно в папке "
                             "/usr/share/tembrel/guide (или /usr/local/share/tembrel/guide после cmake --install), "
                             "у переносной копии — в папке guide рядом с программой."));
}

void AddGuideKey(QWidget* window, const QString& guidePath, const char* page, Prompter& prompter) {
    auto* action = new QAction(window);
    action->setShortcut(QKeySequence::HelpContents);
    action->setShortcutContext(Qt::WindowShortcut);
    // `page` is kept as a pointer and `prompter` as a reference, so both must outlive the window.
    QObject::connect(action, &QAction::triggered, window, Guarded([window, guidePath, page, &prompter] {
                         ShowGuidePage(window, guidePath, page, prompter);
                     }));
    window->addAction(action);
}

}  // namespace tembrel
