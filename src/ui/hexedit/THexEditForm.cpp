#include "THexEditForm.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <algorithm>
#include <utility>

#include "HexClipText.h"
#include "controls/HexGridEditor.h"
#include "ui/common/GuardedHandler.h"
#include "ui/common/Prompter.h"
#include "ui/common/WindowFont.h"

namespace tembrel {

namespace {

const char* const DefaultTitle = "Редактирование hex-данных";
const char* const CopiedMessage = "Данные скопированы.";
const char* const SizeQuestion =
    "Размер данных в буфере обмена отличается от необходимого. Всё равно выполнить вставку?";
const char* const PastedMessage = "Вставка данных выполнена.";
const char* const PastedUnchangedMessage = "Вставка выполнена, но данные не изменились.";
const char* const LeftOutMessage = "Не поместились и не вставлены последние байты: %1 из %2.";
const char* const NotHexMessage =
    "Вставка не выполнена: «%1» — не шестнадцатеричные байты. В буфере обмена допустимы только пары "
    "шестнадцатеричных цифр (0–9, A–F), слитно или через пробелы, запятые и переводы строк.";

// A bad token is named in the refusal, cut short if it is long.
constexpr int ShownTokenLength = 24;

const QColor Silver(192, 192, 192);
const QColor Gray(128, 128, 128);
const QColor Yellow(255, 255, 0);
const QColor Red(255, 0, 0);
const QColor LightBlue(160, 200, 255);
const QColor DarkRed(200, 0, 0);

constexpr int CaptionPadding = 3;  // each side of a button's caption: its frame and some air
constexpr int ButtonGap = 6;
constexpr int OffsetPadding = 3;

// Columns 0 and 1 are the offsets, 2..48 the hexadecimal pane up to the low
// digit of byte 15: no spacer after it and no character pane.
constexpr int GridColCount = 49;

}  // namespace

THexEditForm::THexEditForm(Prompter& prompter, ControlCreation controls, QWidget* parent)
    : TOnDemandDialog(parent), prompter_(prompter) {
    setObjectName(QStringLiteral("HexEditForm"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QString::fromUtf8(DefaultTitle));
    setFont(WindowFont());
    setFixedSize(ClientWidth, ClientHeight);
    if (controls == ControlCreation::AtOnce) EnsureControls();
}

THexEditForm::~THexEditForm() = default;

void THexEditForm::CreateControls() {
    CreateGrid();
    CreateButtons();
    CreateShortcuts();
    HexGrid->setFocus();
}

void THexEditForm::CreateGrid() {
    HexGrid = new THexGridEditor(this);
    HexGrid->setObjectName(QStringLiteral("HexGrid"));
    HexGrid->setGeometry(8, 8, 505, 417);
    HexGrid->SetColCount(GridColCount);

    const QColor window = palette().color(QPalette::Base);
    HexGrid->SetHexColor(window);
    HexGrid->SetAscColor(Silver);
    HexGrid->SetMarkedHexColor(Yellow);
    HexGrid->SetMarkedAscColor(Gray);
    HexGrid->SetHexOffsetColor(Silver);
    HexGrid->SetDecOffsetColor(window);
    HexGrid->SetHexHeadingColor(Silver);
    HexGrid->SetAscHeadingColor(Red);
    HexGrid->SetSelectionColor(LightBlue);
    HexGrid->SetChangedDataColor(DarkRed);

    const QFont font = WindowFont();
    for (void (THexGridEditor::*setFont)(const QFont&) :
         {&THexGridEditor::SetWingdings, &THexGridEditor::SetHexOffsetFont, &THexGridEditor::SetAscOffsetFont,
          &THexGridEditor::SetHexDataFont, &THexGridEditor::SetAscDataFont, &THexGridEditor::SetHexHeaderFont,
          &THexGridEditor::SetAscHeaderFont})
        (HexGrid->*setFont)(font);

    HexGrid->SetDefaultColWidth(8);
    HexGrid->SetDefaultRowHeight(11);
    // Without goTabs, Tab moves the focus on to the buttons.
    HexGrid->SetOptions(THexGridEditor::goHorzLine | THexGridEditor::goThumbTracking);
    HexGrid->SetInterlineSpacing(2);  // sizes columns and rows from the fonts
    HexGrid->SetColWidth(1, 0);       // the decimal offsets stay hidden
    HexGrid->SetRowCount(2);
    // A typed digit is one step, recorded with the cell it was typed in.
    connect(HexGrid, &THexGridEditor::ByteEdited, this, [this](int index, int previous) {
        history_.Record({index, QByteArray(1, static_cast<char>(previous)), HexGrid->Data().mid(index, 1),
                         HexGrid->Col(), HexGrid->Row()});
    });
}

void THexEditForm::FitOffsetColumn() {
    // The offset column is sized for narrower fonts and scroll bars than
    // these: narrow it, down to its text's width, so that all sixteen bytes
    // of a row fit beside the vertical scroll bar of a long block. Done at
    // every opening rather than when the dialog is built, so that a dialog
    // never opened never measures; a fitted column keeps its width.
    const int viewportWidth = HexGrid->width() - 2 * HexGrid->frameWidth() -
                              HexGrid->verticalScrollBar()->sizeHint().width();
    int dataWidth = 0;
    for (int col = 1; col < HexGrid->ColCount(); ++col) dataWidth += HexGrid->ColWidth(col);
    const int textWidth = QFontMetrics(HexGrid->HexOffsetFont()).horizontalAdvance(QStringLiteral("00000000"));
    HexGrid->SetColWidth(
        0, std::max(std::min(HexGrid->ColWidth(0), viewportWidth - dataWidth), textWidth + 2 * OffsetPadding));
}

void THexEditForm::CreateButtons() {
    struct Button {
        QPushButton** button;
        const char* name;
        const char* caption;
        QRect geometry;
        void (THexEditForm::*click)();
    };
    const Button buttons[] = {
        {&BUndo, "BUndo", "Отменить изменения", {8, 440, 131, 25}, &THexEditForm::BUndoClick},
        {&BCopy, "BCopy", "Копировать (Ctrl+C)", {160, 440, 113, 25}, &THexEditForm::BCopyClick},
        {&BPaste, "BPaste", "Вставить (Ctrl+V)", {280, 440, 113, 25}, &THexEditForm::BPasteClick},
        {&BClose, "BClose", "Закрыть", {438, 440, 75, 25}, &THexEditForm::accept},
    };
    QWidget* previous = HexGrid;
    int leftLimit = buttons[0].geometry.left();
    for (const Button& entry : buttons) {
        auto* button = new QPushButton(QString::fromUtf8(entry.caption), this);
        button->setObjectName(QLatin1String(entry.name));
        // The window font is wider than the one the row was laid out for: a
        // caption that does not fit widens its button to the left, as far as
        // a small gap after the button before it.
        QRect geometry = entry.geometry;
        const int needed = button->fontMetrics().horizontalAdvance(button->text()) + 2 * CaptionPadding;
        if (needed > geometry.width()) geometry.setLeft(std::max(leftLimit, geometry.right() + 1 - needed));
        button->setGeometry(geometry);
        leftLimit = geometry.right() + 1 + ButtonGap;
        connect(button, &QPushButton::clicked, this, Guarded([this, click = entry.click] { (this->*click)(); }));
        setTabOrder(previous, button);
        previous = button;
        *entry.button = button;
    }
    BClose->setDefault(true);
}

void THexEditForm::CreateShortcuts() {
    // Exactly these keys: with another modifier held as well they do not
    // match. They work whichever control of the dialog has the focus.
    const struct {
        QKeyCombination keys;
        void (THexEditForm::*action)();
    } shortcuts[] = {
        {QKeyCombination(Qt::ControlModifier, Qt::Key_C), &THexEditForm::BCopyClick},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_V), &THexEditForm::BPasteClick},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_Z), &THexEditForm::UndoStep},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_Y), &THexEditForm::RedoStep},
        {QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z), &THexEditForm::RedoStep},
    };
    for (const auto& entry : shortcuts) {
        auto* shortcut = new QShortcut(QKeySequence(entry.keys), this);
        connect(shortcut, &QShortcut::activated, this, Guarded([this, action = entry.action] { (this->*action)(); }));
    }
}

