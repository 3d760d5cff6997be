// Text from files, file names, identifiers and users is shown literally:
// "<b>" is four characters, never bold, and "<img>" loads nothing. Only our
// own fixed texts (the About page) use formatting.
#pragma once

class QLabel;
class QMessageBox;

namespace tembrel {

// Makes the label show its text literally and returns it.
QLabel* ShowingPlainText(QLabel* label);
QMessageBox* ShowingPlainText(QMessageBox* box);

}  // namespace tembrel
