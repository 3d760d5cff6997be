#include "HexClipText.h"

#include "core/presets/HexText.h"

namespace tembrel {

namespace {

bool IsSeparator(QChar c) { return c.isSpace() || c == QLatin1Char(','); }

// Appends the token's digit pairs to `bytes`; false, with nothing appended,
// when the token is not whole pairs of digits.
bool AppendTokenBytes(QStringView token, QByteArray& bytes) {
    if (token.size() % 2 != 0) return false;
    QByteArray decoded;
    decoded.reserve(token.size() / 2);
    for (qsizetype i = 0; i < token.size(); i += 2) {
        // Only ASCII digits count, not the digits of other scripts.
        const int byte = HexPairValue(token[i].unicode(), token[i + 1].unicode());
        if (byte < 0) return false;
        decoded.append(static_cast<char>(byte));
    }
    bytes.append(decoded);
    return true;
}

}  // namespace

QString BytesToHexText(const QByteArray& bytes) {
    const std::string text =
        EncodeHex(reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size()));
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

PastedHex ParsePastedHex(const QString& text) {
    PastedHex result;
    result.Bytes.reserve(text.size() / 2);
    qsizetype start = 0;
    while (start < text.size()) {
        if (IsSeparator(text[start])) {
            ++start;
            continue;
        }
        qsizetype end = start;
        while (end < text.size() && !IsSeparator(text[end])) ++end;
        const QStringView token = QStringView(text).mid(start, end - start);
        if (!AppendTokenBytes(token, result.Bytes)) {
            result.Bytes.clear();
            result.BadToken = token.toString();
            return result;
        }
        start = end;
    }
    return result;
}

}  // namespace tembrel
