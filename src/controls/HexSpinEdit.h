// A one-line edit that shows a number as hexadecimal digits, with an up/down
// button pair at its right edge. The text is the only store of the value;
// stepping past either end of the range wraps round to the other end.
// ReadOnly and Enabled are QLineEdit's own (setReadOnly, setEnabled).
#pragma once

#include <QClipboard>
#include <QLineEdit>
#include <QString>
#include <cstdint>

namespace tembrel {

class THexSpinButton;

class THexSpinEdit : public QLineEdit {
    Q_OBJECT
    // The number in the text; writing applies WrapValue and shows it as hex.
    Q_PROPERTY(int Value READ Value WRITE SetValue)
    // The number in the text as at least two upper-case hex digits, unwrapped.
    Q_PROPERTY(QString HexValue READ HexValue)
    // Lower end of the range, 0 to 255.
    Q_PROPERTY(int MinValue READ MinValue WRITE SetMinValue)
    // Upper end of the range, 0 to 255; equal to MinValue means no range rule.
    Q_PROPERTY(int MaxValue READ MaxValue WRITE SetMaxValue)
    // Step of the buttons and of the Up and Down keys, 0 to 255.
    Q_PROPERTY(int Increment READ Increment WRITE SetIncrement)
    // Whether typing, pasting and cutting may change the text (stepping always may).
    Q_PROPERTY(bool EditorEnabled READ EditorEnabled WRITE SetEditorEnabled)
    // Most characters that typing and pasting may leave in the text; 0 is no limit.
    // Unlike QLineEdit's own maxLength it never cuts an assigned value.
    Q_PROPERTY(int MaxLength READ MaxLength WRITE SetMaxLength)
    // Whether the whole text is selected when the focus arrives other than by a click on the text.
    Q_PROPERTY(bool AutoSelect READ AutoSelect WRITE SetAutoSelect)
    // A free integer for the code that uses the control (guard flags, cancel marks).
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
    // Help text for a hint panel ("caption|text" or plain text); never shown as a tooltip.
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)

public:
    // Width and height of the button pair at the right edge.
    static constexpr int ButtonWidth = 15;
    static constexpr int ButtonHeight = 17;

    // Starts showing "00", range 0 to 255, step 1, MaxLength 2, editable.
    explicit THexSpinEdit(QWidget* parent = nullptr);
    ~THexSpinEdit() override;

    // Reads the text as hex digits; any other character counts as digit 0, empty text as 0.
    int Value() const;
    // Shows WrapValue(value) as upper-case hex of at least two digits; no change, no signal
    // when that text is already shown.
    void SetValue(int value);
    QString HexValue() const;
    // The range rule: below MinValue gives MaxValue, above MaxValue gives MinValue.
    int WrapValue(int value) const;

    int MinValue() const { return min_value_; }
    void SetMinValue(int value);
    int MaxValue() const { return max_value_; }
    void SetMaxValue(int value);
    int Increment() const { return increment_; }
    void SetIncrement(int value);
    bool EditorEnabled() const { return editor_enabled_; }
    void SetEditorEnabled(bool enabled);
    int MaxLength() const { return max_length_; }
    void SetMaxLength(int length);
    bool AutoSelect() const { return auto_select_; }
    void SetAutoSelect(bool on) { auto_select_ = on; }
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }
    QString Hint() const { return hint_; }
    void SetHint(const QString& hint) { hint_ = hint; }

    // Whether a typed character may reach the text: hex digits and control
    // characters other than Enter; with the editor disabled, no printable
    // character and no Backspace.
    virtual bool IsHexKey(QChar c) const;

    // Whether the change being reported comes from a step (the buttons, the
    // arrow keys, StepUp or StepDown) rather than from the text being edited.
    bool Stepping() const { return stepping_; }

    // The button pair, for tests and for looking at it.
    THexSpinButton* Button() const { return button_; }
    // Height below which the control never shrinks, from its font.
    int MinEditHeight() const;

public slots:
    // Value + Increment (or minus); on a read-only control InputRefused and no change.
    virtual void StepUp();
    virtual void StepDown();

signals:
    // Once for every change of the text, whatever caused it.
    void Change();
    // Every key pressed on the control, after Up and Down have stepped the value.
    void KeyDown(int key, Qt::KeyboardModifiers modifiers);
    // The focus has come to the control from another control.
    void Enter();
    // The focus has gone to another control; emitted before the exit rewrite of the text.
    void Exit();
    // The mouse moved over the control or its button pair.
    void MouseMove();
    // Input was refused: a character the filter or the length limit keeps out, a
    // deleting key while the editor is disabled, a step on a read-only control.
    // Whoever owns the control sounds the beep.
    void InputRefused();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Step(int delta);
    bool CanEditText() const;
    // Whether the key brings text that the edit would take in, whatever the modifiers.
    bool TypesText(const QKeyEvent* event) const;
    // Typed characters: the filter, the length limit, then upper case into the edit.
    void TypeCharacters(QKeyEvent* event);
    bool IsTextEditingCommand(const QKeyEvent* event) const;
    void PasteText(QClipboard::Mode mode);
    void DeleteSelection();
    void ButtonPressed();
    void PlaceButton();
    void UpdateMinimumHeight();

    std::uint8_t min_value_ = 0;
    std::uint8_t max_value_ = 255;
    std::uint8_t increment_ = 1;
    bool editor_enabled_ = true;
    int max_length_ = 2;
    bool auto_select_ = true;
    int tag_ = 0;
    QString hint_;
    THexSpinButton* button_ = nullptr;
    // The focus came with a mouse press that has not been delivered yet; the
    // press decides whether the text gets selected.
    bool mouse_entry_pending_ = false;
    bool stepping_ = false;
};

}  // namespace tembrel
