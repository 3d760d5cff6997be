// A main window over a temporary program folder, with a scripted prompter,
// for the tests of the main window.
#pragma once

#include <QAction>
#include <QTemporaryDir>
#include <memory>

#include "document/AppSettings.h"
#include "document/ProfileDocument.h"
#include "support/ScriptedPrompter.h"
#include "ui/main/TMainForm.h"

namespace tembrel::test {

class MainFormHarness {
public:
    MainFormHarness();
    ~MainFormHarness();

    QString Path(const QString& name) const { return folder_.filePath(name); }
    std::string AppDir() const;

    // Creates the window (again, over the same folder and settings) and shows it.
    TMainForm& CreateForm();
    // Closes the window, as the user would, and destroys it.
    void CloseForm();
    TMainForm& Form() { return *form_; }

    QAction* Action(const char* name) const { return form_->findChild<QAction*>(QLatin1String(name)); }
    template <typename T = QWidget>
    T* Find(const QString& name) const {
        return form_->findChild<T*>(name);
    }
    // Opens the profile at `path` through the menu and the open dialog.
    void OpenProfile(const QString& path);

    ProfileDocument Document;
    AppSettings Settings;
    ScriptedPrompter Prompter;

private:
    QTemporaryDir folder_;
    std::unique_ptr<TMainForm> form_;
};

}  // namespace tembrel::test
