#include "TPresetsForm.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

#include "PresetTexts.h"
#include "ui/session/EditorSession.h"
#include "core/presets/BlockParts.h"
#include "core/presets/PresetTable.h"
#include "core/profile/BlockCatalogue.h"
#include "ui/common/GuardedHandler.h"
#include "ui/common/PlainText.h"
#include "ui/common/Prompter.h"
#include "ui/common/WindowFont.h"

namespace tembrel {

namespace {

const char* const CreateNeedsCaptionText =
    "Внимание! Функция сохранения для этого пресета фактически выполняет создание нового пресета с указанным "
    "наименованием и описанием. При этом поле наименования, которое сейчас пусто, является обязательным к "
    "заполнению!";
const char* const EmptyCaptionText = "Не заполнено поле наименования!";
const char* const SavedText = "Пресет сохранён.";
const char* const DeleteQuestion = "Уверены, что хотите удалить пресет «%1»?";
const char* const SaveChangesQuestion = "Сохранить изменения пресета?";
const char* const LoadingNote = "Библиотека пресетов загружается...";
const char* const NothingFoundNote = "Ничего не найдено.";
const char* const EmptyCategoryNote = "Пресетов этой категории нет. Их файл:";
const char* const FilterPlaceholder = "Найти по наименованию или Id";

constexpr int ListRowHeight = 13;
constexpr int LabelHeight = 13;

class FixedRowHeightDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), ListRowHeight};
    }
};

QLabel* AddLabel(QWidget* parent, const char* name, const char* text, QPoint at) {
    auto* label = ShowingPlainText(new QLabel(parent));
    label->setText(QString::fromUtf8(text));
    label->setObjectName(QLatin1String(name));
    label->adjustSize();
    label->setGeometry(at.x(), at.y(), label->width(), LabelHeight);
    return label;
}

// The window font is wider than the one the layout was made for: a label
// that reaches its control pushes the control's left edge on, keeping its
// right edge where it was.
void KeepClearOf(const QLabel* label, QWidget* control) {
    constexpr int gap = 4;
    const int left = label->geometry().right() + 1 + gap;
    if (left <= control->x()) return;
    QRect geometry = control->geometry();
    geometry.setLeft(left);
    control->setGeometry(geometry);
}

// Shows a preset's text from its beginning. A text too long to show whole
// is shown in part, "..." after it, and cannot be edited: a save keeps the
// text as the file has it. A system preset's text cannot be edited either.
void ShowText(QLineEdit* edit, const PresetList& list, std::size_t position, PresetList::Part part) {
    bool cut = false;
    edit->setText(ShownPresetText(list, position, part, &cut));
    edit->setReadOnly(cut || list.IsSystem(position));
    edit->setCursorPosition(0);
}

// A long path goes on in the next line after one of its folders.
QStringList BrokenPath(const QString& path, const QFontMetrics& metrics, int width) {
    QStringList lines;
    QString line;
    for (qsizetype start = 0; start < path.size();) {
        const qsizetype slash = path.indexOf(QLatin1Char('/'), start);
        const qsizetype end = slash < 0 ? path.size() : slash + 1;
        const QString piece = path.mid(start, end - start);
        if (!line.isEmpty() && metrics.horizontalAdvance(line + piece) > width) {
            lines << line;
            line.clear();
        }
        line += piece;
        start = end;
    }
    lines << line;
    return lines;
}

bool IsEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// The field's text, or, where only a part of it is shown, the preset's whole text.
std::string FieldText(const QLineEdit* edit, const PresetList& list, int item, PresetList::Part part) {
    if (edit->isReadOnly() && item >= 1 && static_cast<std::size_t>(item) <= list.size())
        return list.Text(static_cast<std::size_t>(item - 1), part);
    return edit->text().toStdString();
}

QLineEdit* AddEdit(QWidget* parent, const char* name, const QRect& geometry) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(std::numeric_limits<int>::max());
    edit->setGeometry(geometry);
    return edit;
}

}  // namespace

