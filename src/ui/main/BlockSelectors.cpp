// The data block selectors of the page "АЧХ, фильтры": per block a combo box
// of the kind's presets, which shows the first preset equal to the block and
// applies the one the user picks, and the buttons that edit the block's two
// parts in the hex data edit dialog; and the button to the presets window.
#include <QGroupBox>
#include <QWindow>

#include "TMainForm.h"
#include "controls/HexSpinEdit.h"
#include "document/ProfileDocument.h"
#include "document/BlockCatalogue.h"
#include "presets/BlockParts.h"
#include "presets/PresetTable.h"
#include "ui/common/GuardedHandler.h"
#include "ui/common/Prompter.h"
#include "ui/hexedit/THexEditForm.h"
#include "ui/main/BlockSelectorRows.h"
#include "ui/common/WindowFont.h"
#include "ui/main/HintPanel.h"
#include "ui/main/ParameterTable.h"
#include "ui/main/PresetItemDelegate.h"
#include "ui/main/TaggedControls.h"
#include "ui/presets/PresetList.h"
#include "ui/presets/TPresetsForm.h"

namespace tembrel {

namespace {

// Shown when the user picks item 0 of a combo box that also lists presets; that choice leaves the
// block as it is.
const char* const ManualEditMessage =
    "Внимание! Выбор этого пресета не меняет данных! Если хотите выполнить ручную корректировку, нажмите кнопки "
    "справа.\r\nВыбирать этот пресет для последующей ручной корректировки также не нужно. Если данные после правки "
    "не совпадут ни с одним из существующих пресетов, этот пункт будет выбран автоматически.";
// Item 0 stands for no preset and so has no Note of its own; this text takes its place.
const char* const NoMatchDescription = "Данные в этом параметре не соответствуют ни одному пресету.";
const char* const DescriptionCaption = "Описание пресета:|";

}  // namespace

// Needs the group boxes, TSData and the fields in ParameterFields to exist already, since each
// row's tab order starts from its switch control. The combo boxes get no presets here:
// FillAllPresetCombos fills them, and SelectMatchingPresets then picks the items to show.
void TMainForm::CreateBlockSelectors() {
    // One style object serves all the combo boxes. QWidget::setStyle does not take ownership, so
    // the window is made its parent and deletes it.
    dropDownStyle_ = new TDropDownListStyle;
    dropDownStyle_->setParent(this);
    // The tag is what ties a button to its block: the click handler receives the button itself and
    // reads the kind back from the tag, so one handler serves every row.
    auto addButton = [this](QWidget* box, const QString& name, const char* caption, int left, int top, BlockKind kind,
                            void (TMainForm::*click)(QObject*)) -> QWidget* {
        auto* button = new TButton(QLatin1String(caption), box);
        button->setObjectName(name);
        button->setFont(WindowFont());
        button->SetTag(KindIndex(kind));
        button->setGeometry(left, top, SelectorButtonWidth, SelectorButtonHeight);
        connect(button, &QPushButton::clicked, this, Guarded([this, button, click] { (this->*click)(button); }));
        return button;
    };
    for (const BlockSelectorRow& row : BlockSelectorRows) {
        const BlockKind kind = row.Kind;
        QWidget* previous = BlockSwitchControl(kind);  // Tab goes on along the row
        // Chains each control after the one before it in the row: switch, combo box, "Data" and,
        // where there is one, "Add.". It must therefore be called in that order.
        auto followInTabOrder = [&previous](QWidget* control) {
            if (previous) setTabOrder(previous, control);
            previous = control;
        };
        const bool hasAdd = HasAdditionalPart(kind);
        // Without an "Add." button the combo box is 40 pixels wider and "Data" moves right by as
        // much. It then starts at 576, just where "Add." stands in the other group, so the right
        // edges of both kinds of row line up.
        const BlockSelectorColumns& columns = hasAdd ? WithAddButton : WithoutAddButton;
        QGroupBox* box = hasAdd ? GB_AC : GB_DRCAndOthers;

        auto* combo = new TComboBox(box);
        combo->setStyle(dropDownStyle_);  // before the list is made, which asks the style how to open
        combo->setObjectName(QStringLiteral("CBox_") + QLatin1String(CatalogueRowOf(kind).ShortName));
        combo->setFont(WindowFont());
        combo->setEditable(false);
        combo->SetTag(KindIndex(kind));
        combo->setMaxVisibleItems(row.VisibleItems);
        // The delegate reports the index of an item back to CBoxDrawItem, which turns it into the
        // hint with that preset's description.
        combo->setItemDelegate(
            new TPresetItemDelegate([this, combo](int index) { CBoxDrawItem(combo, index); }, combo));
        combo->setGeometry(SelectorComboLeft, row.Top, columns.ComboWidth, SelectorComboHeight);
        // activated() comes from the user's choice only; the program's own
        // selection (SelectMatchingPreset) applies nothing.
        connect(combo, &QComboBox::activated, this, Guarded([this, combo] { CBox_ACChange(combo); }));
        BlockCombos[KindIndex(kind)] = combo;
        followInTabOrder(combo);

        const QString stem = QStringLiteral("B_") + QLatin1String(row.ButtonStem);
        followInTabOrder(addButton(box, stem + QStringLiteral("_Data"), "Data", columns.DataLeft, row.Top, kind,
                                   &TMainForm::BDataClick));
        if (hasAdd)
            followInTabOrder(addButton(box, stem + QStringLiteral("_Unknown"), "Add.", SelectorAddLeft, row.Top,
                                       kind, &TMainForm::BUnknownClick));
    }

    BPresets = new QPushButton(QStringLiteral("Пресеты"), TSData);
    BPresets->setObjectName(QStringLiteral("BPresets"));
    BPresets->setFont(BoldWindowFont());
    BPresets->setGeometry(544, 210, 73, 25);
    BPresets->raise();  // it lies across the edges of both group boxes
    connect(BPresets, &QPushButton::clicked, this, Guarded([this] { BPresetsClick(); }));
}

// The check box paired with the block's switch parameter, or the parameter's own field when it has
// no check box.
QWidget* TMainForm::BlockSwitchControl(BlockKind kind) const {
    THexSpinEdit* field = ParameterFields[ParameterRowIndex(CatalogueRowOf(kind).Switch)];
    QWidget* check = FindPartner(field, pkCheckBox);
    return check ? check : field;
}

// Valid once CreateBlockSelectors has run; the methods that fill the lists or select in them rely
// on it.
TComboBox* TMainForm::BlockCombo(BlockKind kind) const { return BlockCombos[KindIndex(kind)]; }

// A category reloaded in the presets window may have gained, lost or changed presets, so its list
// is refilled and its match looked up again.
void TMainForm::ConnectPresetsForm() {
    connect(&context_.PresetsForm, &TPresetsForm::CategoryReloaded, this,
            [this](BlockKind kind) { RunGuarded([&] { RefreshPresetSelector(kind); }); });
}

void TMainForm::FillAllPresetCombos() {
    for (BlockKind kind : AllBlockKinds) FillPresetList(context_.Presets[kind], BlockCombo(kind), nullptr);
}

// Item 0 means no match and the presets follow it, so the position is shifted by one: position 2
// selects item 3, and -1 selects item 0.
void TMainForm::SelectMatchingPreset(BlockKind kind) {
    const int position = context_.Presets.FindMatchingPreset(kind, EncodeBlock(context_.Document.ProfileBuffer, kind));
    BlockCombo(kind)->setCurrentIndex(position + 1);
}

void TMainForm::SelectMatchingPresets() {
    for (BlockKind kind : AllBlockKinds) SelectMatchingPreset(kind);
}

// The list is filled first, because the index selected afterwards counts in the new list.
void TMainForm::RefreshPresetSelector(BlockKind kind) {
    FillPresetList(context_.Presets[kind], BlockCombo(kind), nullptr);
    SelectMatchingPreset(kind);
}

void TMainForm::CBox_ACChange(TComboBox* Sender) {
    const int item = Sender->currentIndex();
    // With item 0 alone in the list there is no preset to choose instead, so the explanation is
    // left out.
    if (item == 0) {
        if (Sender->count() > 1) ShowInformation(context_.prompter, this, QString::fromUtf8(ManualEditMessage));
        return;
    }
    const std::optional<BlockKind> kind = BlockKindAt(Sender->Tag());
    if (!kind) return;
    const auto& profiles = context_.Presets[*kind].Profiles;
    // Covers both an empty selection, -1, and an item beyond the presets now loaded. With two
    // presets, items 1 and 2 pass and read profiles[0] and profiles[1]; item 3 is ignored.
    if (item < 0 || static_cast<std::size_t>(item) > profiles.size()) return;
    const TDProfile& preset = profiles[static_cast<std::size_t>(item) - 1];
    ApplyBlockHex(context_.Document.ProfileBuffer, *kind, BlockHex{preset.Data, preset.Unknown});
}

// An index outside the list still sets the hint, with the caption and an empty description, so the
// text of an earlier item does not linger.
void TMainForm::CBoxDrawItem(TComboBox* Control, int Index) {
    const std::optional<BlockKind> kind = BlockKindAt(Control->Tag());
    if (!kind) return;
    const auto& profiles = context_.Presets[*kind].Profiles;
    QString description;
    if (Index == 0)
        description = QString::fromUtf8(NoMatchDescription);
    else if (Index > 0 && static_cast<std::size_t>(Index) <= profiles.size())
        description = QString::fromStdString(profiles[static_cast<std::size_t>(Index) - 1].Note);
    SetHint(Control, QString::fromUtf8(DescriptionCaption) + description);
    ComponentMouseMove(Control);
}

// Call it before exec(). A widget has no windowHandle() until its native window exists, and
// winId() forces that window to be made.
void TMainForm::KeepDialogOnTop(QWidget& dialog) {
    // The dialogs are made before this window, without a parent; without a
    // transient parent the window manager could put one behind this window
    // while it takes no input.
    dialog.winId();
    if (QWindow* window = dialog.windowHandle()) window->setTransientParent(windowHandle());
}

void TMainForm::EditBlockPart(BlockKind kind, std::size_t offset, std::size_t length) {
    KeepDialogOnTop(context_.HexEditForm);
    context_.HexEditForm.EditBlock(context_.Document.ProfileBuffer.data() + offset, length);
    // A preset holds both parts of a block, so after either part has been edited the match is
    // sought for the whole kind.
    SelectMatchingPreset(kind);
}

// Sender must be a TButton, as addButton passes it; its tag gives the kind, and the catalogue row
// gives the place and size of the main part in the profile buffer.
void TMainForm::BDataClick(QObject* Sender) {
    const std::optional<BlockKind> kind = BlockKindAt(qobject_cast<TButton*>(Sender)->Tag());
    if (!kind) return;
    const BlockCatalogueRow& row = CatalogueRowOf(*kind);
    EditBlockPart(*kind, row.MainOffset, row.MainSize);
}

void TMainForm::BUnknownClick(QObject* Sender) {
    const std::optional<BlockKind> kind = BlockKindAt(qobject_cast<TButton*>(Sender)->Tag());
    // The catalogue's additional offset and size are used only for kinds that have such a part,
    // the same test that decides whether the button is made.
    if (!kind || !HasAdditionalPart(*kind)) return;
    const BlockCatalogueRow& row = CatalogueRowOf(*kind);
    EditBlockPart(*kind, row.AddOffset, row.AddSize);
}

// Nothing is refreshed after exec(): the combo boxes follow the presets window through
// CategoryReloaded while it is still open.
void TMainForm::BPresetsClick() {
    KeepDialogOnTop(context_.PresetsForm);
    context_.PresetsForm.exec();
}

}  // namespace tembrel
