// Opens the user's guide from any window of the program (F1), at the page
// that describes that window.
#pragma once

#include <QString>

class QWidget;

namespace tembrel {

class Prompter;

// The guide's pages that describe the windows, beside its README.md.
inline constexpr const char* MainWindowPage = "README.md";
inline constexpr const char* PresetsWindowPage = "presets-window.md";
inline constexpr const char* HexDialogPage = "hex-dialog.md";
inline constexpr const char* ComparisonPage = "main-window.md";

// Shows `page` of the guide whose README.md is `guidePath` in a help window
// that belongs to `window` (so that it takes input while `window` is modal);
// says so through `prompter` when there is no guide.
void ShowGuidePage(QWidget* window, const QString& guidePath, const char* page, Prompter& prompter);

// Makes F1 in `window` show `page` of the guide.
void AddGuideKey(QWidget* window, const QString& guidePath, const char* page, Prompter& prompter);

}  // namespace tembrel
