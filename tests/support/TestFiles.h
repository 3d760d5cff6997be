// Small file helpers for tests.
#pragma once

#include <QByteArray>
#include <QString>

namespace tembrel::test {

QByteArray ReadWholeFile(const QString& path);
void WriteWholeFile(const QString& path, const QByteArray& bytes);
// Writes over the start of the existing file, as a hex editor does.
void WriteInPlace(const QString& path, const QByteArray& bytes);
// Writes a new file and renames it over the path, as most editors do.
void ReplaceByRename(const QString& path, const QByteArray& bytes);

// A profile image whose byte i is (i * 7 + 3) mod 256, so that every offset
// is told apart from its neighbours.
QByteArray PatternImage(int size = 4828);

}  // namespace tembrel::test
