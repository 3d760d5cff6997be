// The hints of the main window's controls and which controls show them.
#pragma once

class QWidget;

namespace tembrel {

class THintPanel;

// Gives the controls under `form` their hints, copies the shared hints from
// their partners, and lets every control of the hint table take part in the
// hint panel. Controls that do not exist are passed over.
void ApplyMainFormHints(QWidget* form, THintPanel* panel);

}  // namespace tembrel