TPresetsForm::TPresetsForm(PresetTable& presets, const EditorSession& session, Prompter& prompter,
                           ControlCreation controls, QWidget* parent)
    : TOnDemandDialog(parent), presets_(presets), session_(session), prompter_(prompter) {
    setObjectName(QStringLiteral("PresetsForm"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint);
    setWindowTitle(QStringLiteral("Пресеты"));
    setFont(WindowFont());
    resize(ClientWidth, ClientHeight);
    if (controls == ControlCreation::AtOnce) EnsureControls();
}

TPresetsForm::~TPresetsForm() = default;

void TPresetsForm::CreateControls() {
    // The controls stand on a client of the designed size at the least; a
    // smaller window scrolls it, a larger one gives the room to the list.
    scroller_ = new QScrollArea(this);
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setWidgetResizable(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroller_);
    client_ = new QWidget;
    client_->setMinimumSize(ClientWidth, ClientHeight);
    scroller_->setWidget(client_);  // first: a default button finds its dialog through its parents

    PPresets = new QFrame(client_);
    PPresets->setObjectName(QStringLiteral("PPresets"));
    PPresets->setFrameStyle(QFrame::Box | QFrame::Sunken);  // lowered outside, raised inside
    PPresets->setGeometry(8, 8, 393, 297);

    LPresetsType = AddLabel(PPresets, "LPresetsType", "Тип пресета:", {8, 12});
    CBPresetsType = new QComboBox(PPresets);
    CBPresetsType->setObjectName(QStringLiteral("CBPresetsType"));
    CBPresetsType->setEditable(false);
    for (const BlockCatalogueRow& row : BlockCatalogue) CBPresetsType->addItem(QLatin1String(row.TypeName));
    CBPresetsType->setMaxVisibleItems(BlockKindCount);
    CBPresetsType->setCurrentIndex(0);
    CBPresetsType->setGeometry(80, 8, 305, 21);
    connect(CBPresetsType, &QComboBox::activated, this, Guarded([this] { CBPresetsTypeChange(); }));
    KeepClearOf(LPresetsType, CBPresetsType);

    // The filter takes the list's first rows; the list ends where it did.
    LPresets = AddLabel(PPresets, "LPresets", "Пресеты:", {8, 44});
    EFilter = AddEdit(PPresets, "EFilter", {80, 40, 305, 21});
    EFilter->setPlaceholderText(QString::fromUtf8(FilterPlaceholder));
    EFilter->setClearButtonEnabled(true);
    EFilter->installEventFilter(this);
    connect(EFilter, &QLineEdit::textChanged, this, Guarded([this] { ApplyFilter(); }));
    KeepClearOf(LPresets, EFilter);
    LBPresets = new QListWidget(PPresets);
    LBPresets->setObjectName(QStringLiteral("LBPresets"));
    LBPresets->setItemDelegate(new FixedRowHeightDelegate(LBPresets));
    LBPresets->setUniformItemSizes(true);
    LBPresets->setGeometry(EFilter->x(), 64, EFilter->width(), 137);
    connect(LBPresets, &QListWidget::currentRowChanged, this, Guarded([this] { LBPresetsClick(); }));

    LCaption = AddLabel(PPresets, "LCaption", "Наименование:", {8, 208});
    ECaption = AddEdit(PPresets, "ECaption", {24, 224, 361, 21});
    LNote = AddLabel(PPresets, "LNote", "Описание:", {8, 248});
    ENote = AddEdit(PPresets, "ENote", {24, 264, 361, 21});

    const struct {
        QPushButton** button;
        const char* name;
        const char* caption;
        int top;
        void (TPresetsForm::*click)();
    } buttons[] = {
        {&BDelete, "BDelete", "Удалить", 200, &TPresetsForm::BDeleteClick},
        {&BSave, "BSave", "Сохранить", 232, &TPresetsForm::BSaveClick},
        {&BClose, "BClose", "Закрыть", 280, &TPresetsForm::accept},
    };
    QWidget* previous = ENote;
    setTabOrder(CBPresetsType, EFilter);
    setTabOrder(EFilter, LBPresets);
    setTabOrder(LBPresets, ECaption);
    setTabOrder(ECaption, ENote);
    for (const auto& entry : buttons) {
        auto* button = new QPushButton(QString::fromUtf8(entry.caption), client_);
        button->setObjectName(QLatin1String(entry.name));
        button->setGeometry(414, entry.top, 75, 25);
        connect(button, &QPushButton::clicked, this, Guarded([this, click = entry.click] { (this->*click)(); }));
        setTabOrder(previous, button);
        previous = button;
        *entry.button = button;
    }
    // Enter in either edit field closes the window, asking first about a
    // changed text.
    BClose->setDefault(true);

    const std::pair<QWidget*, unsigned> anchors[] = {
        {PPresets, GrowsWide | GrowsTall},
        {CBPresetsType, GrowsWide},
        {EFilter, GrowsWide},
        {LBPresets, GrowsWide | GrowsTall},
        {LCaption, MovesDown},
        {ECaption, GrowsWide | MovesDown},
        {LNote, MovesDown},
        {ENote, GrowsWide | MovesDown},
        {BDelete, MovesRight | MovesDown},
        {BSave, MovesRight | MovesDown},
        {BClose, MovesRight | MovesDown},
    };
    for (const auto& [control, anchor] : anchors) placement_.Add(control, anchor);
    client_->installEventFilter(this);
    ShowKind(kind_);
}

BlockKind TPresetsForm::TypeListKind() const {
    // The type list always has an item selected: one per kind, in kind order.
    return BlockKindAt(CBPresetsType->currentIndex()).value_or(kind_);
}

int TPresetsForm::CurrentRowItem() const { return rows_.ItemAt(LBPresets->currentRow()); }

bool TPresetsForm::IsSystemPreset(int item) const {
    const PresetList& list = presets_[kind_].Presets;
    return item >= 1 && static_cast<std::size_t>(item) <= list.size() &&
           list.IsSystem(static_cast<std::size_t>(item - 1));
}

void TPresetsForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    if (const QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
    RunGuarded([this] { FormShow(); });
}

bool TPresetsForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == client_ && event->type() == QEvent::Resize) {
        placement_.Place(client_->size());
        if (rows_.size() == 1) ListRows();  // a path in a note breaks anew
    } else if (watched == EFilter && event->type() == QEvent::KeyPress) {
        // From the filter the keyboard goes on into the list, to its first
        // preset; Enter there chooses rather than closes the window.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (IsEnterKey(key) || key == Qt::Key_Down) {
            LBPresets->setFocus();
            if (rows_.size() > 1 && chosen_ == 0) LBPresets->setCurrentRow(1);
            return true;
        }
    }
    return TOnDemandDialog::eventFilter(watched, event);
}

