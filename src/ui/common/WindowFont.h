#pragma once

#include <QFont>

namespace tembrel {

// The font of every window and control: the platform's sans-serif face,
// 11 pixels high, regular.
QFont WindowFont();

// The same face, bold, for group box captions.
QFont BoldWindowFont();

}  // namespace tembrel
