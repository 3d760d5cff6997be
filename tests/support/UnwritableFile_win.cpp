// The read-only attribute that the permissions set stops administrators on
// Windows; Wine, run as root, lets root write such a file all the same, which
// an open for writing finds out.
#include <QFile>

#include "UnwritableFile.h"

namespace tembrel::test {

bool UnwritableFile::BlockPrivilegedWrites() {
    QFile probe(path_);
    return !probe.open(QIODevice::ReadWrite);
}

void UnwritableFile::UnblockPrivilegedWrites() {}

}  // namespace tembrel::test
