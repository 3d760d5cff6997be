/*
 * Sets up a temporary program folder with the given files and keeps one main window over it, which
 * can be destroyed and made anew while the session, settings, presets and dialogs live on. The
 * newest harness also lends its scripted prompter to the application for general errors. Tests
 * queue answers in that prompter, then drive the window through menu actions, key events and modal
 * dialogs.
 */
#include "MainFormHarness.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTimer>

#include "support/TestFiles.h"
#include "ui/common/TembrelApplication.h"

namespace tembrel::test {

namespace {

std::string NativeFolder(const QTemporaryDir& folder) {
    // QTemporaryDir gives its path without a trailing slash, so one is added here.
    return (folder.path() + QLatin1Char('/')).toStdString();
}

// The harness whose prompter reports the general errors: the newest one.
const MainFormHarness* errorReporter = nullptr;

void SetErrorPrompter(Prompter* prompter) {
    // With no application, or one of another class, the cast gives null and nothing is installed.
    if (auto* app = qobject_cast<TembrelApplication*>(QCoreApplication::instance())) app->SetErrorPrompter(prompter);
}

}  // namespace

MainFormHarness::MainFormHarness(const QMap<QString, QByteArray>& files, ControlCreation dialogControls)
    : Presets(NativeFolder(folder_)),
      HexEditForm(Prompter, dialogControls),
      PresetsForm(Presets, Session, Prompter, dialogControls) {
    // Set before the window is made, so that an error raised while it comes up already reaches the
    // scripted prompter.
    SetErrorPrompter(&Prompter);
    errorReporter = this;
    for (auto file = files.cbegin(); file != files.cend(); ++file) {
        // QFile makes no folders: for "Presets/DRC.ini" the folder Presets must be there before
        // the write.
        QDir().mkpath(QFileInfo(Path(file.key())).path());
        WriteWholeFile(Path(file.key()), file.value());
    }
    CreateForm();
    WaitForLibrary();
}

MainFormHarness::~MainFormHarness() {
    form_.reset();
    // An older harness that dies after a newer one was made leaves the newer one's prompter in
    // place.
    if (errorReporter != this) return;
    SetErrorPrompter(nullptr);
    errorReporter = nullptr;
}

std::string MainFormHarness::AppDir() const { return NativeFolder(folder_); }

TMainForm& MainFormHarness::CreateForm(bool presetsInBackground, ControlCreation pages) {
    // The old window goes before the new one is built, so that two never share the session.
    // References from an earlier call dangle from here on.
    form_.reset();
    form_ = std::make_unique<TMainForm>(EditorContext{AppDir(), Session, Settings, Prompter, Presets, HexEditForm,
                                                      PresetsForm, presetsInBackground, pages,
                                                      TEMBREL_SOURCE_GUIDE});
    form_->show();
    form_->activateWindow();
    if (!QTest::qWaitForWindowActive(form_.get())) qWarning("the main window did not become active");
    return *form_;
}

void MainFormHarness::WaitForLibrary() {
    // Runs the event loop while it polls, for up to 10 seconds; a timeout only warns, and the test
    // goes on.
    if (!QTest::qWaitFor([this] { return !form_->PresetLibraryLoading(); }, 10000))
        qWarning("the preset library did not load");
}

void MainFormHarness::BuildPagesAtOnce() {
    CreateForm(true, ControlCreation::AtOnce);
    WaitForLibrary();
}

void MainFormHarness::CloseForm() {
    form_->close();
    // Destroyed whatever close() answered. Form(), Find() and Title() need a new CreateForm()
    // after this.
    form_.reset();
}

void MainFormHarness::OpenProfile(const QString& path) {
    // Queued before the trigger, because the open dialog takes its path from this list. A path
    // left over from earlier would be taken first.
    Prompter.FileNames << path;
    Action("NOpenAPF")->trigger();
}

QByteArray MainFormHarness::PresetFile(const std::vector<PresetRecord>& presets, bool unknown) {
    QByteArray file;
    for (const PresetRecord& preset : presets) {
        file += "[" + QByteArray::fromStdString(preset.Id) + "]\r\n";
        // Only Caption and Note are converted to Windows-1251; the other values go in byte for
        // byte. Nothing is escaped, so a line break in a value would start a new line of the file.
        file += "Caption=" + Windows1251(QString::fromStdString(preset.Caption)) + "\r\n";
        file += "Note=" + Windows1251(QString::fromStdString(preset.Note)) + "\r\n";
        file += "Data=" + QByteArray::fromStdString(preset.Data) + "\r\n";
        if (unknown) file += "Unknown=" + QByteArray::fromStdString(preset.Unknown) + "\r\n";
    }
    return file;
}

QByteArray MainFormHarness::Windows1251(const QString& text) {
    QByteArray bytes;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // The letters from U+0410 to U+044F lie in one run from 0xC0: U+0433 gives 0xC0 + 0x23 =
        // 0xE3. The two letters outside that run, U+0401 and U+0451, are mapped singly, and any
        // other character ends the test program.
        if (u < 0x80)
            bytes += static_cast<char>(u);
        else if (u >= 0x0410 && u <= 0x044F)
            bytes += static_cast<char>(0xC0 + (u - 0x0410));
        else if (u == 0x0401 || u == 0x0451)
            bytes += static_cast<char>(u == 0x0401 ? 0xA8 : 0xB8);
        else
            qFatal("no Windows-1251 form for U+%04X in the test", unsigned(u));
    }
    return bytes;
}

void MainFormHarness::PickItem(QComboBox* combo, int item) {
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    if (!QTest::qWaitForWindowExposed(list->window())) qWarning("the list did not open");
    // Return takes the list's current row, so the row is set first.
    list->setCurrentIndex(combo->model()->index(item, 0));
    QTest::keyClick(list, Qt::Key_Return);
}

void MainFormHarness::TypeText(QWidget* widget, const QString& text) {
    // The letter travels as the event's text, with no key code that would have to exist for it.
    for (const QChar c : text) QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

bool MainFormHarness::WhileModal(QDialog& dialog, const std::function<void()>& open,
                                 const std::function<void()>& whileOpen) {
    bool ran = false;
    // Queued before `open` is called, since a modal `open` blocks and the timer fires inside its
    // event loop. The lambda refers to this call's locals, so `open` must not return before it has
    // run.
    QTimer::singleShot(0, &dialog, [&] {
        if (QTest::qWaitForWindowExposed(&dialog) && dialog.isModal()) {
            ran = true;
            whileOpen();
        }
        // Lets a blocking `open` return, also when `whileOpen` was skipped or left the dialog
        // open.
        if (dialog.isVisible()) dialog.close();
    });
    open();
    return ran;
}

QString MainFormHarness::Title() const {
    QString title = form_->windowTitle();
    // windowTitle() keeps Qt's placeholder as it was set: "voice.apf[*] - Tembrel" becomes
    // "voice.apf* - Tembrel" when modified, and loses the mark otherwise.
    return title.replace(QStringLiteral("[*]"), form_->isWindowModified() ? QStringLiteral("*") : QString());
}

}  // namespace tembrel::test
