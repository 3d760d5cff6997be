// The one profile the editor has open: its image as edited, the image as
// last read or written, and the open file.
#pragma once

#include <string>

#include "ProfileFile.h"
#include "ProfileLayout.h"

namespace tembrel {

class ProfileDocument {
public:
    ProfileImage ProfileBuffer{};
    ProfileImage ProfileSnapshot{};
    std::string ProfileFileName;

    // -1 while no profile is open.
    std::intptr_t ProfileHandle() const { return file_.Handle(); }
    bool IsOpen() const { return file_.IsOpen(); }

    // Opens or creates the file named by ProfileFileName. Never closes a file
    // that is already open. Returns false when the file cannot be opened.
    bool OpenProfileFile();

    // Opens `fileName` as the new profile file before letting go of the one
    // that is open, so that a failure leaves the open profile as it was.
    // Naming the file that is open keeps it. On success ProfileFileName
    // becomes `fileName`.
    bool ReplaceProfileFile(const std::string& fileName);

    // Reads the image from offset 0. Bytes a short file does not supply are
    // zero. Takes the snapshot. Returns false on a read error, leaving the
    // buffer and snapshot untouched. Does nothing (true) with no file open.
    bool ReadProfile();

    // Writes the whole image at offset 0 and takes the snapshot. A file that
    // is longer keeps its tail. Returns false, taking no snapshot, when the
    // image did not reach the disk whole. Does nothing (true) with no file open.
    bool WriteProfile();

    void CloseProfileFile();

    bool ProfileModified() const;

    // Cancel changes: the buffer returns to the snapshot.
    void RevertToSnapshot() { ProfileBuffer = ProfileSnapshot; }

private:
    ProfileFile file_;
};

}  // namespace tembrel