void THexEditForm::LoadBlock(const QByteArray& block, const QString& title) {
    EnsureControls();
    HexGrid->SetData(block);
    UndoData = block;
    history_.Clear();
    setWindowTitle(title.isEmpty() ? QString::fromUtf8(DefaultTitle) : title);
}

QByteArray THexEditForm::EditBlock(const QByteArray& block, const QString& title) {
    if (block.isEmpty()) return block;
    // Nothing the caller holds is read once the dialog runs: `block` may
    // change under the modal loop.
    const qsizetype length = block.size();
    LoadBlock(block, title);
    exec();
    // Every way of closing keeps the edits; undo is the way back.
    return HexGrid->Data().left(length);
}

void THexEditForm::RecordAndApply(int offset, const QByteArray& bytes) {
    HexEditStep step{offset, HexGrid->Data().mid(offset, bytes.size()), bytes, HexGrid->Col(), HexGrid->Row()};
    step.After.truncate(step.Before.size());
    HexGrid->OverwriteData(offset, step.After);
    history_.Record(std::move(step));
}

void THexEditForm::ApplyStep(const HexEditStep& step, const QByteArray& bytes) {
    HexGrid->OverwriteData(step.Offset, bytes);
    HexGrid->SetCurrentCell(step.Col, step.Row);
}

