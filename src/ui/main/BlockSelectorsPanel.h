// The data block selectors of the page "АЧХ, фильтры": per block a combo box
// of the kind's presets, which shows the first preset equal to the block and
// applies the one the user picks, and the buttons that edit the block's two
// parts in the hex data edit dialog; and the button to the presets window.
#pragma once

#include <QObject>
#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "core/profile/BlockCatalogue.h"
#include "core/profile/ProfileLayout.h"

class QComboBox;
class QGroupBox;
class QPushButton;
class QWidget;

namespace tembrel {

class AnchoredPlacement;
class EditorSession;
class PresetTable;
class Prompter;
class THexEditForm;
class TPresetListModel;
class TPresetsForm;

// What the selectors work on and with, all outliving them.
struct BlockSelectorsContext {
    // Shows the blocks; a chosen preset or a hex edit is handed to it.
    EditorSession& Session;
    PresetTable& Presets;
    Prompter& prompter;
    THexEditForm& HexEditForm;
    TPresetsForm& PresetsForm;
    // The control after which Tab goes on along a block's row (its switch).
    std::function<QWidget*(BlockKind)> SwitchControl;
    // Shows the hint of a control on the hint panel.
    std::function<void(QWidget*)> ShowHint;
};

class TBlockSelectorsPanel : public QObject {
    Q_OBJECT
public:
    // Creates the rows in `acBox` (the kinds with an additional part) and
    // `drcBox` (the others), and BPresets on `page`, which holds both boxes.
    TBlockSelectorsPanel(QGroupBox* acBox, QGroupBox* drcBox, QWidget* page, BlockSelectorsContext context,
                         QObject* parent);

    // Around a change of the table's presets of one kind (of every kind
    // without one): before it, the lists let go of their items; after it,
    // they list the presets anew, none selected.
    void BeginPresetsChange(std::optional<BlockKind> kind = std::nullopt);
    void EndPresetsChange(std::optional<BlockKind> kind = std::nullopt);
    // Selects the first preset that equals the block, else item 0, without
    // applying anything.
    void SelectMatchingPreset(BlockKind kind);
    // The same for every block with a byte in `changed`.
    void SelectMatchingPresets(ImageRange changed = WholeImage);

    // The user picked an item: applies its preset to the block.
    void CBox_ACChange(BlockKind kind);
    // Shows the description of the item highlighted in the open list.
    void CBoxDrawItem(BlockKind kind, int Index);
    void BDataClick(BlockKind kind);
    void BUnknownClick(BlockKind kind);
    void BPresetsClick();

    QComboBox* BlockCombo(BlockKind kind) const { return BlockCombos[KindIndex(kind)]; }

    // In a wider page the lists take the extra width and the buttons move right.
    void AnchorControls(AnchoredPlacement& placement) const;

private:
    // Edits `length` bytes of the image at `offset` in the hex data edit
    // dialog and hands the result to the session.
    void EditBlockPart(BlockKind kind, std::size_t offset, std::size_t length);
    TPresetListModel* PresetModel(BlockKind kind) const;
    void KeepDialogOnTop(QWidget& dialog) const;

    BlockSelectorsContext context_;
    QWidget* page_;  // its window owns the messages and keeps the dialogs above
    // The block combo boxes, in the order of the kinds.
    std::array<QComboBox*, BlockKindCount> BlockCombos{};
    // The Data and Add. buttons of the rows.
    std::vector<QPushButton*> buttons_;
    QPushButton* BPresets = nullptr;
};

}  // namespace tembrel
