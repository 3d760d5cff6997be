// Value fields and their sliders and check boxes: each follows the other.
// A pair is found by name (HSE_TXGC with TB_TXGC); the partner's Tag guards
// against its own change event while its field updates it.
#include "ui/main/ParameterPages.h"

#include "controls/HexSpinEdit.h"
#include "ui/main/TaggedControls.h"

namespace tembrel {

namespace {

// The field's byte read as a signed number and clamped into 0 to maximum, so
// 80 to FF (negative) stand at 0 and 08 to 7F (too large) at the maximum.
int SliderPosition(int value, int maximum) {
    if (value >= 0 && value <= maximum) return value;
    if (value > maximum && value <= 127) return maximum;
    return 0;
}

// Sets a partner's state with its guard raised, so that its change event,
// raised synchronously from inside the setter, is turned away. Nothing is
// queued by the setter, so the guard need not outlast it, and no pending
// input is processed here: a user's action on the partner is never lost.
template <typename Control, typename Update>
void UpdateGuarded(Control* partner, Update update) {
    if (!partner) return;
    const int saved = partner->Tag();
    partner->SetTag(1);
    update(partner);
    partner->SetTag(saved);
}

}  // namespace

QWidget* TParameterPages::FindPartner(const QObject* Control, TPartnerKind Kind) {
    static const char* const prefixes[] = {"HSE", "TB", "CB"};
    const QString name = Control->objectName();
    const int underscore = name.indexOf(QLatin1Char('_'));
    if (underscore < 0 || !Control->parent()) return nullptr;
    // A partner stands in the same group box as its field.
    return Control->parent()->findChild<QWidget*>(QLatin1String(prefixes[Kind]) + name.mid(underscore),
                                                  Qt::FindDirectChildrenOnly);
}

void TParameterPages::HSEChange(QObject* Sender) {
    auto* field = qobject_cast<THexSpinEdit*>(Sender);
    UpdateGuarded(qobject_cast<TTrackBar*>(FindPartner(Sender, pkTrackBar)), [field](TTrackBar* slider) {
        slider->setValue(SliderPosition(field->Value(), slider->maximum()));
    });
}

void TParameterPages::HSEBackChange(QObject* Sender) {
    auto* field = qobject_cast<THexSpinEdit*>(Sender);
    UpdateGuarded(qobject_cast<TTrackBar*>(FindPartner(Sender, pkTrackBar)), [field](TTrackBar* slider) {
        slider->setValue(slider->maximum() - SliderPosition(field->Value(), slider->maximum()));
    });
}

void TParameterPages::HSEOnOffChange(QObject* Sender) {
    auto* field = qobject_cast<THexSpinEdit*>(Sender);
    UpdateGuarded(qobject_cast<TCheckBox*>(FindPartner(Sender, pkCheckBox)),
                  [field](TCheckBox* check) { check->setChecked(field->Value() != 0); });
}

void TParameterPages::TBChange(QObject* Sender) {
    auto* slider = qobject_cast<TTrackBar*>(Sender);
    if (slider->Tag() != 0) return;
    if (auto* field = qobject_cast<THexSpinEdit*>(FindPartner(Sender, pkHexSpin)))
        field->SetValue(slider->sliderPosition());
}

void TParameterPages::TBBackChange(QObject* Sender) {
    auto* slider = qobject_cast<TTrackBar*>(Sender);
    if (slider->Tag() != 0) return;
    if (auto* field = qobject_cast<THexSpinEdit*>(FindPartner(Sender, pkHexSpin)))
        field->SetValue(slider->maximum() - slider->sliderPosition());
}

void TParameterPages::CBClick(QObject* Sender) {
    auto* check = qobject_cast<TCheckBox*>(Sender);
    if (check->Tag() != 0) return;
    if (auto* field = qobject_cast<THexSpinEdit*>(FindPartner(Sender, pkHexSpin)))
        field->SetValue(check->isChecked() ? 1 : 0);
}

}  // namespace tembrel
