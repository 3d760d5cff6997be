// The main window: the profile commands, the parameter pages, the hint panel,
// and the panels of the routing grids and the data block selectors.
#pragma once

#include <QMainWindow>
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "core/compare/ProfileComparison.h"
#include "core/profile/BlockCatalogue.h"
#include "core/profile/ProfileLayout.h"
#include "ui/common/EditorContext.h"
#include "ui/main/BlockSelectorsPanel.h"
#include "ui/main/ParameterTable.h"
#include "ui/main/RoutingGridsPanel.h"

class QAction;
class QFrame;
class QPushButton;
class QGroupBox;
class QLabel;
class QMenu;
class QTabWidget;
class QTextEdit;

namespace tembrel {

class THelpForm;
class THexSpinEdit;
class TComboBox;
class TCompareForm;
class TPresetLibraryLoader;
class TProfileHistory;
class THintPanel;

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
    // Gathers the controls, then offers to save a changed profile. False when
    // the save chosen did not reach the disk: the caller then stops, so that
    // the changes are not lost.
    bool AskSaveChanges();

    // Open without its question and dialog: closes the open profile and opens
    // the file at `path`, created when missing, as the open dialog's choice.
    void OpenProfileAt(const QString& path);

    // The controls of the parameter pages hold the open profile's values;
    // before the pages are built no profile has been open, and the image
    // is left as it is.
    void ProfileToControls();
    void ControlsToProfile();
    bool PagesBuilt() const { return blockSelectors_ != nullptr; }

    QWidget* ClientArea() const { return client_; }

    // Shows the hint of `Sender`, or of the nearest control round it that has
    // one, on the hint panel.
    void ComponentMouseMove(QWidget* Sender);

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
    // One .apf file dropped on the window is opened as Open opens it.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateFrame();
    // Builds the parameter pages and the panels on them unless built.
    void EnsurePagesBuilt();
    void CreateMenus();
    bool FormCloseQuery();
    // Writes the hint panel state when it changed; a failure is reported and
    // does not keep the window open.
    void SaveChangedSettings();
    // Opens ProfileFileName; shows the error box when it cannot be opened.
    bool OpenProfileFile();
    // Writes the image, after asking when another program changed, replaced
    // or deleted the file; shows the error box when it did not reach the disk.
    bool WriteProfile();
    void ReportSaved();
    // The name part of ProfileFileName as the caption and the messages show it.
    QString ProfileNameText() const;

    EditorContext context_;

    QWidget* client_ = nullptr;
    QFrame* Bevel1 = nullptr;
    QTabWidget* PageControl = nullptr;
    QWidget* TSBase = nullptr;
    QWidget* TSData = nullptr;
    QWidget* TSOthers = nullptr;
    QWidget* TSAbout = nullptr;
    THintPanel* NotePanel = nullptr;
    QTextEdit* REAbout = nullptr;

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

    // ---- Parameter pages (ParameterPages.cpp) ----
    void CreateParameterPages();
    // Tab on "Параметры каналов и др." follows the page from the top, line by line.
    void OrderOthersPageTabs();
    QGroupBox* CreateGroupBox(QWidget* page, const char* name, const char* caption, const QRect& geometry);
    void ConnectPartner(const ParameterRow& row, THexSpinEdit* field);

    // The value field of each row of ParameterRows.
    std::array<THexSpinEdit*, FieldCount> ParameterFields{};
    QGroupBox* GB_AC = nullptr;
    QGroupBox* GB_DRCAndOthers = nullptr;
    QGroupBox* GB_Channels = nullptr;
    QGroupBox* GB_Others = nullptr;

    // ---- Control pairing (ControlPairing.cpp) ----
    enum TPartnerKind { pkHexSpin, pkTrackBar, pkCheckBox };
    // The control that shares Control's name from its first underscore on,
    // with the prefix of Kind; none when there is no such control.
    QWidget* FindPartner(const QObject* Control, TPartnerKind Kind) const;
    void HSEChange(QObject* Sender);
    void TBChange(QObject* Sender);
    void HSEBackChange(QObject* Sender);
    void TBBackChange(QObject* Sender);
    void HSEOnOffChange(QObject* Sender);
    void CBClick(QObject* Sender);

