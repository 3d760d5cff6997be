#include "controls/HexSpinEdit.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <functional>

#include "controls/HexNumberText.h"
#include "controls/HexSpinButton.h"

namespace tembrel {

namespace {

constexpr ushort kEnter = 13;
constexpr ushort kBackspace = 8;
constexpr ushort kFirstPrintable = 32;
// QLineEdit's default maxLength, its largest.
constexpr int kLineEditNoLimit = 32767;

int ByteSetting(int value) { return std::clamp(value, 0, 255); }

bool IsHexDigit(QChar c) {
    const ushort code = c.unicode();
    return (code >= '0' && code <= '9') || (code >= 'A' && code <= 'F') || (code >= 'a' && code <= 'f');
}

unsigned DigitValue(QChar c) {
    const ushort code = c.unicode();
    if (code >= '0' && code <= '9') return code - '0';
    if (code >= 'A' && code <= 'F') return code - 'A' + 10;
    // Lower-case digits cannot be typed or pasted (both are upper-cased), but
    // text set from outside still reads as the number it shows.
    if (code >= 'a' && code <= 'f') return code - 'a' + 10;
    return 0;
}

// Negative numbers show their 32-bit pattern.
QString FormatHex(int value) { return HexNumberText(static_cast<quint32>(value)); }

}  // namespace

THexSpinEdit::THexSpinEdit(QWidget* parent) : QLineEdit(parent), button_(new THexSpinButton(this)) {
    // QLineEdit's own limit stays at its maximum: it would also cut assigned
    // values, while MaxLength limits only what the user types or pastes.
    setText(QStringLiteral("00"));
    // Every typed character has to come as a key event, through the filter.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // Dropped text would bypass the editor rules.
    setAcceptDrops(false);
    setMouseTracking(true);

    connect(button_, &THexSpinButton::UpClick, this, &THexSpinEdit::StepUp);
    connect(button_, &THexSpinButton::DownClick, this, &THexSpinEdit::StepDown);
    connect(button_, &THexSpinButton::Pressed, this, &THexSpinEdit::ButtonPressed);
    connect(button_, &THexSpinButton::MouseMoved, this, &THexSpinEdit::MouseMove);
    connect(this, &QLineEdit::textChanged, this, &THexSpinEdit::Change);

    button_->resize(ButtonWidth, ButtonHeight);
    UpdateMinimumHeight();
    PlaceButton();
}

THexSpinEdit::~THexSpinEdit() = default;

int THexSpinEdit::Value() const {
    quint32 result = 0;
    for (const QChar c : text()) result = (result << 4) + DigitValue(c);
    return static_cast<int>(result);
}

void THexSpinEdit::SetValue(int value) {
    const QString shown = FormatHex(WrapValue(value));
    if (shown == text()) return;
    // QLineEdit's own limit, set through the base class, would cut the value.
    if (QLineEdit::maxLength() < shown.size()) QLineEdit::setMaxLength(kLineEditNoLimit);
    // A field whose whole text was selected (just entered, say) stays so,
    // so that typing after a step still replaces the value.
    const bool whole_selected = !text().isEmpty() && selectedText() == text();
    setText(shown);
    if (whole_selected) selectAll();
}

QString THexSpinEdit::HexValue() const { return FormatHex(Value()); }

int THexSpinEdit::WrapValue(int value) const {
    if (min_value_ == max_value_) return value;
    if (value < min_value_) return max_value_;
    if (value > max_value_) return min_value_;
    return value;
}

void THexSpinEdit::SetMinValue(int value) { min_value_ = static_cast<std::uint8_t>(ByteSetting(value)); }
void THexSpinEdit::SetMaxValue(int value) { max_value_ = static_cast<std::uint8_t>(ByteSetting(value)); }
void THexSpinEdit::SetIncrement(int value) { increment_ = static_cast<std::uint8_t>(ByteSetting(value)); }
void THexSpinEdit::SetEditorEnabled(bool enabled) { editor_enabled_ = enabled; }
void THexSpinEdit::SetMaxLength(int length) { max_length_ = std::max(0, length); }

bool THexSpinEdit::IsHexKey(QChar c) const {
    const ushort code = c.unicode();
    const bool accepted = IsHexDigit(c) || (code < kFirstPrintable && code != kEnter);
    if (accepted && !editor_enabled_ && (code >= kFirstPrintable || code == kBackspace)) return false;
    return accepted;
}

int THexSpinEdit::MinEditHeight() const {
    const int font_height = QFontMetrics(font()).height();
    const int system_height = QFontMetrics(QApplication::font()).height();
    constexpr int kBorderHeight = 1;
    return font_height + std::min(system_height, font_height) / 4 + 4 * kBorderHeight + 2;
}

void THexSpinEdit::StepUp() { Step(increment_); }
void THexSpinEdit::StepDown() { Step(-int(increment_)); }

void THexSpinEdit::Step(int delta) {
    if (isReadOnly()) {
        emit InputRefused();
        return;
    }
    // Computed wide and cut back to 32 bits, so a long text cannot overflow.
    const QScopedValueRollback<bool> stepping(stepping_, true);
    SetValue(static_cast<int>(static_cast<qint64>(Value()) + delta));
}

bool THexSpinEdit::CanEditText() const { return editor_enabled_ && !isReadOnly(); }

void THexSpinEdit::keyPressEvent(QKeyEvent* event) {
    const bool arrow = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
    if (event->key() == Qt::Key_Up) StepUp();
    if (event->key() == Qt::Key_Down) StepDown();

    QPointer<THexSpinEdit> alive(this);
    const QWidget* focus_before = window()->focusWidget();
    const bool visible_before = isVisible();
    emit KeyDown(event->key(), event->modifiers());
    event->accept();
    if (!alive || arrow) return;
    // A handler may have hidden the field or sent the focus elsewhere (Enter
    // and Escape in a grid editor): then the key has done its work.
    if (window()->focusWidget() != focus_before || (visible_before && !isVisible())) return;

    if (event->matches(QKeySequence::Paste)) {
        PasteText(QClipboard::Clipboard);
        return;
    }
    if (IsTextEditingCommand(event) && !CanEditText()) {
        // Cut, paste and undo are ignored quietly (Shift+Delete is a cut); a deleting key is
        // refused like a typed one.
        const bool deleting_key = event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace;
        if (deleting_key && !event->matches(QKeySequence::Cut)) emit InputRefused();
        return;
    }
    if (TypesText(event)) {
        TypeCharacters(event);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

bool THexSpinEdit::TypesText(const QKeyEvent* event) const {
    const QString text = event->text();
    if (text.isEmpty() || event->key() == Qt::Key_Delete) return false;
    const Qt::KeyboardModifiers held = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (held == Qt::NoModifier) return true;
    // QLineEdit inserts the printable text of a key held with Alt or Meta as
    // well (Alt+K types "k"); only Ctrl on its own makes a command of it.
    const bool printable =
        std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= kFirstPrintable; });
    return printable && held != Qt::ControlModifier;
}

void THexSpinEdit::TypeCharacters(QKeyEvent* event) {
    const QString typed = event->text();
    const bool inserts = std::any_of(typed.begin(), typed.end(), [](QChar c) { return c.unicode() >= kFirstPrintable; });
    const bool changes = inserts || typed.contains(QChar(kBackspace));
    const bool filtered = std::any_of(typed.begin(), typed.end(), [this](QChar c) { return !IsHexKey(c); });
    const bool too_long =
        inserts && max_length_ > 0 && text().length() - selectedText().length() + typed.length() > max_length_;
    if (filtered || (changes && isReadOnly()) || too_long) {
        emit InputRefused();
        return;
    }
    QKeyEvent upper(event->type(), event->key(), event->modifiers(), typed.toUpper(), event->isAutoRepeat(),
                    event->count());
    QLineEdit::keyPressEvent(&upper);
    event->setAccepted(upper.isAccepted());
}

bool THexSpinEdit::IsTextEditingCommand(const QKeyEvent* event) const {
    static const QKeySequence::StandardKey kEditingKeys[] = {
        QKeySequence::Undo,           QKeySequence::Redo,
        QKeySequence::Cut,            QKeySequence::Paste,
        QKeySequence::Delete,         QKeySequence::Backspace,
        QKeySequence::DeleteStartOfWord, QKeySequence::DeleteEndOfWord,
        QKeySequence::DeleteEndOfLine,   QKeySequence::DeleteCompleteLine,
    };
    if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) return true;
    return std::any_of(std::begin(kEditingKeys), std::end(kEditingKeys),
                       [event](QKeySequence::StandardKey key) { return event->matches(key); });
}

