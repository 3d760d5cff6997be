// The page "О программе": the formatted About text and the logo beside it.
#pragma once

class QTextEdit;
class QWidget;

namespace tembrel {

// Builds REAbout and LogoPanel on `page` and formats the text line by line.
// Returns REAbout.
QTextEdit* BuildAboutPage(QWidget* page);

// Selects lines `first` to `last` of `edit`, whole and with their line breaks.
void SelectAboutLines(QTextEdit* edit, int first, int last);

}  // namespace tembrel
