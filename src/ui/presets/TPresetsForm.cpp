#include "TPresetsForm.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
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
const char* const CannotDeleteText = "Это текущие настройки, не сохранённые в пресет. Их нельзя удалить.";
const char* const DeleteQuestion = "Уверены, что хотите удалить пресет?";

constexpr int ListRowHeight = 13;
constexpr int LabelHeight = 13;

class FixedRowHeightDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), ListRowHeight};
    }
};

// Blank as the caption test sees it: nothing but spaces and control characters.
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
// text as the file has it.
void ShowText(QLineEdit* edit, const PresetList& list, std::size_t position, PresetList::Part part) {
    bool cut = false;
    edit->setText(ShownPresetText(list, position, part, &cut));
    edit->setReadOnly(cut);
    edit->setCursorPosition(0);
}

void ClearText(QLineEdit* edit) {
    edit->clear();
    edit->setReadOnly(false);
}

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
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QStringLiteral("Пресеты"));
    setFont(WindowFont());
    setFixedSize(ClientWidth, ClientHeight);
    if (controls == ControlCreation::AtOnce) EnsureControls();
}

TPresetsForm::~TPresetsForm() = default;

void TPresetsForm::CreateControls() {
    PPresets = new QFrame(this);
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

    LPresets = AddLabel(PPresets, "LPresets", "Пресеты:", {8, 40});
    LBPresets = new QListWidget(PPresets);
    LBPresets->setObjectName(QStringLiteral("LBPresets"));
    LBPresets->setItemDelegate(new FixedRowHeightDelegate(LBPresets));
    LBPresets->setUniformItemSizes(true);
    LBPresets->setGeometry(80, 40, 305, 161);
    connect(LBPresets, &QListWidget::currentRowChanged, this, Guarded([this] { LBPresetsClick(); }));
    KeepClearOf(LPresets, LBPresets);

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
    setTabOrder(CBPresetsType, LBPresets);
    setTabOrder(LBPresets, ECaption);
    setTabOrder(ECaption, ENote);
    for (const auto& entry : buttons) {
        auto* button = new QPushButton(QString::fromUtf8(entry.caption), this);
        button->setObjectName(QLatin1String(entry.name));
        button->setGeometry(414, entry.top, 75, 25);
        connect(button, &QPushButton::clicked, this, Guarded([this, click = entry.click] { (this->*click)(); }));
        setTabOrder(previous, button);
        previous = button;
        *entry.button = button;
    }
    // Enter in either edit field closes the window without saving.
    BClose->setDefault(true);
    ShowLibraryLoading();
}

BlockKind TPresetsForm::Kind() const {
    // The type list always has an item selected: one per kind, in kind order.
    return BlockKindAt(CBPresetsType->currentIndex()).value_or(BlockKind::AC_TX_8);
}

int TPresetsForm::SelectedItem() const { return LBPresets->currentRow(); }

void TPresetsForm::SelectItem(int item) {
    {
        const QSignalBlocker quiet(LBPresets);
        LBPresets->setCurrentRow(item);
    }
    LBPresetsClick();
}

void TPresetsForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    if (const QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
    RunGuarded([this] { FormShow(); });
}

void TPresetsForm::FormShow() { CBPresetsTypeChange(); }

void TPresetsForm::SetLibraryLoading(bool loading) {
    libraryLoading_ = loading;
    if (!ControlsMade()) return;  // CreateControls shows the state
    ShowLibraryLoading();
    if (!loading && isVisible()) CBPresetsTypeChange();
}