void THexSpinEdit::PasteText(QClipboard::Mode mode) {
    if (!CanEditText()) return;
    QString pasted = QGuiApplication::clipboard()->text(mode);
    // A one-line field takes the first line.
    const qsizetype line_end = pasted.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    if (line_end >= 0) pasted.truncate(line_end);
    if (max_length_ > 0) pasted.truncate(std::max<qsizetype>(0, max_length_ - (text().length() - selectedText().length())));
    if (pasted.isEmpty()) return;
    insert(pasted.toUpper());
}

void THexSpinEdit::DeleteSelection() {
    if (CanEditText() && hasSelectedText()) del();
}

void THexSpinEdit::focusInEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    // QLineEdit selects by itself on Tab; the selection is decided here alone.
    const bool keyboard_entry = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                                reason == Qt::ShortcutFocusReason;
    QFocusEvent base_event(event->type(), keyboard_entry ? Qt::OtherFocusReason : reason);
    QLineEdit::focusInEvent(&base_event);
    // Closing the context menu hands the focus back; it never really left.
    if (reason == Qt::PopupFocusReason) return;
    mouse_entry_pending_ = reason == Qt::MouseFocusReason;
    if (auto_select_ && !mouse_entry_pending_) selectAll();
    if (reason != Qt::ActiveWindowFocusReason) emit Enter();
}

