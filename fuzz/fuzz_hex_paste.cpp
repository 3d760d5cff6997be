// libFuzzer target: the clipboard text a paste of the hex dialog reads. A
// text is taken whole or not at all: when taken, its bytes are the digit
// pairs of its runs in order; when refused, the bad run is one of its runs
// and no bytes come. A copy pastes back as the same bytes.
#include <QByteArray>
#include <QString>
#include <cstdint>

#include "FuzzSupport.h"
#include "core/presets/HexText.h"
#include "ui/hexedit/HexClipText.h"

using namespace tembrel;
using namespace tembrel::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray raw(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const QString& clipboard : {QString::fromUtf8(raw), QString::fromLatin1(raw)}) {
        const PastedHex pasted = ParsePastedHex(clipboard);
        if (pasted.IsValid()) {
            QString digits;
            for (const QChar c : clipboard)
                if (!c.isSpace() && c != QLatin1Char(',')) digits += c;
            FUZZ_CHECK(pasted.Bytes.size() * 2 == digits.size());
            for (qsizetype i = 0; i < pasted.Bytes.size(); ++i)
                FUZZ_CHECK(static_cast<std::uint8_t>(pasted.Bytes[i]) ==
                           HexPairValue(digits[2 * i].unicode(), digits[2 * i + 1].unicode()));
        } else {
            FUZZ_CHECK(pasted.Bytes.isEmpty());
            FUZZ_CHECK(!pasted.BadToken.isEmpty() && clipboard.contains(pasted.BadToken));
        }

        const QString copied = BytesToHexText(raw);
        FUZZ_CHECK(copied.size() == 2 * raw.size());
        const PastedHex back = ParsePastedHex(copied + QStringLiteral("\r\n"));
        FUZZ_CHECK(back.IsValid() && back.Bytes == raw);
    }
    return 0;
}
