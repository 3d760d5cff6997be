// Профиль > Недавние файлы: the profiles opened last, newest first; one that
// is gone is taken off the list, and the list can be emptied.
#include <QAction>
#include <QMenu>

#include "TMainForm.h"
#include "core/settings/AppSettings.h"
#include "core/settings/RecentFiles.h"
#include "ui/common/GuardedHandler.h"
#include "ui/common/NativePath.h"
#include "ui/session/EditorSession.h"

namespace tembrel {

void TMainForm::CreateRecentFilesMenu() {
    NRecentFiles = new QMenu(QStringLiteral("Недавние &файлы"), NProfile);
    NRecentFiles->setObjectName(QStringLiteral("NRecentFiles"));
    // The menu goes in just before NSaveAPF, and it must exist before UpdateRecentFilesMenu fills
    // it below.
    NProfile->insertMenu(NSaveAPF, NRecentFiles);
    // The settings list changes first and the menu is rebuilt from it after, so the menu shows the
    // new entry at once.
    connect(&session_, &EditorSession::FileNamed, this, [this](const QString& path) {
        AddRecentFile(context_.Settings.RecentFiles, ToNativePath(path));
        UpdateRecentFilesMenu();
    });
    UpdateRecentFilesMenu();
}

void TMainForm::UpdateRecentFilesMenu() {
    NRecentFiles->clear();
    const std::vector<std::string>& files = context_.Settings.RecentFiles;
    for (std::size_t i = 0; i < files.size(); ++i) {
        QString path = FromNativePath(files[i]);
        // For i = 0 and /home/a&b.apf the item reads "&1 /home/a&&b.apf": the digit is the access
        // key, and the doubled ampersand shows as one. The path is put in last, so a %1 within it
        // stays as it is.
        QAction* action =
            NRecentFiles->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(path.replace(QLatin1Char('&'), "&&")));
        // The action keeps its own copy of the path, since the list may change while the menu
        // stands.
        connect(action, &QAction::triggered, this, Guarded([this, file = files[i]] { OpenRecentFile(file); }));
    }
    NRecentFiles->addSeparator();
    QAction* clear = NRecentFiles->addAction(QStringLiteral("&Очистить список"));
    clear->setObjectName(QStringLiteral("NClearRecentFiles"));
    connect(clear, &QAction::triggered, this, [this] {
        context_.Settings.RecentFiles.clear();
        UpdateRecentFilesMenu();
    });
    // An empty list still leaves the separator and the clearing item, so the whole menu is
    // disabled instead.
    NRecentFiles->setEnabled(!files.empty());
}

// A false from OpenRecent takes the entry off the list; after true this method leaves the list
// alone.
void TMainForm::OpenRecentFile(const std::string& file) {
    if (session_.OpenRecent(FromNativePath(file))) return;
    RemoveRecentFile(context_.Settings.RecentFiles, file);
    UpdateRecentFilesMenu();
}

}  // namespace tembrel
