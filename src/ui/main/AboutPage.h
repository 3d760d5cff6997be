// The page "О программе": the formatted About text with the version, the
// licence and links to the guide and to the projects thanked, the logo
// beside it and under the logo a link that opens the user's guide.
#pragma once

#include <functional>

class QTextEdit;
class QWidget;

namespace tembrel {

// Builds REAbout, LogoPanel and the link to the user's guide on `page`, and
// formats the text line by line. Activating the link runs `openGuide`.
// Returns REAbout.
QTextEdit* BuildAboutPage(QWidget* page, std::function<void()> openGuide);

// Selects lines `first` to `last` of `edit`, whole and with their line breaks.
void SelectAboutLines(QTextEdit* edit, int first, int last);

}  // namespace tembrel
