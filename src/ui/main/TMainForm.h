// The main window: the menus and the pages over the open profile's session,
// the parameter pages, the hint panel and the About page.
#pragma once

#include <QMainWindow>
#include <string>

#include "core/profile/ProfileLayout.h"
#include "ui/common/EditorContext.h"

class QAction;
class QFrame;
class QMenu;
class QTabWidget;
class QTextEdit;

namespace tembrel {

class EditorSession;
class TCompareForm;
class THintPanel;
class TParameterPages;
class TPresetLibraryLoader;

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    // The client at the default size of the window, which is its least
    // before it scrolls: the pages above the hint panel.
    static constexpr int ClientWidth = 642;
    static constexpr int PagesHeight = 430;
    static constexpr int HintHeight = 83;
    static constexpr int BevelHeight = 4;  // the line above the pages
    static constexpr int ClientHeightWithoutHint = BevelHeight + PagesHeight;
    static constexpr int ClientHeightWithHint = ClientHeightWithoutHint + HintHeight;

    explicit TMainForm(const EditorContext& context, QWidget* parent = nullptr);
    ~TMainForm() override;

    // The open profile's flows: what the commands of the Профиль menu do.
    EditorSession& Session() const { return session_; }
    // The parameter pages, unseen while no profile is open, are built with
    // the window or when a profile is first opened.
    bool PagesBuilt() const { return pages_ != nullptr; }
    // Until the library is in, the block lists hold only their first item
    // and the presets window can change nothing.
    bool PresetLibraryLoading() const { return presetLoader_ != nullptr; }
    // The page control, the hint panel and the line above them, in the window's scroll area.
    QWidget* ClientArea() const { return client_; }

public slots:
    void NNewAPFClick();
    void NOpenAPFClick();
    void NSaveAPFClick();
    void NSaveAPFAsClick();
    void NCompareAPFClick();
    void NExportTextClick();
    void NImportTextClick();
    void NCloseAPFClick();
    void NExitClick();
    void NUndoClick();
    void NRedoClick();
    void NCancelChangesClick();
    void NNoteWindowClick();
    void NHelpGuideClick();

protected:
    // The parameter pages follow the size of the page control.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // On return to the window: the offer to reload a file another program changed.
    void changeEvent(QEvent* event) override;
    // One .apf file dropped on the window is opened as a name on the command line is.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateFrame();
    // The default size, or less where the screen is smaller, and the whole
    // window on the screen, its title bar too.
    void PlaceOnScreen();
    void CreateMenus();
    // F10 opens the menu bar; F1 opens the guide in the dialogs too.
    void CreateKeys();
    void ConnectSession();
    void EnsurePagesBuilt();
    // A profile opened or closed: pages, caption, menus and comparison anew.
    void ShowProfile();
    // The session's image changed in `changed`: the views show it.
    void ShowImage(ImageRange changed);
    // What a control holds typed but not committed goes to the session
    // before a command looks at the profile.
    void CommitTypedEdits();
    // The caption names the open profile and marks unsaved changes and a
    // file that cannot be written.
    void UpdateCaption();
    void UpdateProfileMenus();
    // Отменить also takes back an edit that a control still holds.
    void UpdateUndoActions();
    // Writes the hint panel state and the recent files when they changed; a failure is reported and
    // does not keep the window open.
    void SaveChangedSettings();

    EditorContext context_;
    EditorSession& session_;
    TParameterPages* pages_ = nullptr;

    QWidget* client_ = nullptr;
    QFrame* Bevel1 = nullptr;
    QTabWidget* PageControl = nullptr;
    QWidget* TSBase = nullptr;
    QWidget* TSData = nullptr;
    QWidget* TSOthers = nullptr;
    QWidget* TSAbout = nullptr;
    THintPanel* HintPanel = nullptr;
    QTextEdit* REAbout = nullptr;

    QMenu* NProfile = nullptr;
    QMenu* NEdit = nullptr;
    QMenu* NView = nullptr;
    QMenu* NHelp = nullptr;
    QAction* NNewAPF = nullptr;
    QAction* NOpenAPF = nullptr;
    QAction* NSaveAPF = nullptr;
    QAction* NSaveAPFAs = nullptr;
    QAction* NCompareAPF = nullptr;
    QAction* NExportText = nullptr;
    QAction* NImportText = nullptr;
    QAction* NCloseAPF = nullptr;
    QAction* NExit = nullptr;
    QAction* NUndo = nullptr;
    QAction* NRedo = nullptr;
    QAction* NCancelChanges = nullptr;
    QAction* NNoteWindow = nullptr;
    QAction* NHelpGuide = nullptr;

    // ---- The preset library read in the background (TMainFormPresetLibrary.cpp) ----
    // The reading starts once the window has come up, so that it takes no
    // time from showing the window.
    void ScheduleLoadingPresets();
    // Puts the library read in place: the lists filled, the open profile's
    // blocks matched, what could not be read reported.
    void TakeLoadedPresets();
    TPresetLibraryLoader* presetLoader_ = nullptr;

    // ---- Comparison with another profile (TMainFormCompare.cpp) ----
    void RefreshComparison();
    TCompareForm* compareForm_ = nullptr;

    // ---- Профиль > Недавние файлы (TMainFormRecent.cpp) ----
    void CreateRecentFilesMenu();
    void UpdateRecentFilesMenu();
    void OpenRecentFile(const std::string& file);
    QMenu* NRecentFiles = nullptr;
};

}  // namespace tembrel
