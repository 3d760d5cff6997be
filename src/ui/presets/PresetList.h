// The lists of presets that the main window's block selectors and the
// presets window show: item 0 is the manual-edit entry, item i for i of 1 or
// more stands for the preset at position i - 1 of the category.
#pragma once

#include <QString>

#include "core/presets/PresetRecords.h"

class QListWidget;

namespace tembrel {

QString ManualEditEntry();

// The item that stands for a preset: its caption, or one blank for none.
QString PresetItemText(const std::string& caption);

// Replaces the items of the list box by the category's list. Afterwards no
// item is selected, and the list box has reported no change of selection.
void FillPresetList(const TDPPreset& category, QListWidget* listBox);

}  // namespace tembrel
