// Numbers as the controls and the windows show them in hexadecimal.
#pragma once

#include <QString>

namespace tembrel {

// Upper-case hexadecimal digits, padded with zeros to at least `digits`.
inline QString HexNumberText(quint32 value, int digits = 2) {
    return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

}  // namespace tembrel
