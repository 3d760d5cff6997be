// The hints of the main window's controls other than the value fields
// (whose hints are in the parameter table), and which controls show them.
#pragma once

#include <QStringList>

class QWidget;

namespace tembrel {

class THintPanel;

// Gives the controls under `form` their hints, copies the shared hints from
// their partners, and lets every control of the hint table take part in the
// hint panel. Controls that do not exist are passed over.
void ApplyMainFormHints(QWidget* form, THintPanel* panel);

// The names of the hint table that no control under `form` bears: none once
// the pages are built, or a name in the table is wrong.
QStringList MissingHintControls(QWidget* form);

}  // namespace tembrel
