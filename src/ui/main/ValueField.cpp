/*
 * Builds a one-byte hex field as a child of the given parent and ties its refused input to the
 * prompter's beep.
 */
#include "ui/main/ValueField.h"

#include "controls/HexSpinEdit.h"
#include "ui/common/Prompter.h"
#include "ui/common/WindowFont.h"

namespace tembrel {

THexSpinEdit* CreateValueField(QWidget* parent, const QString& name, Prompter& prompter) {
    auto* field = new THexSpinEdit(parent);
    field->setObjectName(name);
    field->setFont(WindowFont());
    field->SetMaxLength(2);
    field->SetMinValue(0);
    field->SetMaxValue(255);
    field->SetValue(0);
    field->resize(FieldWidth, FieldHeight);
    // The lambda holds a reference, so the prompter must outlive the field.
    QObject::connect(field, &THexSpinEdit::InputRefused, field, [&prompter] { prompter.Beep(); });
    return field;
}

}  // namespace tembrel
