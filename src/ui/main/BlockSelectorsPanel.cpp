/*
 * Builds the rows of preset lists and edit buttons and keeps each list's selection in step with
 * the bytes of the session's image. Item 0 of a list stands for a block that equals no preset, so
 * item n is preset n - 1 of the kind's list, and the index shifts by one wherever the two meet. A
 * choice goes through CBox_ACChange to the session's ApplyEdit, a hex edit through EditBlockPart
 * to its SetBytes. When the presets themselves change, BeginPresetsChange comes first, then
 * EndPresetsChange, which leaves nothing selected, then SelectMatchingPreset.
 */
#include "ui/main/BlockSelectorsPanel.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QListView>
#include <QSignalBlocker>
#include <QWindow>
#include <algorithm>

#include "core/presets/BlockParts.h"
#include "core/presets/PresetTable.h"
#include "ui/common/AnchoredPlacement.h"
#include "ui/common/GuardedHandler.h"
#include "ui/common/Prompter.h"
#include "ui/common/WindowFont.h"
#include "ui/hexedit/HexEditTitle.h"
#include "ui/hexedit/THexEditForm.h"
#include "ui/main/BlockSelectorRows.h"
#include "ui/main/HintPanel.h"
#include "ui/main/PresetComboBox.h"
#include "ui/main/PresetItemDelegate.h"
#include "ui/presets/PresetTexts.h"
#include "ui/presets/PresetListModel.h"
#include "ui/presets/TPresetsForm.h"
#include "ui/session/EditorSession.h"

