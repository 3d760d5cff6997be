// Transfers between the profile image and the controls of the parameter pages.
#include "TMainForm.h"

namespace tembrel {

// The parameter pages hold no controls yet; both transfers have nothing to move.
void TMainForm::ProfileToControls() {}

void TMainForm::ControlsToProfile() {}

}  // namespace tembrel
