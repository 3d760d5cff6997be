/*
 * Short forms of Prompter::ShowMessage that fix the caption, icon and buttons for each kind of
 * message and leave the owner and the text to the caller.
 */
#include "Prompter.h"

namespace tembrel {

void ShowError(Prompter& prompter, QWidget* owner, const QString& text) {
    prompter.ShowMessage(owner, text, QStringLiteral("Ошибка"), MessageIcon::Error, MessageButtons::Ok);
}

void ShowInformation(Prompter& prompter, QWidget* owner, const QString& text) {
    prompter.ShowMessage(owner, text, QStringLiteral("Информация"), MessageIcon::Information, MessageButtons::Ok);
}

bool AskYesNo(Prompter& prompter, QWidget* owner, const QString& text) {
    // Any answer other than Yes gives false, Cancel included.
    return prompter.ShowMessage(owner, text, QStringLiteral("Вопрос"), MessageIcon::Question,
                                MessageButtons::YesNo) == MessageAnswer::Yes;
}

MessageAnswer AskYesNoCancel(Prompter& prompter, QWidget* owner, const QString& text) {
    // The answer is passed on whole, so that the caller can tell No from Cancel.
    return prompter.ShowMessage(owner, text, QStringLiteral("Вопрос"), MessageIcon::Question,
                                MessageButtons::YesNoCancel);
}

}  // namespace tembrel