void TPresetsForm::FillList(BlockKind kind) {
    FillPresetList(presets_[kind], LBPresets);
    // What an empty list means, as items that cannot be chosen; a long path
    // goes on in the next line after one of its folders.
    QStringList note;
    if (libraryLoading_) {
        note << QStringLiteral("Библиотека пресетов загружается...");
    } else if (presets_[kind].Presets.empty()) {
        note << QStringLiteral("Пресетов этой категории нет. Их файл:");
        const QFontMetrics metrics(LBPresets->font());
        const int width = LBPresets->viewport()->width() - 8;
        const QString path = QString::fromStdString(presets_.FilePath(kind));
        QString line;
        for (qsizetype start = 0; start < path.size();) {
            const qsizetype slash = path.indexOf(QLatin1Char('/'), start);
            const qsizetype end = slash < 0 ? path.size() : slash + 1;
            const QString piece = path.mid(start, end - start);
            if (!line.isEmpty() && metrics.horizontalAdvance(line + piece) > width) {
                note << line;
                line.clear();
            }
            line += piece;
            start = end;
        }
        note << line;
    }
    const QSignalBlocker quiet(LBPresets);
    for (const QString& text : note) {
        auto* item = new QListWidgetItem(text, LBPresets);
        item->setFlags(Qt::ItemIsEnabled);
        item->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
    }
}

void TPresetsForm::ShowLibraryLoading() {
    if (isVisible()) FillList(Kind());
    BSave->setEnabled(!libraryLoading_);
    BDelete->setEnabled(!libraryLoading_);
}

void TPresetsForm::CBPresetsTypeChange() {
    EnsureControls();
    FillList(Kind());
    SelectItem(0);
}

void TPresetsForm::LBPresetsClick() {
    EnsureControls();
    const int item = SelectedItem();
    const auto& list = presets_[Kind()].Presets;
    if (item < 1 || static_cast<std::size_t>(item) > list.size()) {
        ClearText(ECaption);
        ClearText(ENote);
        return;
    }
    ShowText(ECaption, list, static_cast<std::size_t>(item - 1), PresetList::Part::Caption);
    ShowText(ENote, list, static_cast<std::size_t>(item - 1), PresetList::Part::Note);
}

void TPresetsForm::BSaveClick() {
    EnsureControls();
    const int item = SelectedItem();
    const BlockKind kind = Kind();
    std::string caption = FieldText(ECaption, presets_[kind].Presets, item, PresetList::Part::Caption);
    std::string note = FieldText(ENote, presets_[kind].Presets, item, PresetList::Part::Note);
    if (IsBlankCaption(caption)) {
        if (item < 1)
            ShowInformation(prompter_, this, QString::fromUtf8(CreateNeedsCaptionText));
        else
            ShowError(prompter_, this, QString::fromUtf8(EmptyCaptionText));
        return;
    }
    std::string id;
    ChangeCategory(kind, [&] {
        if (item < 1) {
            id = presets_.AddPreset(kind, std::move(caption), std::move(note),
                                    EncodeBlock(session_.Image(), kind));
            return;
        }
        // The record chosen, a system one among them, never merely the
        // first of its Id: a user's preset may have the same Id.
        const auto position = static_cast<std::size_t>(item - 1);
        id = presets_[kind].Presets.Id(position);
        presets_.SetPresetText(kind, position, std::move(caption), std::move(note));
    });
    // The user's presets come first: the first of the Id is the one saved.
    SelectItem(presets_.FindPreset(kind, id) + 1);
    ShowInformation(prompter_, this, QString::fromUtf8(SavedText));
}

void TPresetsForm::BDeleteClick() {
    EnsureControls();
    const int item = SelectedItem();
    if (item < 1) {
        ShowError(prompter_, this, QString::fromUtf8(CannotDeleteText));
        return;
    }
    if (!AskYesNo(prompter_, this, QString::fromUtf8(DeleteQuestion))) return;
    const BlockKind kind = Kind();
    if (static_cast<std::size_t>(item) > presets_[kind].Presets.size()) return;
    ChangeCategory(kind, [&] { presets_.DeletePreset(kind, static_cast<std::size_t>(item - 1)); });
    // The following preset takes the deleted one's place; after the last
    // one, the preceding preset; none when the category becomes empty.
    SelectItem(std::min(item, static_cast<int>(presets_[kind].Presets.size())));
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
    FillList(kind);
}

}  // namespace tembrel
