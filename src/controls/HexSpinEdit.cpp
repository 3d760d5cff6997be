#include "controls/HexSpinEdit.h"

#include "controls/ControlBeep.h"
#include "controls/HexSpinButton.h"

namespace tembrel {

THexSpinEdit::THexSpinEdit(QWidget* parent) : QLineEdit(parent), button_(new THexSpinButton(this)) {
    setText(QStringLiteral("00"));
}

THexSpinEdit::~THexSpinEdit() = default;

int THexSpinEdit::Value() const { return 0; }
void THexSpinEdit::SetValue(int) {}
QString THexSpinEdit::HexValue() const { return {}; }
int THexSpinEdit::WrapValue(int value) const { return value; }
void THexSpinEdit::SetMinValue(int) {}
void THexSpinEdit::SetMaxValue(int) {}
void THexSpinEdit::SetIncrement(int) {}
void THexSpinEdit::SetEditorEnabled(bool) {}
void THexSpinEdit::SetMaxLength(int) {}
bool THexSpinEdit::IsHexKey(QChar) const { return false; }
int THexSpinEdit::MinEditHeight() const { return 0; }
void THexSpinEdit::StepUp() {}
void THexSpinEdit::StepDown() {}
void THexSpinEdit::keyPressEvent(QKeyEvent* event) { QLineEdit::keyPressEvent(event); }
void THexSpinEdit::focusInEvent(QFocusEvent* event) { QLineEdit::focusInEvent(event); }
void THexSpinEdit::focusOutEvent(QFocusEvent* event) { QLineEdit::focusOutEvent(event); }
void THexSpinEdit::mousePressEvent(QMouseEvent* event) { QLineEdit::mousePressEvent(event); }
void THexSpinEdit::mouseMoveEvent(QMouseEvent* event) { QLineEdit::mouseMoveEvent(event); }
void THexSpinEdit::mouseReleaseEvent(QMouseEvent* event) { QLineEdit::mouseReleaseEvent(event); }
void THexSpinEdit::contextMenuEvent(QContextMenuEvent* event) { QLineEdit::contextMenuEvent(event); }
void THexSpinEdit::resizeEvent(QResizeEvent* event) { QLineEdit::resizeEvent(event); }
void THexSpinEdit::changeEvent(QEvent* event) { QLineEdit::changeEvent(event); }
bool THexSpinEdit::eventFilter(QObject* watched, QEvent* event) { return QLineEdit::eventFilter(watched, event); }

}  // namespace tembrel