    // ---- Version and profile size selectors (VersionSizeSelectors.cpp) ----
    struct VerSizeTrio {
        THexSpinEdit* First;
        THexSpinEdit* Second;
        TComboBox* List;
    };
    void CreateVerSizeLists();
    VerSizeTrio SelectVerSizeTrio(int Tag) const;
    void HSEVerSizeChange(QObject* Sender);
    void CB_VerSizeChange(QObject* Sender);

    TComboBox* CB_Version = nullptr;
    TComboBox* CB_ProfileSize = nullptr;

    // ---- The open profile's file changed by another program (TMainFormExternalChanges.cpp) ----
public:
    // Offers, once per change, to load the profile again when another program
    // changed or replaced its file. Runs whenever the window becomes active.
    void AskReloadChangedProfile();

protected:
    void changeEvent(QEvent* event) override;

private:
    // Before a write (TMainFormCommands.cpp): asks what to do when another
    // program changed, replaced or deleted the file. False: nothing is written.
    bool ConfirmWriteOverDisk();
    // OpenProfileAt with the path as the file system spells it.
    void OpenProfileAtNativePath(const std::string& path);

    // ---- The panels of the routing grids and the data block selectors ----
public:
    // The handlers of the panels under the names the window is known by.
    void SelectMatchingPreset(BlockKind kind) { blockSelectors_->SelectMatchingPreset(kind); }
    void CBox_ACChange(TComboBox* Sender) { blockSelectors_->CBox_ACChange(Sender); }
    void CBoxDrawItem(TComboBox* Control, int Index) { blockSelectors_->CBoxDrawItem(Control, Index); }
    void BDataClick(QObject* Sender) { blockSelectors_->BDataClick(Sender); }
    void BUnknownClick(QObject* Sender) { blockSelectors_->BUnknownClick(Sender); }
    void BPresetsClick() { blockSelectors_->BPresetsClick(); }
    void SGGetEditText(TRoutingGrid* Sender, int ACol, int ARow) { routingGrids_->SGGetEditText(Sender, ACol, ARow); }
    void HSEditExit() { routingGrids_->HSEditExit(); }
    void HSEditKeyDown(int Key) { routingGrids_->HSEditKeyDown(Key); }

private:
    void CreateRoutingGrids();
    void CreateBlockSelectors();
    // The last control of a block's switch on its row: the check box.
    QWidget* BlockSwitchControl(BlockKind kind) const;

    TRoutingGridsPanel* routingGrids_ = nullptr;
    TBlockSelectorsPanel* blockSelectors_ = nullptr;

    // ---- The preset library read in the background (TMainFormPresetLibrary.cpp) ----
public:
    // Until the library is in, the block lists hold only their first item
    // and the presets window can change nothing.
    bool PresetLibraryLoading() const { return presetLoader_ != nullptr; }

private:
    // The reading starts once the window has come up, so that it takes no
    // time from showing the window.
    void ScheduleLoadingPresets();
    // Puts the library read in place: the lists filled, the open profile's
    // blocks matched, what could not be read reported.
    void TakeLoadedPresets();

    TPresetLibraryLoader* presetLoader_ = nullptr;

    // ---- Comparison with another profile (TMainFormCompare.cpp) ----
public:
    void NCompareAPFClick();

private:
    void RefreshComparison();
    void TakeFromOther(const std::vector<ImageRange>& ranges);

    QAction* NCompareAPF = nullptr;
    TCompareForm* compareForm_ = nullptr;

    // ---- Справка: the user's guide (TMainFormHelp.cpp) ----
public:
    void NHelpGuideClick();

private:
    QMenu* NHelp = nullptr;
    QAction* NHelpGuide = nullptr;
    THelpForm* helpForm_ = nullptr;

    // ---- The profile as text (TMainFormText.cpp) ----
public:
    void NExportTextClick();
    void NImportTextClick();

private:
    QAction* NExportText = nullptr;
    QAction* NImportText = nullptr;

    // ---- Every edit: the undo history and the comparison (TMainFormHistory.cpp) ----
public:
    void NUndoClick();
    void NRedoClick();

private:
    void CreateHistory();
    // Every control that edits the profile reports here; the history takes
    // its step and the comparison follows once the events settle.
    void ConnectProfileEdits();
    void ProfileEdited();
    bool EditInProgress() const;
    // Opening or closing a profile starts a new history.
    void ResetHistory();

    QAction* NUndo = nullptr;
    QAction* NRedo = nullptr;
    TProfileHistory* history_ = nullptr;
    bool profileEditPending_ = false;
    bool fieldLeft_ = false;
};

}  // namespace tembrel
