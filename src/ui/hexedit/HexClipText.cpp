#include "HexClipText.h"

#include <algorithm>

namespace tembrel {

namespace {

// Only the ASCII digits and letters count: QChar::digitValue would also take
// the digits of other scripts.
int HexDigitValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    return -1;
}

}  // namespace

QString BytesToHexText(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex().toUpper());
}

QString PastedHexText(const QString& clipboardText) {
    QString text;
    text.reserve(clipboardText.size());
    for (const QChar c : clipboardText)
        if (!c.isSpace()) text.append(c);
    return text;
}

void OverwriteWithHexText(QByteArray& bytes, const QString& text) {
    const qsizetype pairs = std::min<qsizetype>(text.size() / 2, bytes.size());
    for (qsizetype i = 0; i < pairs; ++i) {
        const int high = HexDigitValue(text[2 * i]);
        const int low = HexDigitValue(text[2 * i + 1]);
        if (high < 0 || low < 0) return;
        bytes[i] = static_cast<char>(high << 4 | low);
    }
}

}  // namespace tembrel
