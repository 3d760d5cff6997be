// The font of the controls inside a group box. The box's caption is bold, and
// a child's font takes every attribute it does not set itself from its
// parent, so the regular weight has to be set explicitly.
#pragma once

#include <QFont>

#include "ui/common/WindowFont.h"

namespace tembrel {

inline QFont GroupChildFont() {
    QFont font = WindowFont();
    font.setBold(false);
    return font;
}

}  // namespace tembrel
