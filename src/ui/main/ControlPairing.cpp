// Value fields and their sliders and check boxes. Each control hands the
// byte it was set to by the user to the session; all of them show the byte
// the image holds, so a field and its partner always agree.
#include <QCheckBox>
#include <QSignalBlocker>

#include "controls/HexSpinEdit.h"
#include "ui/common/WindowUndoKeys.h"
#include "ui/main/ParameterPages.h"
#include "ui/main/TrackBar.h"
#include "ui/session/EditorSession.h"

namespace tembrel {

namespace {

// The byte read as a signed number and clamped into 0 to maximum, so 80 to
// FF (negative) stand at 0 and 08 to 7F (too large) at the maximum.
int SliderPosition(int byte, int maximum) {
    if (byte <= maximum) return byte;
    if (byte <= 127) return maximum;
    return 0;
}

// Position and byte of a slider: a reversed slider shows the maximum at 00.
int PositionOfByte(const ParameterRow& row, int byte) {
    const int position = SliderPosition(byte, row.SliderMaximum);
    return row.Partner == FieldPartner::ReversedSlider ? row.SliderMaximum - position : position;
}

std::uint8_t ByteOfPosition(const ParameterRow& row, int position) {
    return static_cast<std::uint8_t>(row.Partner == FieldPartner::ReversedSlider ? row.SliderMaximum - position
                                                                                 : position);
}

}  // namespace

void TParameterPages::ConnectParameter(int index) {
    const ParameterRow& row = ParameterRows[index];
    const std::size_t offset = FieldOffset(row.Field);
    EditorSession& session = context_.Session;
    const ParameterControls& controls = Parameters[index];
    THexSpinEdit* field = controls.Field;
    LeaveUndoKeysToWindow(field);

    // Typing goes to the image with every character, and the characters
    // typed into a field make one step until Enter or the field is left; a
    // step of the buttons or arrow keys is a step of its own.
    connect(field, &THexSpinEdit::Change, this, [field, offset, &session] {
        session.SetByte(offset, static_cast<std::uint8_t>(field->Value()), field->Stepping() ? nullptr : field);
    });
    connect(field, &THexSpinEdit::KeyDown, this, [&session](int key) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) session.EndEditRun();
    });
    connect(field, &THexSpinEdit::Exit, this, [&session] { session.EndEditRun(); });

    if (TTrackBar* slider = controls.Slider) {
        // A drag is one step, from the press to the release of the thumb.
        connect(slider, &TTrackBar::Change, this, [slider, &row, offset, &session] {
            session.SetByte(offset, ByteOfPosition(row, slider->sliderPosition()),
                            slider->isSliderDown() ? slider : nullptr);
        });
        connect(slider, &QAbstractSlider::sliderReleased, this, [&session] { session.EndEditRun(); });
    }
    if (QCheckBox* check = controls.Check)
        connect(check, &QCheckBox::toggled, this,
                [offset, &session](bool checked) { session.SetByte(offset, checked ? 1 : 0); });
}

void TParameterPages::ShowParameter(int index, std::uint8_t byte) {
    const ParameterRow& row = ParameterRows[index];
    const ParameterControls& controls = Parameters[index];
    THexSpinEdit* field = controls.Field;
    {
        // A field being typed into keeps what it shows while it means the
        // same byte ("7" for 07), so that typing goes on undisturbed.
        const QSignalBlocker quiet(field);
        if (!field->hasFocus() || static_cast<std::uint8_t>(field->Value()) != byte) field->SetValue(byte);
    }
    if (TTrackBar* slider = controls.Slider) {
        const QSignalBlocker quiet(slider);
        // A thumb being dragged stays under the mouse.
        if (!slider->isSliderDown()) slider->setValue(PositionOfByte(row, byte));
    }
    if (QCheckBox* check = controls.Check) {
        const QSignalBlocker quiet(check);
        check->setChecked(byte != 0);
    }
}

}  // namespace tembrel