void THexEditForm::UndoStep() {
    EnsureControls();
    if (const HexEditStep* step = history_.Undo()) ApplyStep(*step, step->Before);
}

void THexEditForm::RedoStep() {
    EnsureControls();
    if (const HexEditStep* step = history_.Redo()) ApplyStep(*step, step->After);
}

// The return to the block as opened is a step of its own, which Ctrl+Z
// takes back like any other.
void THexEditForm::BUndoClick() {
    EnsureControls();
    const QByteArray opened = UndoData.left(HexGrid->Data().size());
    if (HexGrid->Data().startsWith(opened)) return;  // nothing to return to
    RecordAndApply(0, opened);
}

void THexEditForm::BCopyClick() {
    EnsureControls();
    const QByteArray& data = HexGrid->Data();
    const int first = HexGrid->SelectionStart();
    ClipText = BytesToHexText(HexGrid->HasSelection() ? data.mid(first, HexGrid->SelectionEnd() + 1 - first) : data);
    QGuiApplication::clipboard()->setText(ClipText);
    ShowInformation(prompter_, this, QString::fromUtf8(CopiedMessage));
}

void THexEditForm::BPasteClick() {
    EnsureControls();
    ClipText = QGuiApplication::clipboard()->text();
    const PastedHex pasted = ParsePastedHex(ClipText);
    if (!pasted.IsValid()) {
        QString token = pasted.BadToken;
        if (token.size() > ShownTokenLength) token = token.left(ShownTokenLength) + QStringLiteral("…");
        ShowError(prompter_, this, QString::fromUtf8(NotHexMessage).arg(token));
        return;
    }
    // The bytes replace the selection, or, without one, run from the
    // cursor's byte to the end of the block; what does not fit is left out.
    const int size = static_cast<int>(HexGrid->Data().size());
    const bool selection = HexGrid->HasSelection();
    const int start = std::clamp(selection ? HexGrid->SelectionStart() : HexGrid->CurrentIndex(), 0, size);
    const int room = selection ? HexGrid->SelectionEnd() + 1 - start : size - start;
    const int count = static_cast<int>(pasted.Bytes.size());
    if (count != room && !AskYesNo(prompter_, this, QString::fromUtf8(SizeQuestion))) return;

    const QByteArray written = pasted.Bytes.left(room);
    const bool changed = written != HexGrid->Data().mid(start, written.size());
    if (changed) RecordAndApply(start, written);
    QString message = QString::fromUtf8(changed ? PastedMessage : PastedUnchangedMessage);
    if (count > room) message += QLatin1Char(' ') + QString::fromUtf8(LeftOutMessage).arg(count - room).arg(count);
    ShowInformation(prompter_, this, message);
}

void THexEditForm::keyPressEvent(QKeyEvent* event) {
    // The dialog has no cancel button: Esc does not close it.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void THexEditForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    FitOffsetColumn();
    // The grid's scroll area shows and hides its scroll bars in queued
    // calls; the set-up of a grid made just now, its new data and the fitting
    // above leave some waiting. They run here, so that the dialog is mapped
    // with the bars it keeps, and whatever was queued before the opening
    // finds it in that state.
    QCoreApplication::sendPostedEvents(HexGrid, QEvent::MetaCall);
    if (const QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
}

void THexEditForm::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    if (!event->spontaneous()) RunGuarded([this] { FormHide(); });
}

void THexEditForm::FormHide() {
    // The next use opens with the grid focused on the high digit of byte 0,
    // and with a caret made anew for that cell.
    HexGrid->setFocus();
    HexGrid->SetCurrentCell(2, 1);
    HexGrid->ReleaseCaret();
}

}  // namespace tembrel
