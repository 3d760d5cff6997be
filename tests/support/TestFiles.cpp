/*
 * Reads, writes and replaces whole files for tests; a failed check marks the test failed but
 * returns only from the helper, so the caller runs on.
 */
#include "TestFiles.h"

#include <QFile>
#include <QTest>
#include <filesystem>

namespace tembrel::test {

QByteArray ReadWholeFile(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads the same as an empty one.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

void WriteWholeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

void WriteInPlace(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // ReadWrite does not truncate: 3 bytes written over a file of 10 leave the last 7 as they
    // were.
    QVERIFY2(file.open(QIODevice::ReadWrite), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

void ReplaceByRename(const QString& path, const QByteArray& bytes) {
    const QString fresh = path + QStringLiteral(".new");
    WriteWholeFile(fresh, bytes);
    // std::filesystem replaces an existing file on Windows too, as rename() does on Linux.
    std::error_code error;
    std::filesystem::rename(fresh.toStdU16String(), path.toStdU16String(), error);
    QCOMPARE(error, std::error_code());
}

QByteArray PatternImage(int size) {
    QByteArray image(size, '\0');
    // Byte 36 is 255 and byte 37 wraps to 6; the pattern repeats every 256 bytes.
    for (int i = 0; i < size; ++i) image[i] = static_cast<char>((i * 7 + 3) % 256);
    return image;
}

}  // namespace tembrel::test
