// Transfers between the profile image and the controls of the parameter pages.
// While a profile is open its 54 parameters and 22 routing bytes live in the
// value fields and grid cells; they reach the image only through
// ControlsToProfile.
#include "TMainForm.h"
#include "controls/HexSpinEdit.h"
#include "document/ProfileDocument.h"
#include "ui/main/ParameterTable.h"

namespace tembrel {

namespace {

template <typename Fields>
void FieldsFromImage(const Fields& fields, const ProfileImage& image, int first, int last) {
    for (int i = first; i < last; ++i) fields[i]->SetValue(image[ParameterRows[i].Offset]);
}

template <typename Fields>
void FieldsToImage(const Fields& fields, ProfileImage& image, int first, int last) {
    for (int i = first; i < last; ++i) image[ParameterRows[i].Offset] = static_cast<std::uint8_t>(fields[i]->Value());
}

}  // namespace

void TMainForm::ProfileToControls() {
    const ProfileImage& image = context_.Document.ProfileBuffer;
    FieldsFromImage(ParameterFields, image, 0, ParametersBeforeGrids);
    SelectMatchingPresets();
    GridsToControls();
    FieldsFromImage(ParameterFields, image, ParametersBeforeGrids, ParameterCount);
}

void TMainForm::ControlsToProfile() {
    ProfileImage& image = context_.Document.ProfileBuffer;
    FieldsToImage(ParameterFields, image, 0, ParametersBeforeGrids);
    GridsToProfile();
    FieldsToImage(ParameterFields, image, ParametersBeforeGrids, ParameterCount);
}

}  // namespace tembrel
