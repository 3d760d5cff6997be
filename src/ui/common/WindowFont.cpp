#include "WindowFont.h"

#include <QFontDatabase>

namespace tembrel {

QFont WindowFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(11);
    // Set explicitly, so that a control inside a bold group box, which would
    // otherwise take the weight from its parent, stays regular.
    font.setBold(false);
    return font;
}

QFont BoldWindowFont() {
    QFont font = WindowFont();
    font.setBold(true);
    return font;
}

}  // namespace tembrel
