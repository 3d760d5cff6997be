// The main window: the profile commands, the parameter pages, the hint panel
// and the data block selectors.
#pragma once

#include <QMainWindow>
#include <array>
#include <cstddef>
#include <string>

#include "ui/common/EditorContext.h"
#include "document/BlockCatalogue.h"
#include "document/ProfileLayout.h"
#include "ui/main/ParameterTable.h"

class QAction;
class QFrame;
class QPushButton;
class QGroupBox;
class QLabel;
class QMenu;
class QTabWidget;
class QTextEdit;

namespace tembrel {

class THexSpinEdit;
class TRoutingGrid;
class TComboBox;
class THintPanel;
class TDropDownListStyle;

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

    void ProfileToControls();
    void ControlsToProfile();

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
    QGroupBox* CreateGroupBox(QWidget* page, const char* name, const char* caption, const QRect& geometry);
    THexSpinEdit* CreateValueField(QWidget* parent, const QString& name);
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

    // ---- Channel routing grids (RoutingGrids.cpp) ----
    void CreateRoutingGrids();
    // Start-up: the headings, and "00" in every data cell.
    void WriteGridHeadings();
    void GridsToControls();
    void GridsToProfile();
    void SGGetEditText(TRoutingGrid* Sender, int ACol, int ARow);
    void HSEditExit();
    void HSEditKeyDown(int Key);
    // Ends an open cell edit before the cells are read or rewritten.
    void CloseCellEditor(bool commit);

    TRoutingGrid* SG_ABL = nullptr;
    TRoutingGrid* SG_MUX = nullptr;
    THexSpinEdit* HSEdit = nullptr;
    TRoutingGrid* FEditGrid = nullptr;
    int FEditCol = 0;
    int FEditRow = 0;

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

    // ---- Data block selectors (BlockSelectors.cpp) ----
public:
    // Lists every kind's presets in its combo box, none selected.
    void FillAllPresetCombos();
    // Selects the first preset that equals the block, else item 0, without
    // applying anything.
    void SelectMatchingPreset(BlockKind kind);
    // The kind's category was loaded again: list it anew and match the block.
    void RefreshPresetSelector(BlockKind kind);

private:
    void CreateBlockSelectors();
    // The last control of a block's switch on its row: the check box.
    QWidget* BlockSwitchControl(BlockKind kind) const;
    TComboBox* BlockCombo(BlockKind kind) const;
    void ConnectPresetsForm();
    void SelectMatchingPresets();
    void CBox_ACChange(TComboBox* Sender);
    // Shows the description of the item highlighted in the open list.
    void CBoxDrawItem(TComboBox* Control, int Index);
    void BDataClick(QObject* Sender);
    void BUnknownClick(QObject* Sender);
    void BPresetsClick();
    // Edits `length` bytes of the image at `offset` in the hex data edit
    // dialog, then matches the block again.
    void EditBlockPart(BlockKind kind, std::size_t offset, std::size_t length);
    void KeepDialogOnTop(QWidget& dialog);

    // The block combo boxes, in the order of the kinds.
    std::array<TComboBox*, BlockKindCount> BlockCombos{};
    QPushButton* BPresets = nullptr;
    TDropDownListStyle* dropDownStyle_ = nullptr;
};

}  // namespace tembrel
