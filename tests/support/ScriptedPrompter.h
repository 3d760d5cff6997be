// A prompter for tests: records every message and answers from queues.
#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "ui/common/Prompter.h"

namespace tembrel::test {

struct RecordedMessage {
    QPointer<QWidget> Owner;
    QString Text;
    QString Caption;
    MessageIcon Icon;
    MessageButtons Buttons;
};

class ScriptedPrompter : public Prompter {
public:
    MessageAnswer ShowMessage(QWidget* owner, const QString& text, const QString& caption, MessageIcon icon,
                              MessageButtons buttons) override;
    QString AskOpenFileName(QWidget* owner, const FileDialogRequest& request) override;
    QString AskSaveFileName(QWidget* owner, const FileDialogRequest& request) override;
    void Beep() override { ++Beeps; }

    // Answers for questions, taken in order; a question with no queued
    // answer fails the test and is answered No.
    QList<MessageAnswer> Answers;
    // Runs while a question is open, before it is answered: what another
    // program or the user does meanwhile.
    std::function<void(const QString& question)> WhileAsking;
    // Paths the file dialogs return, in order; an empty string cancels.
    QStringList FileNames;

    QList<RecordedMessage> Messages;
    QList<FileDialogRequest> OpenRequests;
    QList<FileDialogRequest> SaveRequests;
    int Beeps = 0;

    QStringList Texts() const;
    void Clear();
};

}  // namespace tembrel::test
