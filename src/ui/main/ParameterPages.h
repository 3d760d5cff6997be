// The controls of the three parameter pages: the value field of every
// parameter with its slider or check box, the version and size lists, the
// routing grids and the data block selectors. They show the session's image
// and hand every change the user commits to the session at once.
#pragma once

#include <QObject>
#include <array>

#include "core/profile/BlockCatalogue.h"
#include "core/profile/HeaderCatalogue.h"
#include "core/profile/ProfileLayout.h"
#include "ui/common/AnchoredPlacement.h"
#include "ui/main/ParameterTable.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QWidget;

namespace tembrel {

class EditorSession;
class PresetTable;
class Prompter;
class TBlockSelectorsPanel;
class THexEditForm;
class THexSpinEdit;
class THintPanel;
class TPresetsForm;
class TRoutingGridsPanel;
class TTrackBar;

// The pages the controls are built on and what they work with, all outliving them.
struct ParameterPagesContext {
    QWidget* BasePage;
    QWidget* DataPage;
    QWidget* OthersPage;
    EditorSession& Session;
    PresetTable& Presets;
    Prompter& prompter;
    THexEditForm& HexEditForm;
    TPresetsForm& PresetsForm;
    // Shows the hints of the controls.
    THintPanel& Hints;
    // The size of the page control the pages are laid out for.
    QSize DesignedSize;
};

class TParameterPages : public QObject {
    Q_OBJECT
public:
    // Builds every control on the pages.
    TParameterPages(const ParameterPagesContext& context, QObject* parent);

    // Shows the image's bytes in `changed` in the controls, none of which
    // reports it as an edit. The whole image: the block lists show the first
    // preset equal to their block, and an open cell edit is dropped.
    void ProfileToControls(ImageRange changed = WholeImage);
    // Lays the pages out for a page control of `size`: a larger one gives
    // the block lists the extra width.
    void FitTo(QSize size);

    // Hands the session what a control holds typed but not yet committed:
    // the open cell edit of a routing grid.
    void ControlsToProfile();

    // Whether a control holds an edit that ControlsToProfile would commit.
    bool TypedEditOpen() const { return typedEditOpen_; }

    // Around a new preset library: the block lists let go of their items,
    // then list the new presets and match the open profile's blocks.
    void BeginPresetsChange();
    void EndPresetsChange(bool matchBlocks);

    // The controls of a parameter's row, as the table made them.
    struct ParameterControls {
        THexSpinEdit* Field = nullptr;
        TTrackBar* Slider = nullptr;  // for the slider kinds
        QCheckBox* Check = nullptr;   // for the check box kind
    };
    const ParameterControls& Parameter(FieldId field) const { return Parameters[ParameterRowIndex(field)]; }

signals:
    // TypedEditOpen changed.
    void TypedEditChanged();

private:
    void CreateGroups();
    void CreateRoutingGrids();
    void CreateBlockSelectors();
    // Tab on "Параметры каналов и др." follows the page from the top, line by line.
    void OrderOthersPageTabs();

    // ---- Value fields and their partners (ControlPairing.cpp) ----
    void ConnectParameter(int index);
    // The field, its slider or box, and its list, as the byte says.
    void ShowParameter(int index, std::uint8_t byte);

    // ---- Version and profile size lists (VersionSizeSelectors.cpp) ----
    void CreateVerSizeLists();
    // The list of the pair shows the item the two bytes make, or none.
    void ShowVerSizeList(HeaderPairId pair);
    void CB_VerSizeChange(HeaderPairId pair);
    QComboBox* VerSizeList(HeaderPairId pair) const;

    ParameterPagesContext context_;
    std::array<ParameterControls, FieldCount> Parameters{};
    QGroupBox* GB_AC = nullptr;
    QGroupBox* GB_DRCAndOthers = nullptr;
    QGroupBox* GB_Channels = nullptr;
    QGroupBox* GB_Others = nullptr;
    QComboBox* CB_Version = nullptr;
    QComboBox* CB_ProfileSize = nullptr;
    TRoutingGridsPanel* routingGrids_ = nullptr;
    TBlockSelectorsPanel* blockSelectors_ = nullptr;
    AnchoredPlacement dataPage_;
    bool typedEditOpen_ = false;
};

}  // namespace tembrel
