// A main window over a temporary program folder, with a scripted prompter,
// the preset table and the two dialogs, for the tests of the main window.
// The scripted prompter is also the general error handler's while the
// harness lives.
#pragma once

#include <QAction>
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

#include "core/presets/PresetTable.h"
#include "core/profile/ProfileDocument.h"
#include "core/settings/AppSettings.h"
#include "support/ScriptedPrompter.h"
#include "ui/hexedit/THexEditForm.h"
#include "ui/main/TMainForm.h"
#include "ui/presets/TPresetsForm.h"
#include "ui/session/EditorSession.h"

class QComboBox;
class QDialog;

namespace tembrel::test {

class MainFormHarness {
    QTemporaryDir folder_;  // first: the preset table is made over it

public:
    // Writes `files` (paths relative to the program folder, such as
    // "Presets/DRC.ini"), then makes the window as main() does and waits
    // until its library is in. The two dialogs make their controls as
    // `dialogControls` says (when first needed, as in main()).
    explicit MainFormHarness(const QMap<QString, QByteArray>& files = {},
                             ControlCreation dialogControls = ControlCreation::WhenFirstNeeded);
    ~MainFormHarness();

    QString Path(const QString& name) const { return folder_.filePath(name); }
    std::string AppDir() const;

    // Creates the window (again, over the same folder and settings) and shows
    // it; the presets are read on a thread while it comes up, as main() has
    // it, or before the window is made; the parameter pages are built when a
    // profile is first opened, as main() has it, or with the window.
    TMainForm& CreateForm(bool presetsInBackground = true, ControlCreation pages = ControlCreation::WhenFirstNeeded);
    // Waits until the library read in the background is in.
    void WaitForLibrary();
    // Makes the window again with its pages built at once, for the tests of
    // what the pages hold before any profile is opened (their start state),
    // which the program never shows: it builds them for the first profile.
    void BuildPagesAtOnce();
    // Closes the window, as the user would, and destroys it.
    void CloseForm();
    TMainForm& Form() { return *form_; }
    // The window's title as it is shown: "voice.apf* - Tembrel" while the
    // profile has unsaved changes.
    QString Title() const;

    QAction* Action(const char* name) const { return form_->findChild<QAction*>(QLatin1String(name)); }
    template <typename T = QWidget>
    T* Find(const QString& name) const {
        return form_->findChild<T*>(name);
    }
    // Opens the profile at `path` through the menu and the open dialog.
    void OpenProfile(const QString& path);

    // A preset file as the program writes it: Windows-1251, CRLF, the keys
    // Caption, Note, Data and (when `unknown` is true) Unknown per section.
    static QByteArray PresetFile(const std::vector<PresetRecord>& presets, bool unknown = true);
    // Cyrillic and ASCII text in Windows-1251.
    static QByteArray Windows1251(const QString& text);

    // Picks `item` of a combo box as the user does: in its open list.
    static void PickItem(QComboBox* combo, int item);
    // Types `text` into `widget` a key at a time, any letters, Cyrillic too.
    static void TypeText(QWidget* widget, const QString& text);
    // Runs `whileOpen` once `dialog` is shown modally by `open`, then closes
    // the dialog if it is still open. Returns whether `whileOpen` ran.
    static bool WhileModal(QDialog& dialog, const std::function<void()>& open,
                           const std::function<void()>& whileOpen);

    ProfileDocument Document;
    AppSettings Settings;
    ScriptedPrompter Prompter;
    EditorSession Session{Document, Prompter};
    PresetTable Presets;
    THexEditForm HexEditForm;
    TPresetsForm PresetsForm;

private:
    std::unique_ptr<TMainForm> form_;
};

}  // namespace tembrel::test
