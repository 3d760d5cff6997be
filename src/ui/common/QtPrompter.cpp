/*
 * Answers the Prompter calls with modal Qt dialogs, each built for one question and destroyed
 * after it. Messages go through CreateMessageBox, and ShowMessage turns the button pressed back
 * into a MessageAnswer. Both file questions share CreateFileDialog and ChosenFile and differ in
 * the modes and options set between the two. The file list passes through FileDetailsProxy, and
 * its columns are widened whenever a folder has been loaded.
 */
#include "QtPrompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QMessageBox>
#include <QTreeView>
#include <algorithm>

#include "FileDetailsProxy.h"
#include "PlainText.h"

namespace tembrel {

namespace {

QMessageBox::Icon ToQtIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Error: return QMessageBox::Critical;
        case MessageIcon::Information: return QMessageBox::Information;
        case MessageIcon::Question: return QMessageBox::Question;
    }
    // Reached only with a value outside the enumeration.
    return QMessageBox::NoIcon;
}

// The platform's filter form "text|pattern|text|pattern" in Qt's form "text;;text".
QString ToQtFilter(const QString& filter) {
    // For example, "Text|*.txt|All (*)|*" becomes "Text (*.txt);;All (*)".
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    // A last text without a pattern is dropped, as after a trailing bar; an empty filter gives an
    // empty result.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString text = parts[i];
        // Qt reads the patterns from the parentheses, so a text that already has one is taken to
        // include its pattern.
        if (!text.contains(QLatin1Char('('))) text += QStringLiteral(" (%1)").arg(parts[i + 1]);
        entries << text;
    }
    return entries.join(QStringLiteral(";;"));
}

// Qt sizes the detail view's columns for English texts: once a folder is
// listed, the size, type and date columns grow to show theirs and their
// titles whole, and the dialog grows so that no column is cut off at its
// right edge.
void KeepDetailsWhole(QFileDialog* dialog, const QFileSystemModel* files) {
    auto* view = dialog->findChild<QTreeView*>();
    if (!view) return;
    // With the view as context object the connection ends when the view is destroyed, so the
    // captured view is not used after that.
    QObject::connect(files, &QFileSystemModel::directoryLoaded, view, [dialog, view] {
        const QAbstractItemView* items = view;  // QTreeView hides its sizeHintForColumn
        QHeaderView* header = view->header();
        // The present width takes part in the maximum, so a column never shrinks here, even when
        // the next folder has shorter texts.
        for (int column : {FileDetailsProxy::SizeColumn, FileDetailsProxy::TypeColumn, FileDetailsProxy::DateColumn})
            header->resizeSection(column, std::max({header->sectionSize(column), header->sectionSizeHint(column),
                                                    items->sizeHintForColumn(column)}));
        // With columns 620 wide in a viewport of 560, the dialog grows by 60; it is not made
        // narrower again.
        const int missing = header->length() - view->viewport()->width();
        if (missing > 0) dialog->resize(dialog->width() + missing, dialog->height());
    });
}

// Qt's own file dialog for `request`, its file details in the program's language.
std::unique_ptr<QFileDialog> CreateFileDialog(QWidget* owner, const FileDialogRequest& request) {
    auto dialog = std::make_unique<QFileDialog>(owner, QString(), request.InitialPath, ToQtFilter(request.Filter));
    // The dialog is the proxy's parent and deletes it.
    auto* proxy = new FileDetailsProxy(dialog.get());
    dialog->setProxyModel(proxy);
    // The proxy gets its source model from setProxyModel(), so this must come after that call.
    if (const auto* files = qobject_cast<const QFileSystemModel*>(proxy->sourceModel()))
        KeepDetailsWhole(dialog.get(), files);
    return dialog;
}

// The file chosen in the dialog; empty when it was cancelled.
QString ChosenFile(QFileDialog& dialog) {
    // An accepted dialog with no file selected counts as cancelled too.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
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
    // These starting values serve the Ok box; the other cases replace both.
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
    // button() gives nullptr for a button the box does not have, so one table of texts serves all
    // three sets.
    for (const Button& button : ButtonTexts)
        if (QAbstractButton* shown = box->button(button.Standard)) shown->setText(QString::fromUtf8(button.Text));
    // Escape and closing the box count as this button: OK in a plain message, No for Yes and No,
    // Cancel where there is one.
    box->setEscapeButton(escape);
    return box;
}

MessageAnswer QtPrompter::ShowMessage(QWidget* owner, const QString& text, const QString& caption, MessageIcon icon,
                                      MessageButtons buttons) {
    // The box is destroyed at the end of this statement; only the number of the pressed button is
    // kept.
    const int result = CreateMessageBox(owner, text, caption, icon, buttons)->exec();
    switch (result) {
        case QMessageBox::Yes: return MessageAnswer::Yes;
        case QMessageBox::No: return MessageAnswer::No;
        case QMessageBox::Cancel: return MessageAnswer::Cancel;
        // An Ok box answers Ok whatever exec() returned; in the others an unknown result becomes
        // Cancel, so it is never taken for a Yes.
        default: return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
    }
}

QString QtPrompter::AskOpenFileName(QWidget* owner, const FileDialogRequest& request) {
    const auto dialog = CreateFileDialog(owner, request);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::AnyFile);  // a name that does not exist is accepted
    return ChosenFile(*dialog);
}

QString QtPrompter::AskSaveFileName(QWidget* owner, const FileDialogRequest& request) {
    const auto dialog = CreateFileDialog(owner, request);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    // The name of an existing file is returned without a question from Qt, so asking about
    // overwriting is left to the caller.
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    return ChosenFile(*dialog);
}

void QtPrompter::Beep() { QApplication::beep(); }

}  // namespace tembrel
