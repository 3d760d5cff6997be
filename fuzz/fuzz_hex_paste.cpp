// libFuzzer target: the clipboard text a paste of the hex dialog reads.
// Blanks go, the block keeps its size, the bytes from the first pair that
// is no hexadecimal number on keep their values, and a copy pastes back
// as the same bytes.
#include <QByteArray>
#include <QString>
#include <cstdint>

#include "FuzzSupport.h"
#include "core/presets/HexText.h"
#include "ui/hexedit/HexClipText.h"

using namespace tembrel;
using namespace tembrel::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int blockSize = data[0] % 140;
    const QByteArray raw(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    for (const QString& clipboard : {QString::fromUtf8(raw), QString::fromLatin1(raw)}) {
        const QString text = PastedHexText(clipboard);
        for (const QChar c : text) FUZZ_CHECK(!c.isSpace());

        QByteArray block(blockSize, '\xA5');
        OverwriteWithHexText(block, text);
        FUZZ_CHECK(block.size() == blockSize);
        qsizetype pairs = 0;
        while (pairs < blockSize && 2 * pairs + 1 < text.size() &&
               HexPairValue(text[2 * pairs].unicode(), text[2 * pairs + 1].unicode()) >= 0)
            ++pairs;
        for (qsizetype i = 0; i < blockSize; ++i) {
            if (i < pairs)
                FUZZ_CHECK(static_cast<std::uint8_t>(block[i]) ==
                           HexPairValue(text[2 * i].unicode(), text[2 * i + 1].unicode()));
            else
                FUZZ_CHECK(block[i] == '\xA5');
        }

        const QString copied = BytesToHexText(block);
        FUZZ_CHECK(copied.size() == 2 * blockSize);
        QByteArray pasted(blockSize, '\0');
        OverwriteWithHexText(pasted, PastedHexText(copied + QStringLiteral("\r\n")));
        FUZZ_CHECK(pasted == block);
    }
    return 0;
}
