// The columns of the hex grid: what each one shows and which byte of its row.
#pragma once

#include <QString>

#include "controls/HexNumberText.h"

namespace tembrel::hexgrid {

enum class ColumnKind { HexOffset, DecOffset, HighDigit, LowDigit, Spacer, Character };

constexpr int kFirstCharCol = 50;

constexpr ColumnKind KindOfColumn(int col) {
    if (col == 0) return ColumnKind::HexOffset;
    if (col == 1) return ColumnKind::DecOffset;
    if (col >= kFirstCharCol) return ColumnKind::Character;
    switch ((col - 1) % 3) {
        case 1: return ColumnKind::HighDigit;
        case 2: return ColumnKind::LowDigit;
        default: return ColumnKind::Spacer;
    }
}

constexpr bool IsDigitColumn(int col) {
    return KindOfColumn(col) == ColumnKind::HighDigit || KindOfColumn(col) == ColumnKind::LowDigit;
}

// The byte's position 0..15 in its row; a spacer counts for the byte to its left.
constexpr int PositionOfColumn(int col) { return col >= kFirstCharCol ? col - kFirstCharCol : (col - 2) / 3; }

constexpr int HighDigitColumn(int position) { return 2 + 3 * position; }
constexpr int LowDigitColumn(int position) { return 3 + 3 * position; }
constexpr int CharColumn(int position) { return kFirstCharCol + position; }

// The row offset as shown in the offset columns: eight upper-case hex digits,
// or eight decimal digits and the letter d.
inline QString HexOffsetText(int offset) { return HexNumberText(static_cast<quint32>(offset), 8); }
inline QString DecOffsetText(int offset) { return QStringLiteral("%1d").arg(offset, 8, 10, QLatin1Char('0')); }

}  // namespace tembrel::hexgrid
