// Transfers between the profile image and the controls of the parameter pages.
// While a profile is open its parameters and routing bytes live in the
// value fields and grid cells; they reach the image only through
// ControlsToProfile.
#include "TMainForm.h"
#include "controls/HexSpinEdit.h"
#include "core/profile/ProfileDocument.h"
#include "ui/main/ParameterTable.h"

namespace tembrel {

namespace {

template <typename Fields>
void FieldsFromImage(const Fields& fields, const ProfileImage& image, int first, int last) {
    for (int i = first; i < last; ++i) fields[i]->SetValue(image[FieldOffset(ParameterRows[i].Field)]);
}

template <typename Fields>
void FieldsToImage(const Fields& fields, ProfileImage& image, int first, int last) {
    for (int i = first; i < last; ++i)
        image[FieldOffset(ParameterRows[i].Field)] = static_cast<std::uint8_t>(fields[i]->Value());
}

}  // namespace

void TMainForm::ProfileToControls() {
    EnsurePagesBuilt();
    const ProfileImage& image = context_.Document.ProfileBuffer;
    FieldsFromImage(ParameterFields, image, 0, ParametersBeforeGrids);
    blockSelectors_->SelectMatchingPresets();
    routingGrids_->ImageToGrids(image);
    FieldsFromImage(ParameterFields, image, ParametersBeforeGrids, FieldCount);
}

void TMainForm::ControlsToProfile() {
    if (!PagesBuilt()) return;
    ProfileImage& image = context_.Document.ProfileBuffer;
    FieldsToImage(ParameterFields, image, 0, ParametersBeforeGrids);
    routingGrids_->GridsToImage(image);
    FieldsToImage(ParameterFields, image, ParametersBeforeGrids, FieldCount);
}

}  // namespace tembrel