void THexSpinEdit::focusOutEvent(QFocusEvent* event) {
    mouse_entry_pending_ = false;
    QLineEdit::focusOutEvent(event);
    const Qt::FocusReason reason = event->reason();
    // A popup or another window took the focus: it stays with this control.
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) return;

    QPointer<THexSpinEdit> alive(this);
    emit Exit();
    if (!alive) return;
    const int value = Value();
    if (WrapValue(value) != value) SetValue(value);
}

void THexSpinEdit::ButtonPressed() {
    // Focus that came with a press on the buttons selects like any other entry.
    if (mouse_entry_pending_ && auto_select_) selectAll();
    mouse_entry_pending_ = false;
}

void THexSpinEdit::mousePressEvent(QMouseEvent* event) {
    const bool select = mouse_entry_pending_ && auto_select_ && event->button() != Qt::LeftButton;
    mouse_entry_pending_ = false;
    QLineEdit::mousePressEvent(event);
    if (select) selectAll();
}

void THexSpinEdit::mouseMoveEvent(QMouseEvent* event) {
    QLineEdit::mouseMoveEvent(event);
    emit MouseMove();
}

void THexSpinEdit::mouseReleaseEvent(QMouseEvent* event) {
    // The middle button pastes the selection on systems that have one.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        if (CanEditText()) {
            deselect();
            PasteText(QClipboard::Selection);
        }
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void THexSpinEdit::contextMenuEvent(QContextMenuEvent* event) {
    struct Item {
        QString text;
        QKeySequence::StandardKey shortcut;
        bool enabled;
        std::function<void()> run;
    };
    const bool has_selection = hasSelectedText();
    const bool clipboard_has_text = !QGuiApplication::clipboard()->text().isEmpty();
    const Item items[] = {
        {QStringLiteral("&Отменить"), QKeySequence::Undo, CanEditText() && isUndoAvailable(), [this] { undo(); }},
        {QString(), QKeySequence::UnknownKey, false, nullptr},
        {QStringLiteral("Вы&резать"), QKeySequence::Cut, CanEditText() && has_selection, [this] { cut(); }},
        {QStringLiteral("&Копировать"), QKeySequence::Copy, has_selection, [this] { copy(); }},
        {QStringLiteral("Вст&авить"), QKeySequence::Paste, CanEditText() && clipboard_has_text,
         [this] { PasteText(QClipboard::Clipboard); }},
        {QStringLiteral("&Удалить"), QKeySequence::Delete, CanEditText() && has_selection,
         [this] { DeleteSelection(); }},
        {QString(), QKeySequence::UnknownKey, false, nullptr},
        {QStringLiteral("Выделить в&се"), QKeySequence::SelectAll, !text().isEmpty(), [this] { selectAll(); }},
    };

    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const Item& item : items) {
        if (!item.run) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(item.text);
        connect(action, &QAction::triggered, this, item.run);
        action->setShortcut(item.shortcut);
        action->setEnabled(item.enabled);
    }
    menu->popup(event->globalPos());
}

void THexSpinEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    PlaceButton();
}

void THexSpinEdit::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    switch (event->type()) {
        case QEvent::FontChange:
        case QEvent::StyleChange:
            UpdateMinimumHeight();
            PlaceButton();
            break;
        case QEvent::ReadOnlyChange:
            // QLineEdit turns the input method back on when it becomes editable.
            setAttribute(Qt::WA_InputMethodEnabled, false);
            break;
        default:
            break;
    }
}

void THexSpinEdit::UpdateMinimumHeight() { setMinimumHeight(MinEditHeight()); }

void THexSpinEdit::PlaceButton() {
    if (!button_) return;
    const int width = ButtonWidth;
    if (hasFrame()) {
        // Inside the sunken frame, one pixel clear of its right and bottom edges.
        QStyleOptionFrame option;
        initStyleOption(&option);
        const QRect client = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
        button_->setGeometry(client.right() - width, client.top(), width, client.height() - 1);
    } else {
        button_->setGeometry(rect().width() - width, 1, width, rect().height() - 3);
    }
    // Text never runs under the buttons.
    setTextMargins(0, 0, width + 2, 0);
}

}  // namespace tembrel
