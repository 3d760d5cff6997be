#include "HexClipText.h"

#include <algorithm>

#include "core/presets/HexText.h"

namespace tembrel {

QString BytesToHexText(const QByteArray& bytes) {
    const std::string text =
        EncodeHex(reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size()));
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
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
        // Only ASCII digits count, not the digits of other scripts.
        const int byte = HexPairValue(text[2 * i].unicode(), text[2 * i + 1].unicode());
        if (byte < 0) return;
        bytes[i] = static_cast<char>(byte);
    }
}

}  // namespace tembrel
