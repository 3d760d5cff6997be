// The prompter of the running program: Qt's message boxes, file dialogs and beep.
#pragma once

#include <memory>

#include "Prompter.h"

class QMessageBox;

namespace tembrel {

// The message box ShowMessage shows; its text is shown literally.
std::unique_ptr<QMessageBox> CreateMessageBox(QWidget* owner, const QString& text, const QString& caption,
                                              MessageIcon icon, MessageButtons buttons);

class QtPrompter : public Prompter {
public:
    MessageAnswer ShowMessage(QWidget* owner, const QString& text, const QString& caption, MessageIcon icon,
                              MessageButtons buttons) override;
    QString AskOpenFileName(QWidget* owner, const FileDialogRequest& request) override;
    QString AskSaveFileName(QWidget* owner, const FileDialogRequest& request) override;
    void Beep() override;
};

}  // namespace tembrel
