// The plain text in which the hex dialog exchanges a block with the
// clipboard: two upper-case hexadecimal digits per byte, high digit first,
// no separators.
#pragma once

#include <QByteArray>
#include <QString>

namespace tembrel {

QString BytesToHexText(const QByteArray& bytes);

// The clipboard's text as a paste reads it: blanks and line breaks dropped,
// so that text copied with a trailing line break, or wrapped over several
// lines, counts by its digits alone.
QString PastedHexText(const QString& clipboardText);

// Overwrites `bytes` from byte 0 on with the pairs of `text`, one byte per
// pair, both letter cases read. Stops at the end of the text or of `bytes`,
// or at the first pair that is not two hexadecimal digits; a last odd
// character is ignored. Bytes it does not reach keep their values.
void OverwriteWithHexText(QByteArray& bytes, const QString& text);

}  // namespace tembrel
