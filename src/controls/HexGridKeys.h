// Which hexadecimal digit a key stands for in the hex grid.
#pragma once

#include <QString>
#include <Qt>

class QKeyEvent;

namespace tembrel {

// The value 0..15 of a digit key of the main keyboard (not the keypad) or of
// the letter keys A..F, or -1. A key is known by its Latin label first; where
// the active layout makes it another character (a Cyrillic letter, the "!"
// of Shift+1), by its position on the keyboard, so that digits can be typed
// on any layout and with Shift held.
int HexDigitForKey(int qtKey, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode,
                   quint32 nativeVirtualKey, const QString& platformName);
int HexDigitForKey(const QKeyEvent& event);

}  // namespace tembrel
