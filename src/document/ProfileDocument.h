// The one profile the editor has open: its image as edited, the image as
// last read or written, and the open file.
#pragma once

#include <string>
#include <system_error>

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

    // Opens the file named by ProfileFileName: the editor's mode creates a
    // missing file. Never closes a file that is already open (and succeeds).
    [[nodiscard]] std::error_code OpenProfileFile(ProfileOpenMode mode = ProfileOpenMode::OpenOrCreate);

    // Opens `fileName` as the new profile file before letting go of the one
    // that is open, so that a failure leaves the open profile as it was.
    // Naming the file that is open keeps it. On success ProfileFileName
    // becomes `fileName`.
    [[nodiscard]] std::error_code ReplaceProfileFile(const std::string& fileName);

    // Reads the image from offset 0. Bytes a short file does not supply are
    // zero; `bytesRead`, when given, gets how many the file supplied. Takes
    // the snapshot. On an error the buffer and snapshot stay untouched. Does
    // nothing (and succeeds) with no file open.
    [[nodiscard]] std::error_code ReadProfile(std::size_t* bytesRead = nullptr);

    // Writes the whole image at offset 0 and takes the snapshot. A file that
    // is longer keeps its tail. On an error no snapshot is taken: the image
    // did not reach the disk whole. Does nothing (and succeeds) with no file open.
    [[nodiscard]] std::error_code WriteProfile();

    void CloseProfileFile();

    bool ProfileModified() const;

    // Cancel changes: the buffer returns to the snapshot.
    void RevertToSnapshot() { ProfileBuffer = ProfileSnapshot; }

private:
    ProfileFile file_;
};

}  // namespace tembrel
