// Makes an existing file one that this process may read but not write, for
// the tests of read-only profiles: its write permissions go, and where the
// permissions do not stop the test's user (root on Linux) the system's own
// means are added (UnwritableFile_posix.cpp, UnwritableFile_win.cpp).
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace tembrel::test {

class UnwritableFile {
public:
    explicit UnwritableFile(const QString& path);
    ~UnwritableFile() { MakeWritable(); }
    UnwritableFile(const UnwritableFile&) = delete;
    UnwritableFile& operator=(const UnwritableFile&) = delete;

    // False: this system does not let the test take root's rights to write away.
    bool Made() const { return made_; }

    // The file may be written again, as when its owner gives the right back.
    void MakeWritable();

private:
    // Keeps even a user whom permissions do not stop from writing the file;
    // false when that failed.
    bool BlockPrivilegedWrites();
    void UnblockPrivilegedWrites();

    QString path_;
    QByteArray native_;
    QFile::Permissions permissions_;
    bool made_ = false;
    bool mounted_ = false;
};

}  // namespace tembrel::test
