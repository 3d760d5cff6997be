/*
 * Records each message and file request, then answers at once from queues the test has filled, so
 * no dialog ever opens.
 */
#include "ScriptedPrompter.h"

#include <QTest>

namespace tembrel::test {

MessageAnswer ScriptedPrompter::ShowMessage(QWidget* owner, const QString& text, const QString& caption,
                                            MessageIcon icon, MessageButtons buttons) {
    Messages.append({owner, text, caption, icon, buttons});
    // A plain notice uses up no queued answer.
    if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
    // Runs before the queue is looked at, so it may still add the answer.
    if (WhileAsking) WhileAsking(text);
    if (Answers.isEmpty()) {
        // qFail() marks the test failed but does not leave it, so an answer is still needed.
        QTest::qFail(qPrintable(QStringLiteral("unexpected question: ") + text), __FILE__, __LINE__);
        return MessageAnswer::No;
    }
    return Answers.takeFirst();
}

QString ScriptedPrompter::AskOpenFileName(QWidget*, const FileDialogRequest& request) {
    OpenRequests.append(request);
    return FileNames.isEmpty() ? QString() : FileNames.takeFirst();
}

QString ScriptedPrompter::AskSaveFileName(QWidget*, const FileDialogRequest& request) {
    SaveRequests.append(request);
    return FileNames.isEmpty() ? QString() : FileNames.takeFirst();
}

QStringList ScriptedPrompter::Texts() const {
    QStringList texts;
    for (const RecordedMessage& message : Messages) texts << message.Text;
    return texts;
}

// Forgets only what was recorded; queued answers and file names stay.
void ScriptedPrompter::Clear() {
    Messages.clear();
    OpenRequests.clear();
    SaveRequests.clear();
    Beeps = 0;
}

}  // namespace tembrel::test
