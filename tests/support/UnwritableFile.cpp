/*
 * Saves the permissions, takes the write ones away and adds the system's own block.
 */
#include "UnwritableFile.h"

namespace tembrel::test {

UnwritableFile::UnwritableFile(const QString& path) : path_(path), native_(QFile::encodeName(path)) {
    permissions_ = QFile::permissions(path_);
    QFile::setPermissions(path_, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    made_ = BlockPrivilegedWrites();
}

void UnwritableFile::MakeWritable() {
    // The block goes first: under a read-only mount the permissions could not be changed.
    UnblockPrivilegedWrites();
    QFile::setPermissions(path_, permissions_);
}

}  // namespace tembrel::test