namespace tembrel {

namespace {

const char* const ManualEditMessage =
    "Внимание! Выбор этого пресета не меняет данных! Если хотите выполнить ручную корректировку, нажмите кнопки "
    "справа.\r\nВыбирать этот пресет для последующей ручной корректировки также не нужно. Если данные после правки "
    "не совпадут ни с одним из существующих пресетов, этот пункт будет выбран автоматически.";
const char* const NoMatchDescription = "Данные в этом параметре не соответствуют ни одному пресету.";
const char* const LoadingDescription = "Библиотека пресетов ещё загружается: совпадение с пресетом будет видно после.";
const char* const LoadingPlaceholder = "Загрузка пресетов...";
// The bar ends the caption: SplitHint cuts at the first one, so a bar inside a preset's own
// description stays in the text.
const char* const DescriptionCaption = "Описание пресета:|";

// A row's combo box, unconnected, listing the kind's presets. The model
// first, while the combo box has no list yet (giving a list a model is
// costly), then `style`, with which the list is made and which the list
// asks how to open.
QComboBox* CreateCombo(const BlockSelectorRow& row, QGroupBox* box, int width, QStyle* style,
                       const PresetTable& presets) {
    auto* combo = new TPresetComboBox(new TPresetListModel(presets, row.Kind, nullptr), box);
    combo->setCurrentIndex(-1);
    combo->setStyle(style);
    // Every item is as high as every other: the list is laid out without
    // measuring each caption.
    static_cast<QListView*>(combo->view())->setUniformItemSizes(true);
    combo->setObjectName(QStringLiteral("CBox_") + QLatin1String(CatalogueRowOf(row.Kind).ShortName));
    combo->setFont(WindowFont());
    combo->setEditable(false);
    combo->setMaxVisibleItems(row.VisibleItems);
    combo->setGeometry(SelectorComboLeft, row.Top, width, SelectorComboHeight);
    return combo;
}

QPushButton* CreateButton(const BlockSelectorRow& row, QGroupBox* box, const char* suffix, const char* caption,
                          int left) {
    auto* button = new QPushButton(QLatin1String(caption), box);
    // The hint table in MainFormHints.cpp finds the button by this name: the stem "AC_TX_8" with
    // "_Data" gives "B_AC_TX_8_Data". A changed stem or suffix has to be changed there too.
    button->setObjectName(QStringLiteral("B_") + QLatin1String(row.ButtonStem) + QLatin1String(suffix));
    button->setFont(WindowFont());
    button->setGeometry(left, row.Top, SelectorButtonWidth, SelectorButtonHeight);
    return button;
}

}  // namespace

TBlockSelectorsPanel::TBlockSelectorsPanel(QGroupBox* acBox, QGroupBox* drcBox, QWidget* page,
                                           BlockSelectorsContext context, QObject* parent)
    : QObject(parent), context_(std::move(context)), page_(page) {
    // The page outlives the combo boxes that use the style.
    auto* dropDownStyle = new TDropDownListStyle;
    // setStyle() does not take ownership, so the one style shared by all rows needs a parent of
    // its own.
    dropDownStyle->setParent(page);
    for (const BlockSelectorRow& row : BlockSelectorRows) {
        const bool hasAdd = HasAdditionalPart(row.Kind);
        const BlockSelectorColumns& columns = hasAdd ? WithAddButton : WithoutAddButton;
        QGroupBox* box = hasAdd ? acBox : drcBox;
        QWidget* previous = context_.SwitchControl(row.Kind);  // Tab goes on along the row
        // Links each control to the one before it, so the calls have to follow the row from left
        // to right. With a null switch the first call links nothing and the chain starts at the
        // combo box.
        auto followInTabOrder = [&previous](QWidget* control) {
            if (previous) QWidget::setTabOrder(previous, control);
            previous = control;
        };

        const BlockKind kind = row.Kind;
        QComboBox* combo = CreateCombo(row, box, columns.ComboWidth, dropDownStyle, context_.Presets);
        combo->setItemDelegate(
            new TPresetItemDelegate([this, kind](int index) { CBoxDrawItem(kind, index); }, combo));
        // activated() comes from the user's choice only; the program's own
        // selection (SelectMatchingPreset) applies nothing.
        connect(combo, &QComboBox::activated, this, Guarded([this, kind] { CBox_ACChange(kind); }));
        // The loops over AllBlockKinds use these pointers without a null test, so every kind needs
        // its row in BlockSelectorRows.
        BlockCombos[KindIndex(kind)] = combo;
        followInTabOrder(combo);

        QPushButton* data = CreateButton(row, box, "_Data", "Data", columns.DataLeft);
        connect(data, &QPushButton::clicked, this, Guarded([this, kind] { BDataClick(kind); }));
        followInTabOrder(data);
        buttons_.push_back(data);
        if (!hasAdd) continue;
        QPushButton* add = CreateButton(row, box, "_Unknown", "Add.", SelectorAddLeft);
        connect(add, &QPushButton::clicked, this, Guarded([this, kind] { BUnknownClick(kind); }));
        followInTabOrder(add);
        buttons_.push_back(add);
    }

    BPresets = new QPushButton(QStringLiteral("Пресеты"), page);
    BPresets->setObjectName(QStringLiteral("BPresets"));
    BPresets->setFont(BoldWindowFont());
    BPresets->setGeometry(544, 210, 73, 25);
    BPresets->raise();  // it lies across the edges of both group boxes
    connect(BPresets, &QPushButton::clicked, this, Guarded([this] { BPresetsClick(); }));
    connect(&context_.PresetsForm, &TPresetsForm::CategoryAboutToChange, this,
            [this](BlockKind kind) { BeginPresetsChange(kind); });
    // The list has to hold the new presets before one of them can be selected, and
    // EndPresetsChange clears the selection, so the match comes second.
    connect(&context_.PresetsForm, &TPresetsForm::CategoryChanged, this, [this](BlockKind kind) {
        EndPresetsChange(kind);
        RunGuarded([&] { SelectMatchingPreset(kind); });
    });
}

void TBlockSelectorsPanel::AnchorControls(AnchoredPlacement& placement) const {
    for (QComboBox* combo : BlockCombos) placement.Add(combo, GrowsWide);
    for (QPushButton* button : buttons_) placement.Add(button, MovesRight);
    placement.Add(BPresets, MovesRight);
}

// The cast relies on the combo box keeping the model that CreateCombo gave it.
TPresetListModel* TBlockSelectorsPanel::PresetModel(BlockKind kind) const {
    return static_cast<TPresetListModel*>(BlockCombo(kind)->model());
}

void TBlockSelectorsPanel::BeginPresetsChange(std::optional<BlockKind> kind) {
    for (BlockKind each : AllBlockKinds)
        if (!kind || each == *kind) PresetModel(each)->BeginCategoryChange();
}

void TBlockSelectorsPanel::EndPresetsChange(std::optional<BlockKind> kind) {
    for (BlockKind each : AllBlockKinds) {
        if (kind && each != *kind) continue;
        QComboBox* combo = BlockCombo(each);
        // Keeps the index changes below from being announced. It silences the combo box alone; the
        // model's own signals still reach the view.
        const QSignalBlocker quiet(combo);
        PresetModel(each)->EndCategoryChange();
        // An index kept from before could name another preset: with A, B and C listed, item 2 is
        // B, but once A is deleted it is C.
        combo->setCurrentIndex(-1);
        // A list left open is laid out again for its new length.
        if (combo->view()->isVisible()) {
            combo->hidePopup();
            combo->showPopup();
        }
    }
}

void TBlockSelectorsPanel::SelectMatchingPreset(BlockKind kind) {
    QComboBox* combo = BlockCombo(kind);
    // No block can be matched before the library is in: the list says so.
    if (context_.PresetsForm.LibraryLoading()) {
        // The placeholder shows only while the index is -1. It need not be cleared later, because
        // selecting any item hides it.
        combo->setPlaceholderText(QString::fromUtf8(LoadingPlaceholder));
        combo->setCurrentIndex(-1);
        return;
    }
    const int position = context_.Presets.FindMatchingPreset(kind, EncodeBlock(context_.Session.Image(), kind));
    // The first preset, at position 0, is item 1; a position of -1, for no match, gives item 0.
    combo->setCurrentIndex(position + 1);
}

void TBlockSelectorsPanel::SelectMatchingPresets(ImageRange changed) {
    for (BlockKind kind : AllBlockKinds) {
        const BlockCatalogueRow& row = CatalogueRowOf(kind);
        if (changed.Overlaps({row.MainOffset, row.MainSize}) ||
            (HasAdditionalPart(kind) && changed.Overlaps({row.AddOffset, row.AddSize})))
            SelectMatchingPreset(kind);
    }
}

// activated() also comes when the user picks the item already shown, so the same preset can be
// applied again.
void TBlockSelectorsPanel::CBox_ACChange(BlockKind kind) {
    QComboBox* combo = BlockCombo(kind);
    const int item = combo->currentIndex();
    if (item == 0) {
        // With no presets, item 0 is all the list has, and picking it brings no message.
        if (combo->count() > 1)
            ShowInformation(context_.prompter, page_->window(), QString::fromUtf8(ManualEditMessage));
        return;
    }
    const auto& list = context_.Presets[kind].Presets;
    // Valid items run from 1 up to and including the number of presets: of three, item 3 is the
    // last and is taken from position 2 below.
    if (item < 0 || static_cast<std::size_t>(item) > list.size()) return;
    context_.Session.ApplyEdit([&](ProfileImage& image) {
        ApplyPreset(image, kind, list, static_cast<std::size_t>(item) - 1);
    });
    // The preset chosen stays chosen, though an earlier one may hold the same bytes.
    combo->setCurrentIndex(item);
}

void TBlockSelectorsPanel::CBoxDrawItem(BlockKind kind, int Index) {
    QComboBox* Control = BlockCombo(kind);
    const auto& list = context_.Presets[kind].Presets;
    QString description;
    // Loading is asked about before emptiness, since a list that is empty during loading does not
    // yet mean a category without presets. An index outside the list leaves the description empty,
    // and the caption stands alone.
    if (Index == 0 && context_.PresetsForm.LibraryLoading())
        description = QString::fromUtf8(LoadingDescription);
    else if (Index == 0 && list.empty())
        description = EmptyCategoryText(context_.Presets.FilePath(kind));
    else if (Index == 0)
        description = QString::fromUtf8(NoMatchDescription);
    else if (Index > 0 && static_cast<std::size_t>(Index) <= list.size())
        description = ShownPresetText(list, static_cast<std::size_t>(Index) - 1, PresetList::Part::Note);
    SetHint(Control, QString::fromUtf8(DescriptionCaption) + description);
    context_.ShowHint(Control);
}

void TBlockSelectorsPanel::KeepDialogOnTop(QWidget& dialog) const {
    // The dialogs are made before the main window, without a parent; without
    // a transient parent the window manager could put one behind that window
    // while it takes no input.
    dialog.winId();
    // windowHandle() is null until the native window exists, which is why winId() is called first.
    if (QWindow* window = dialog.windowHandle()) window->setTransientParent(page_->window()->windowHandle());
}

void TBlockSelectorsPanel::EditBlockPart(BlockKind kind, std::size_t offset, std::size_t length) {
    KeepDialogOnTop(context_.HexEditForm);
    const std::uint8_t* part = context_.Session.Image().data() + offset;
    // The offset alone tells the two parts apart: BDataClick passes MainOffset and BUnknownClick
    // AddOffset.
    const BlockPart which = offset == CatalogueRowOf(kind).MainOffset ? BlockPart::Main : BlockPart::Additional;
    // The dialog edits a copy, and the result is handed over once it is closed.
    const QByteArray edited = context_.HexEditForm.EditBlock(
        QByteArray(reinterpret_cast<const char*>(part), static_cast<qsizetype>(length)), HexEditTitle(kind, which));
    // A longer result is cut so that it cannot run into the bytes after the part, and a shorter
    // one replaces only the first bytes: for a length of 16, 20 edited bytes give 16 and 10 give
    // 10.
    const auto size = std::min(length, static_cast<std::size_t>(edited.size()));
    context_.Session.SetBytes(offset, std::vector<std::uint8_t>(edited.constData(), edited.constData() + size));
    SelectMatchingPreset(kind);
}

void TBlockSelectorsPanel::BDataClick(BlockKind kind) {
    const BlockCatalogueRow& row = CatalogueRowOf(kind);
    EditBlockPart(kind, row.MainOffset, row.MainSize);
}

void TBlockSelectorsPanel::BUnknownClick(BlockKind kind) {
    // Such a kind has no Add. button, but the method is public and can be called directly.
    if (!HasAdditionalPart(kind)) return;
    const BlockCatalogueRow& row = CatalogueRowOf(kind);
    EditBlockPart(kind, row.AddOffset, row.AddSize);
}

void TBlockSelectorsPanel::BPresetsClick() {
    KeepDialogOnTop(context_.PresetsForm);
    // Returns once the window is closed. Changes made meanwhile reach the lists through the two
    // signals connected in the constructor, so nothing is refreshed here.
    context_.PresetsForm.exec();
}

}  // namespace tembrel
