// Writes the program's icons for the hicolor theme:
// tembrel_make_icons FOLDER writes FOLDER/<N>x<N>/apps/tembrel.png for each
// size and FOLDER/scalable/apps/tembrel.svg.
#include <QDir>
#include <QFile>
#include <cstdio>

#include "ui/common/AppLogo.h"

namespace {

// mkpath also creates missing parents and succeeds on a folder that exists; `write` gets the full
// file path and runs only after that.
bool WriteIcon(const QString& folder, const QString& file, const std::function<bool(const QString&)>& write) {
    if (!QDir().mkpath(folder) || !write(QDir(folder).filePath(file))) {
        std::fprintf(stderr, "tembrel_make_icons: cannot write %s/%s\n", qPrintable(folder), qPrintable(file));
        return false;
    }
    return true;
}

}  // namespace

// Exits with 2 for wrong usage and with 1 at the first icon that fails, leaving those already
// written in place.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QDir theme(QFile::decodeName(argv[1]));
    for (int size : tembrel::AppIconSizes) {
        // arg() replaces both "%1" marks, so a size of 48 gives "48x48/apps".
        const QString folder = theme.filePath(QStringLiteral("%1x%1/apps").arg(size));
        if (!WriteIcon(folder, QStringLiteral("tembrel.png"),
                       [size](const QString& path) { return tembrel::AppIconImage(size).save(path, "PNG"); }))
            return 1;
    }
    const bool svgWritten =
        WriteIcon(theme.filePath(QStringLiteral("scalable/apps")), QStringLiteral("tembrel.svg"), [](const QString& path) {
            QFile file(path);
            const QByteArray svg = tembrel::AppIconSvg().toUtf8();
            // QFile buffers, so write() can return the full count before the bytes reach the
            // system; flush() brings out an error such as a full disk.
            return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(svg) == svg.size() &&
                   file.flush();
        });
    return svgWritten ? 0 : 1;
}
