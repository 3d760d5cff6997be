// Values between the profile image and the controls of the parameter pages,
// and the edits the controls make.
#include <QAbstractSlider>
#include <QApplication>
#include <QTimer>
#include <utility>

#include "controls/HexSpinEdit.h"
#include "ui/common/GuardedHandler.h"
#include "ui/main/BlockSelectorsPanel.h"
#include "ui/main/ParameterPages.h"
#include "ui/main/ParameterTable.h"
#include "ui/main/RoutingGridsPanel.h"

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

void TParameterPages::ShowImage(const ProfileImage& image) {
    FieldsFromImage(ParameterFields, image, 0, ParametersBeforeGrids);
    blockSelectors_->SelectMatchingPresets();
    routingGrids_->ImageToGrids(image);
    FieldsFromImage(ParameterFields, image, ParametersBeforeGrids, FieldCount);
}

void TParameterPages::GatherInto(ProfileImage& image) const {
    FieldsToImage(ParameterFields, image, 0, ParametersBeforeGrids);
    routingGrids_->GridsToImage(image);
    FieldsToImage(ParameterFields, image, ParametersBeforeGrids, FieldCount);
}

void TParameterPages::BeginPresetsChange() { blockSelectors_->BeginPresetsChange(); }

void TParameterPages::EndPresetsChange(bool matchBlocks) {
    blockSelectors_->EndPresetsChange();
    if (matchBlocks) blockSelectors_->SelectMatchingPresets();
}

void TParameterPages::ConnectEdits() {
    for (THexSpinEdit* field : ParameterFields) {
        connect(field, &THexSpinEdit::Change, this, &TParameterPages::ControlEdited);
        // A value typed into a field is complete when the field is left,
        // wherever the focus goes.
        connect(field, &THexSpinEdit::Exit, this, [this] {
            fieldLeft_ = true;
            ControlEdited();
        });
    }
    // A drag is complete when the slider is let go.
    for (QWidget* page : {context_.BasePage, context_.DataPage, context_.OthersPage})
        for (QAbstractSlider* slider : page->findChildren<QAbstractSlider*>())
            connect(slider, &QAbstractSlider::sliderReleased, this, &TParameterPages::ControlEdited);
    connect(routingGrids_, &TRoutingGridsPanel::CellEdited, this, &TParameterPages::ControlEdited);
    connect(blockSelectors_, &TBlockSelectorsPanel::BlockChanged, this, &TParameterPages::ControlEdited);
}

void TParameterPages::ControlEdited() {
    // A change moves its partners and more fields follow; the edit is
    // reported once, after all of them.
    if (editPending_) return;
    editPending_ = true;
    QTimer::singleShot(0, this, Guarded([this] {
                           editPending_ = false;
                           const bool fieldLeft = std::exchange(fieldLeft_, false);
                           if (fieldLeft || !EditInProgress()) emit EditCompleted();
                       }));
}

bool TParameterPages::EditInProgress() const {
    // Typing in a value field (the cell editor among them), or a slider held
    // down: the edit is complete when the field is left or the slider let go.
    if (qobject_cast<THexSpinEdit*>(QApplication::focusWidget())) return true;
    for (QWidget* page : {context_.BasePage, context_.DataPage, context_.OthersPage})
        for (const QAbstractSlider* slider : page->findChildren<QAbstractSlider*>())
            if (slider->isSliderDown()) return true;
    return false;
}

}  // namespace tembrel
