// root, whom permissions do not stop, gets a read-only mount of the file over
// itself, in a mount namespace of the calling thread alone (its children
// inherit it).
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include "UnwritableFile.h"

namespace tembrel::test {

bool UnwritableFile::BlockPrivilegedWrites() {
    if (geteuid() != 0) return true;
    mounted_ = unshare(CLONE_NEWNS) == 0 && mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
               mount(native_.constData(), native_.constData(), nullptr, MS_BIND, nullptr) == 0;
    return mounted_ && mount(nullptr, native_.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

void UnwritableFile::UnblockPrivilegedWrites() {
    if (mounted_) umount2(native_.constData(), MNT_DETACH);
    mounted_ = false;
}

}  // namespace tembrel::test