void TPresetsForm::FormShow() {
    {
        const QSignalBlocker quiet(EFilter);
        EFilter->clear();
    }
    ShowKind(TypeListKind());
}

void TPresetsForm::SetLibraryLoading(bool loading) {
    libraryLoading_ = loading;
    if (!ControlsMade()) return;  // CreateControls shows the state
    // Nothing can be typed while the library loads, so nothing typed is lost.
    ShowKind(TypeListKind());
}

void TPresetsForm::ShowKind(BlockKind kind) {
    kind_ = kind;
    rows_.Read(presets_[kind].Presets);
    Choose(0);
}

void TPresetsForm::Choose(int item) {
    chosen_ = item;
    ListRows();
    ShowChosenTexts();
}

void TPresetsForm::ListRows() {
    rows_.Filter(EFilter->text(), chosen_);
    // Why no preset is listed, as rows that cannot be chosen.
    QStringList notes;
    if (libraryLoading_) {
        notes << QString::fromUtf8(LoadingNote);
    } else if (presets_[kind_].Presets.empty()) {
        notes << QString::fromUtf8(EmptyCategoryNote)
              << BrokenPath(QString::fromStdString(presets_.FilePath(kind_)), QFontMetrics(LBPresets->font()),
                            LBPresets->viewport()->width() - 8);
    } else if (rows_.size() == 1) {
        notes << QString::fromUtf8(NothingFoundNote);
    }
    const QSignalBlocker quiet(LBPresets);
    LBPresets->clear();
    LBPresets->addItems(rows_.Texts());
    for (const QString& text : notes) {
        auto* item = new QListWidgetItem(text, LBPresets);
        item->setFlags(Qt::ItemIsEnabled);
        item->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
    }
    LBPresets->setCurrentRow(rows_.RowOf(chosen_));
}

void TPresetsForm::ApplyFilter() {
    EnsureControls();
    ListRows();  // the chosen preset stays listed, and the fields keep what is typed in them
}

void TPresetsForm::ShowChosenTexts() {
    const PresetList& list = presets_[kind_].Presets;
    if (chosen_ < 1 || static_cast<std::size_t>(chosen_) > list.size()) {
        chosen_ = 0;
        ECaption->clear();
        ENote->clear();
        ECaption->setReadOnly(libraryLoading_);
        ENote->setReadOnly(libraryLoading_);
    } else {
        ShowText(ECaption, list, static_cast<std::size_t>(chosen_ - 1), PresetList::Part::Caption);
        ShowText(ENote, list, static_cast<std::size_t>(chosen_ - 1), PresetList::Part::Note);
    }
    shownCaption_ = ECaption->text();
    shownNote_ = ENote->text();
    EnableControls();
}

void TPresetsForm::EnableControls() {
    const bool system = IsSystemPreset(chosen_);
    BSave->setEnabled(!libraryLoading_ && !system);
    BDelete->setEnabled(!libraryLoading_ && chosen_ >= 1 && !system);
}

bool TPresetsForm::TextChanged() const {
    return ECaption->text() != shownCaption_ || ENote->text() != shownNote_;
}

void TPresetsForm::CBPresetsTypeChange() {
    EnsureControls();
    const BlockKind kind = TypeListKind();
    if (!MayLeaveTypedText()) {
        CBPresetsType->setCurrentIndex(static_cast<int>(KindIndex(kind_)));
        return;
    }
    ShowKind(kind);
}

