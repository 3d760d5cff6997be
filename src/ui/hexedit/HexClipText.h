// The plain text in which the hex dialog exchanges bytes with the clipboard.
// Copied: two upper-case hexadecimal digits per byte, high digit first, no
// separators. Pasted: the same, or the digit pairs split by separators
// (blanks, tabs, line breaks, commas), as in "0A 0B 0C" or "0A,0B,\n0C".
#pragma once

#include <QByteArray>
#include <QString>

namespace tembrel {

QString BytesToHexText(const QByteArray& bytes);

// A pasted text read as bytes. Every run of characters between separators
// must be an even number of hexadecimal digits (either letter case, Latin
// digits only); the first run that is not is BadToken, and Bytes is then
// empty: a text is taken whole or not at all.
struct PastedHex {
    QByteArray Bytes;
    QString BadToken;  // null when the whole text was read

    bool IsValid() const { return BadToken.isNull(); }
};

PastedHex ParsePastedHex(const QString& text);

}  // namespace tembrel
