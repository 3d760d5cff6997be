// The session's image shown in the controls of the parameter pages.
#include "ui/main/BlockSelectorsPanel.h"
#include "ui/main/ParameterPages.h"
#include "ui/main/RoutingGridsPanel.h"
#include "ui/session/EditorSession.h"

namespace tembrel {

void TParameterPages::ProfileToControls(ImageRange changed) {
    const ProfileImage& image = context_.Session.Image();
    const bool whole = changed.Offset == WholeImage.Offset && changed.Length == WholeImage.Length;
    for (int i = 0; i < FieldCount; ++i) {
        const std::size_t offset = FieldOffset(ParameterRows[i].Field);
        if (changed.Overlaps({offset, 1})) ShowParameter(i, image[offset]);
    }
    for (HeaderPairId pair : {HeaderPairId::Version, HeaderPairId::ProfileSize}) ShowVerSizeList(pair);
    blockSelectors_->SelectMatchingPresets(changed);
    // An edit still open in a cell belongs to the image being replaced.
    if (whole) routingGrids_->CloseCellEditor(false);
    routingGrids_->ImageToGrids(image, changed);
}

void TParameterPages::ControlsToProfile() { routingGrids_->CloseCellEditor(true); }

void TParameterPages::BeginPresetsChange() { blockSelectors_->BeginPresetsChange(); }

void TParameterPages::EndPresetsChange(bool matchBlocks) {
    blockSelectors_->EndPresetsChange();
    if (matchBlocks) blockSelectors_->SelectMatchingPresets();
}

}  // namespace tembrel
