// The width of a label that shows one line of plain text.
#pragma once

class QLabel;

namespace tembrel {

// The width QLabel::sizeHint() gives `label`, which must show one line of
// plain text and have no frame: found with one measure of the text where
// sizeHint() lays it out three times (for the minimum size as well).
int OneLineLabelWidth(const QLabel* label);

}  // namespace tembrel
