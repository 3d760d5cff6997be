#include "HexGridKeys.h"

#include <QGuiApplication>
#include <QKeyEvent>

namespace tembrel {
namespace {

// X11 and Wayland key codes (evdev codes + 8) of the digit row 0..9 and the
// letter keys A..F, in digit order.
constexpr quint32 kXkbKeyCodes[16] = {19, 10, 11, 12, 13, 14, 15, 16, 17, 18, 38, 56, 54, 40, 26, 41};

int DigitOfLatinKey(int key) {
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return key - Qt::Key_0;
    if (key >= Qt::Key_A && key <= Qt::Key_F) return key - Qt::Key_A + 10;
    return -1;
}

int DigitOfPosition(quint32 scanCode, quint32 virtualKey, const QString& platform) {
    if (platform == QLatin1String("windows")) {
        // Windows virtual-key codes name the keys by their Latin labels.
        if (virtualKey >= 0x30 && virtualKey <= 0x39) return static_cast<int>(virtualKey - 0x30);
        if (virtualKey >= 0x41 && virtualKey <= 0x46) return static_cast<int>(virtualKey - 0x41 + 10);
        return -1;
    }
    if (platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"))) {
        for (int digit = 0; digit < 16; ++digit)
            if (kXkbKeyCodes[digit] == scanCode) return digit;
    }
    return -1;
}

}  // namespace

int HexDigitForKey(int qtKey, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode, quint32 nativeVirtualKey,
                   const QString& platformName) {
    if (modifiers & Qt::KeypadModifier) return -1;
    const int digit = DigitOfLatinKey(qtKey);
    if (digit >= 0) return digit;
    // Another Latin letter is that letter on this layout, whatever its position.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return -1;
    return DigitOfPosition(nativeScanCode, nativeVirtualKey, platformName);
}

int HexDigitForKey(const QKeyEvent& event) {
    return HexDigitForKey(event.key(), event.modifiers(), event.nativeScanCode(), event.nativeVirtualKey(),
                          QGuiApplication::platformName());
}

}  // namespace tembrel
