// The controls of the three parameter pages: the value field of every
// parameter with its slider or check box, the version and size lists, the
// routing grids and the data block selectors; and the transfer of values
// between the profile image and them.
#pragma once

#include <QObject>
#include <array>
#include <functional>

#include "core/profile/BlockCatalogue.h"
#include "core/profile/ProfileLayout.h"
#include "ui/main/ParameterTable.h"

class QGroupBox;
class QWidget;

namespace tembrel {

class PresetTable;
class Prompter;
class TBlockSelectorsPanel;
class TComboBox;
class THexEditForm;
class THexSpinEdit;
class TPresetsForm;
class TRoutingGridsPanel;

// The pages the controls are built on and what they work with, all outliving them.
struct ParameterPagesContext {
    QWidget* BasePage;
    QWidget* DataPage;
    QWidget* OthersPage;
    // The block selectors put a chosen preset straight into the image.
    ProfileImage& Image;
    PresetTable& Presets;
    Prompter& prompter;
    THexEditForm& HexEditForm;
    TPresetsForm& PresetsForm;
    // Shows the hint of a control on the hint panel.
    std::function<void(QWidget*)> ShowHint;
};

class TParameterPages : public QObject {
    Q_OBJECT
public:
    // Builds every control on the pages.
    TParameterPages(const ParameterPagesContext& context, QObject* parent);

    // While a profile is open its parameters and routing bytes live in the
    // controls; they reach the image only through GatherInto.
    void ShowImage(const ProfileImage& image);
    void GatherInto(ProfileImage& image) const;

    // Around a new preset library: the block lists let go of their items,
    // then list the new presets and match the open profile's blocks.
    void BeginPresetsChange();
    void EndPresetsChange(bool matchBlocks);

signals:
    // A control changed the profile and the change is complete: every
    // partner has followed, a typed value's field was left, a dragged slider
    // let go. One edit of the user's makes one signal.
    void EditCompleted();

private:
    void CreateGroups();
    void CreateRoutingGrids();
    void CreateBlockSelectors();
    // Tab on "Параметры каналов и др." follows the page from the top, line by line.
    void OrderOthersPageTabs();
    void ConnectPartner(const ParameterRow& row, THexSpinEdit* field);
    // The last control of a block's switch on its row: the check box.
    QWidget* BlockSwitchControl(BlockKind kind) const;

    // ---- Edits (ParameterPagesImage.cpp) ----
    void ConnectEdits();
    void ControlEdited();
    bool EditInProgress() const;

    // ---- Value fields and their partners (ControlPairing.cpp) ----
    enum TPartnerKind { pkHexSpin, pkTrackBar, pkCheckBox };
    // The control beside Control that shares its name from its first
    // underscore on, with the prefix of Kind; none when there is no such control.
    static QWidget* FindPartner(const QObject* Control, TPartnerKind Kind);
    void HSEChange(QObject* Sender);
    void TBChange(QObject* Sender);
    void HSEBackChange(QObject* Sender);
    void TBBackChange(QObject* Sender);
    void HSEOnOffChange(QObject* Sender);
    void CBClick(QObject* Sender);

    // ---- Version and profile size lists (VersionSizeSelectors.cpp) ----
    struct VerSizeTrio {
        THexSpinEdit* First;
        THexSpinEdit* Second;
        TComboBox* List;
    };
    void CreateVerSizeLists();
    VerSizeTrio SelectVerSizeTrio(int Tag) const;
    void HSEVerSizeChange(QObject* Sender);
    void CB_VerSizeChange(QObject* Sender);

    ParameterPagesContext context_;
    // The value field of each row of ParameterRows.
    std::array<THexSpinEdit*, FieldCount> ParameterFields{};
    QGroupBox* GB_AC = nullptr;
    QGroupBox* GB_DRCAndOthers = nullptr;
    QGroupBox* GB_Channels = nullptr;
    QGroupBox* GB_Others = nullptr;
    TComboBox* CB_Version = nullptr;
    TComboBox* CB_ProfileSize = nullptr;
    TRoutingGridsPanel* routingGrids_ = nullptr;
    TBlockSelectorsPanel* blockSelectors_ = nullptr;
    bool editPending_ = false;
    bool fieldLeft_ = false;
};

}  // namespace tembrel
