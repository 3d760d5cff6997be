/*
 * Makes a FIFO for its owner alone; a failure ends the test program instead of returning false.
 */
#include <sys/stat.h>

#include <QFile>

#include "NamedPipe.h"

namespace tembrel::test {

bool MakeNamedPipe(const QString& path) {
    if (::mkfifo(QFile::encodeName(path).constData(), 0600) == 0) return true;
    qFatal("cannot make the pipe %s", qPrintable(path));
}

}  // namespace tembrel::test
