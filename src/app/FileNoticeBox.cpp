#include "app/FileNoticeBox.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <mutex>

#include "core/files/FileNotices.h"
#include "ui/common/Prompter.h"

namespace tembrel {

namespace {

std::mutex Guard;
QStringList Waiting;
bool Showing = false;
// Touched on the window's thread only.
QPointer<QWidget> Window;
Prompter* Shower = nullptr;

void ShowWaiting() {
    QStringList notices;
    {
        const std::lock_guard<std::mutex> lock(Guard);
        notices.swap(Waiting);
    }
    if (!notices.isEmpty() && Window)
        Shower->ShowMessage(Window, notices.join(QStringLiteral("\n\n")), QStringLiteral("Предупреждение"),
                            MessageIcon::Information, MessageButtons::Ok);
}

void Collect(const std::string& text) {
    bool first = false;
    {
        const std::lock_guard<std::mutex> lock(Guard);
        first = Waiting.isEmpty() && Showing;
        Waiting << QString::fromStdString(text);
    }
    if (first)
        QMetaObject::invokeMethod(QCoreApplication::instance(), &ShowWaiting, Qt::QueuedConnection);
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
    QMetaObject::invokeMethod(QCoreApplication::instance(), &ShowWaiting, Qt::QueuedConnection);
}

}  // namespace tembrel
