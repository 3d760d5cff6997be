// The main window: the profile commands, the parameter pages, the hint panel.
#pragma once

#include <QMainWindow>

#include "ui/common/EditorContext.h"

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QTabWidget;

namespace tembrel {

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 642;
    static constexpr int ClientHeightWithHint = 517;
    static constexpr int ClientHeightWithoutHint = 434;

    explicit TMainForm(const EditorContext& context, QWidget* parent = nullptr);
    ~TMainForm() override;

    // Shows whether a profile is open: caption, visible tabs, start-up hint.
    void UpdateCaptionAndPages();
    void UpdateProfileMenus();
    // Gathers the controls, then offers to save a changed profile.
    void AskSaveChanges();

    void ProfileToControls();
    void ControlsToProfile();

    QWidget* ClientArea() const { return client_; }

public slots:
    void NOpenAPFClick();
    void NSaveAPFClick();
    void NSaveAPFAsClick();
    void NCloseAPFClick();
    void NExitClick();
    void NCancelChangesClick();
    void NNoteWindowClick();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateFrame();
    void CreateMenus();
    void FormCloseQuery();
    // Opens ProfileFileName; shows the error box when it cannot be opened.
    bool OpenProfileFile();
    // Writes the image; shows the error box when it did not reach the disk.
    bool WriteProfile();
    void ReportSaved();

    EditorContext context_;

    QWidget* client_ = nullptr;
    QFrame* Bevel1 = nullptr;
    QTabWidget* PageControl = nullptr;
    QWidget* TSBase = nullptr;
    QWidget* TSData = nullptr;
    QWidget* TSOthers = nullptr;
    QWidget* TSAbout = nullptr;
    QFrame* NotePanel = nullptr;
    QLabel* LHint = nullptr;

    QMenu* NProfile = nullptr;
    QMenu* NEdit = nullptr;
    QMenu* NView = nullptr;
    QAction* NOpenAPF = nullptr;
    QAction* NSaveAPF = nullptr;
    QAction* NSaveAPFAs = nullptr;
    QAction* NCloseAPF = nullptr;
    QAction* NExit = nullptr;
    QAction* NCancelChanges = nullptr;
    QAction* NNoteWindow = nullptr;
};

}  // namespace tembrel
