/*
 * Gathers notices from any thread in a list under a mutex and shows them from the application's
 * event loop. Collect adds to the list, and ShowKept, always queued and never called directly,
 * empties it into one box. Until ShowFileNoticesIn has set the window and the prompter, notices
 * only pile up.
 */
#include "app/FileNoticeBox.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <cstdio>
#include <mutex>

#include "core/files/FileNotices.h"
#include "ui/common/Prompter.h"

namespace tembrel {

namespace {

std::mutex Guard;
QStringList Kept;
bool Showing = false;
// Touched on the window's thread only.
QPointer<QWidget> Window;
Prompter* Shower = nullptr;

void ShowKept() {
    QStringList notices;
    {
        // The lock covers the swap alone: a notice that arrives while the box is open can still be
        // stored, and starts a new batch.
        const std::lock_guard<std::mutex> lock(Guard);
        notices.swap(Kept);
    }
    if (!notices.isEmpty() && Window)
        Shower->ShowMessage(Window, notices.join(QStringLiteral("\n\n")), QStringLiteral("Предупреждение"),
                            MessageIcon::Information, MessageButtons::Ok);
}

void Collect(NoticeKind kind, const std::string& text) {
    // A wait is told where the editor was started; the box would come after it.
    if (kind == NoticeKind::Waiting) {
        std::fprintf(stderr, "%s\n", text.c_str());
        return;
    }
    bool first = false;
    {
        const std::lock_guard<std::mutex> lock(Guard);
        // Only the notice that finds the list empty queues ShowKept; three in a row before it runs
        // make one call and one box.
        first = Kept.isEmpty() && Showing;
        Kept << QString::fromStdString(text);
    }
    if (first)
        QMetaObject::invokeMethod(QCoreApplication::instance(), &ShowKept, Qt::QueuedConnection);
}

}  // namespace

void CollectFileNotices() { SetNoticeSink(Collect); }

void ShowFileNoticesIn(QWidget& window, Prompter& prompter) {
    Window = &window;
    Shower = &prompter;
    {
        const std::lock_guard<std::mutex> lock(Guard);
        Showing = true;
    }
    QMetaObject::invokeMethod(QCoreApplication::instance(), &ShowKept, Qt::QueuedConnection);
}

}  // namespace tembrel
