// The texts of the preset lists that the main window's block selectors and
// the presets window show: item 0 is the manual-edit entry, item i for i of
// 1 or more stands for the preset at position i - 1 of the category.
#pragma once

#include <QString>

#include "core/presets/PresetRecords.h"

namespace tembrel {

QString ManualEditEntry();

// How much of a preset's text a window shows: more than any of its controls
// can hold, and little enough that a text of any size takes no time.
inline constexpr std::size_t ShownTextBytes = 1000;

// The part of a preset's text that a window shows, "..." after it when the
// text goes on; `cut`, when given, tells whether it does.
QString ShownPresetText(const PresetList& list, std::size_t position, PresetList::Part part, bool* cut = nullptr);

// The item that stands for a preset: its caption, or one blank for none.
QString PresetItemText(const PresetList& list, std::size_t position);

// What an empty category's list says: where its presets would be.
QString EmptyCategoryText(const std::string& categoryFile);

// How a message names a preset: its caption as shown, or its Id when the
// caption is blank.
QString PresetName(const PresetList& list, std::size_t position);

}  // namespace tembrel
