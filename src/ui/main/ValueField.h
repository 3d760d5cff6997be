// The two-digit value field of the parameter pages and of the routing grids'
// cell editor: a hex spin edit for one byte that beeps at refused input.
#pragma once

class QString;
class QWidget;

namespace tembrel {

class Prompter;
class THexSpinEdit;

inline constexpr int FieldWidth = 41;
inline constexpr int FieldHeight = 22;

// A field showing "00", range 00 to FF, two digits at most, FieldWidth by
// FieldHeight, unplaced.
THexSpinEdit* CreateValueField(QWidget* parent, const QString& name, Prompter& prompter);

}  // namespace tembrel
