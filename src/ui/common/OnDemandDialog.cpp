/*
 * Makes a dialog's controls once, at the latest just before its first showing.
 */
#include "OnDemandDialog.h"

namespace tembrel {

void TOnDemandDialog::setVisible(bool visible) {
    if (visible) EnsureControls();
    QDialog::setVisible(visible);
}

void TOnDemandDialog::EnsureControls() {
    if (controlsMade_) return;
    // Set first, so that a nested call from CreateControls returns at once.
    controlsMade_ = true;
    CreateControls();
}

}  // namespace tembrel
