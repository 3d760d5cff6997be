// Makes an existing file one that this process may read but not write, for
// the tests of read-only profiles. Its write permissions go; root, whom
// permissions do not stop, gets a read-only mount of the file over itself, in
// a mount namespace of the calling thread alone (its children inherit it).
#pragma once

#include <QFile>
#include <QString>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace tembrel::test {

class UnwritableFile {
public:
    explicit UnwritableFile(const QString& path) : path_(path), native_(QFile::encodeName(path)) {
        permissions_ = QFile::permissions(path_);
        QFile::setPermissions(path_, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        if (geteuid() != 0) {
            made_ = true;
            return;
        }
        made_ = unshare(CLONE_NEWNS) == 0 && mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                mount(native_.constData(), native_.constData(), nullptr, MS_BIND, nullptr) == 0;
        mounted_ = made_;
        made_ = made_ && mount(nullptr, native_.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    }
    ~UnwritableFile() { MakeWritable(); }
    UnwritableFile(const UnwritableFile&) = delete;
    UnwritableFile& operator=(const UnwritableFile&) = delete;

    // False: this system does not let the test take root's rights to write away.
    bool Made() const { return made_; }

    // The file may be written again, as when its owner gives the right back.
    void MakeWritable() {
        if (mounted_) umount2(native_.constData(), MNT_DETACH);
        mounted_ = false;
        QFile::setPermissions(path_, permissions_);
    }

private:
    QString path_;
    QByteArray native_;
    QFile::Permissions permissions_;
    bool made_ = false;
    bool mounted_ = false;
};

}  // namespace tembrel::test
