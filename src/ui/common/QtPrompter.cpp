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
    struct Button {
        QMessageBox::StandardButton Standard;
        const char* Text;
    };
    static const Button ButtonTexts[] = {
        {QMessageBox::Ok, "ОК"},  // Cyrillic, as the program's other texts
        {QMessageBox::Yes, "Да"},
        {QMessageBox::No, "Нет"},
        {QMessageBox::Cancel, "Отмена"},
    };
    QMessageBox::StandardButtons standard = QMessageBox::Ok;
    QMessageBox::StandardButton escape = QMessageBox::Ok;
    switch (buttons) {
        case MessageButtons::Ok: break;
        case MessageButtons::YesNo:
            standard = QMessageBox::Yes | QMessageBox::No;
            escape = QMessageBox::No;
            break;
        case MessageButtons::YesNoCancel:
            standard = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
            escape = QMessageBox::Cancel;
            break;
    }
    auto box = std::make_unique<QMessageBox>(ToQtIcon(icon), caption, text, standard, owner);
    ShowingPlainText(box.get());
    for (const Button& button : ButtonTexts)
        if (QAbstractButton* shown = box->button(button.Standard)) shown->setText(QString::fromUtf8(button.Text));
    box->setEscapeButton(escape);
    return box;
}

MessageAnswer QtPrompter::ShowMessage(QWidget* owner, const QString& text, const QString& caption, MessageIcon icon,
                                      MessageButtons buttons) {
    const int result = CreateMessageBox(owner, text, caption, icon, buttons)->exec();
    switch (result) {
        case QMessageBox::Yes: return MessageAnswer::Yes;
        case QMessageBox::No: return MessageAnswer::No;
        case QMessageBox::Cancel: return MessageAnswer::Cancel;
        default: return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
    }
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
