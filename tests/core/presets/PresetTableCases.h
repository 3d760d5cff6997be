// What the preset table tests share: category files and the change that a
// failed write must leave undone.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "core/presets/PresetTable.h"
#include "support/PresetFixtures.h"

namespace tembrel::test {

// A category file with one section per identifier, each with a caption.
inline QByteArray SectionsFile(const QStringList& ids) {
    QByteArray file;
    for (const QString& id : ids) file += "[" + id.toUtf8() + "]\r\nCaption=c" + id.toUtf8() + "\r\nData=00\r\n";
    return file;
}

// A category file of 200 presets, 00000001 to 00000200: too long to write in
// a single block.
inline QByteArray TwoHundredPresets() {
    QByteArray file;
    for (int i = 1; i <= 200; ++i) file += SectionsFile({QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0'))});
    return file;
}

inline const QString NoiseFile = QStringLiteral("Presets/NoiseReduction.ini");

// Deletes the first noise reduction preset, or changes its caption to "changed".
inline void ChangeFirstPreset(PresetTable& table, bool deleting) {
    const std::size_t first = PresetAt(table, BlockKind::NoiseReduction, "00000001");
    if (deleting)
        table.DeletePreset(BlockKind::NoiseReduction, first);
    else
        table.SetPresetText(BlockKind::NoiseReduction, first, "changed", "");
}

}  // namespace tembrel::test
