#include "QtPrompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

#include "PlainText.h"

namespace tembrel {

namespace {

QMessageBox::Icon ToQtIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Error: return QMessageBox::Critical;
        case MessageIcon::Information: return QMessageBox::Information;
        case MessageIcon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// The platform's filter form "text|pattern|text|pattern" in Qt's form "text;;text".
QString ToQtFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString text = parts[i];
        if (!text.contains(QLatin1Char('('))) text += QStringLiteral(" (%1)").arg(parts[i + 1]);
        entries << text;
    }
    return entries.join(QStringLiteral(";;"));
}

}  // namespace

std::unique_ptr<QMessageBox> CreateMessageBox(QWidget* owner, const QString& text, const QString& caption,
                                              MessageIcon icon, MessageButtons buttons) {
    auto box = std::make_unique<QMessageBox>(
        ToQtIcon(icon), caption, text,
        buttons == MessageButtons::YesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, owner);
    ShowingPlainText(box.get());
    if (buttons == MessageButtons::YesNo) {
        box->button(QMessageBox::Yes)->setText(QStringLiteral("Да"));
        box->button(QMessageBox::No)->setText(QStringLiteral("Нет"));
        box->setEscapeButton(QMessageBox::No);
    } else {
        box->button(QMessageBox::Ok)->setText(QStringLiteral("ОК"));  // Cyrillic, as the program's other texts
    }
    return box;
}

MessageAnswer QtPrompter::ShowMessage(QWidget* owner, const QString& text, const QString& caption, MessageIcon icon,
                                      MessageButtons buttons) {
    const int result = CreateMessageBox(owner, text, caption, icon, buttons)->exec();
    if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
    return result == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
}

QString QtPrompter::AskOpenFileName(QWidget* owner, const FileDialogRequest& request) {
    QFileDialog dialog(owner, QString(), request.InitialPath, ToQtFilter(request.Filter));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);  // a name that does not exist is accepted
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

QString QtPrompter::AskSaveFileName(QWidget* owner, const FileDialogRequest& request) {
    QFileDialog dialog(owner, QString(), request.InitialPath, ToQtFilter(request.Filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

void QtPrompter::Beep() { QApplication::beep(); }

}  // namespace tembrel