void TPresetsForm::LBPresetsClick() {
    EnsureControls();
    int item = CurrentRowItem();
    // A note row is not chosen; nor is another preset while the user keeps a typed text.
    if (item < 0 || item == chosen_ || !MayLeaveTypedText(&item)) {
        const QSignalBlocker quiet(LBPresets);
        LBPresets->setCurrentRow(rows_.RowOf(chosen_));
        return;
    }
    // The list is left as it is where it holds the item, so that no row
    // moves under the pointer.
    if (rows_.RowOf(item) < 0) {
        Choose(item);
        return;
    }
    chosen_ = item;
    {
        const QSignalBlocker quiet(LBPresets);
        LBPresets->setCurrentRow(rows_.RowOf(item));
    }
    ShowChosenTexts();
}

bool TPresetsForm::MayLeaveTypedText(int* target) {
    if (!TextChanged()) return true;
    const bool adding = chosen_ == 0;
    switch (AskYesNoCancel(prompter_, this, QString::fromUtf8(SaveChangesQuestion))) {
    case MessageAnswer::Yes:
        if (!SaveTypedText()) return false;
        if (adding && target && *target >= chosen_) ++*target;  // chosen_ is the preset added
        return true;
    case MessageAnswer::No:
        return true;
    default:
        return false;
    }
}

void TPresetsForm::done(int result) {
    if (ControlsMade() && isVisible()) {
        bool leave = false;
        RunGuarded([&] { leave = MayLeaveTypedText(); });
        if (!leave) return;
    }
    TOnDemandDialog::done(result);
}

void TPresetsForm::BSaveClick() {
    EnsureControls();
    SaveTypedText();
}

bool TPresetsForm::SaveTypedText() {
    const int item = chosen_;
    const BlockKind kind = kind_;
    if (libraryLoading_ || IsSystemPreset(item)) return false;  // the button is off for them
    std::string caption = FieldText(ECaption, presets_[kind].Presets, item, PresetList::Part::Caption);
    std::string note = FieldText(ENote, presets_[kind].Presets, item, PresetList::Part::Note);
    if (IsBlankCaption(caption)) {
        if (item < 1)
            ShowInformation(prompter_, this, QString::fromUtf8(CreateNeedsCaptionText));
        else
            ShowError(prompter_, this, QString::fromUtf8(EmptyCaptionText));
        return false;
    }
    std::string id;
    bool saved = false;
    RunGuarded([&] {
        ChangeCategory(kind, [&] {
            if (item < 1) {
                id = presets_.AddPreset(kind, std::move(caption), std::move(note),
                                        EncodeBlock(session_.Image(), kind));
                return;
            }
            // The record chosen, never merely the first of its Id: a system
            // preset may have the same Id.
            const auto position = static_cast<std::size_t>(item - 1);
            id = presets_[kind].Presets.Id(position);
            presets_.SetPresetText(kind, position, std::move(caption), std::move(note));
        });
        saved = true;
    });
    if (!saved) return false;
    // The user's presets come first: the first of the Id is the one saved.
    Choose(presets_.FindPreset(kind, id) + 1);
    ShowInformation(prompter_, this, QString::fromUtf8(SavedText));
    return true;
}

void TPresetsForm::BDeleteClick() {
    EnsureControls();
    const int item = chosen_;
    const BlockKind kind = kind_;
    if (libraryLoading_ || item < 1 || IsSystemPreset(item)) return;  // the button is off for them
    const QString name = PresetName(presets_[kind].Presets, static_cast<std::size_t>(item - 1));
    if (!AskYesNo(prompter_, this, QString::fromUtf8(DeleteQuestion).arg(name))) return;
    if (static_cast<std::size_t>(item) > presets_[kind].Presets.size()) return;
    const int row = LBPresets->currentRow();
    ChangeCategory(kind, [&] { presets_.DeletePreset(kind, static_cast<std::size_t>(item - 1)); });
    // The following preset listed takes the deleted one's place; after the
    // last one, the preceding preset; none when no preset is left listed.
    rows_.Filter(EFilter->text(), 0);
    Choose(rows_.ItemAt(std::min(row, rows_.size() - 1)));
}

void TPresetsForm::ChangeCategory(BlockKind kind, const std::function<void()>& change) {
    EnsureControls();
    emit CategoryAboutToChange(kind);
    try {
        change();
    } catch (...) {
        emit CategoryChanged(kind);
        throw;
    }
    emit CategoryChanged(kind);
    rows_.Read(presets_[kind].Presets);
}

}  // namespace tembrel
