// Every message box, file dialog and beep of the windows goes through this
// interface, so that tests can script the answers and read the messages.
#pragma once

#include <QString>

class QWidget;

namespace tembrel {

enum class MessageIcon { Error, Information, Question };
enum class MessageButtons { Ok, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Yes, No, Cancel };

struct FileDialogRequest {
    QString Filter;
    QString InitialPath;  // preset file name, may be empty
};

class Prompter {
public:
    virtual ~Prompter() = default;

    virtual MessageAnswer ShowMessage(QWidget* owner, const QString& text, const QString& caption, MessageIcon icon,
                                      MessageButtons buttons) = 0;

    // Empty result: the user cancelled.
    virtual QString AskOpenFileName(QWidget* owner, const FileDialogRequest& request) = 0;
    virtual QString AskSaveFileName(QWidget* owner, const FileDialogRequest& request) = 0;

    virtual void Beep() = 0;
};

// The three kinds of message the program shows.
void ShowError(Prompter& prompter, QWidget* owner, const QString& text);
void ShowInformation(Prompter& prompter, QWidget* owner, const QString& text);
bool AskYesNo(Prompter& prompter, QWidget* owner, const QString& text);
// Да, Нет and Отмена; Escape and closing the box answer Cancel.
MessageAnswer AskYesNoCancel(Prompter& prompter, QWidget* owner, const QString& text);

}  // namespace tembrel
