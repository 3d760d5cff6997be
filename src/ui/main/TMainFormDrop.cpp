// Drag and drop onto the main window: one profile file opens as a name on
// the command line does.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include "TMainForm.h"
#include "ui/common/GuardedHandler.h"
#include "ui/session/EditorSession.h"

namespace tembrel {

namespace {

// The local .apf file the data carries, or empty when it carries anything else.
QString DroppedProfile(const QMimeData* data) {
    if (!data || !data->hasUrls()) return QString();
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.first().isLocalFile()) return QString();
    const QString path = urls.first().toLocalFile();
    if (QFileInfo(path).suffix().compare(QStringLiteral("apf"), Qt::CaseInsensitive) != 0) return QString();
    return path;
}

}  // namespace

void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
    if (!DroppedProfile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event) {
    const QString path = DroppedProfile(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    RunGuarded([this, path] {
        CommitTypedEdits();
        session_.OpenNamed(path);
    });
}

}  // namespace tembrel
