#pragma once

#include <QFont>

namespace tembrel {

// The font of every window: the platform's sans-serif face, 11 pixels high.
QFont WindowFont();

// The same face, bold, for group box captions.
QFont BoldWindowFont();

}  // namespace tembrel
