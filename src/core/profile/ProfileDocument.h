// The one profile the editor has open: its image as edited, the image as
// last read or written, and the open file. It remembers what the file held
// when last read or written, so that a change by another program is seen
// before it is overwritten.
#pragma once

#include <optional>
#include <string>
#include <system_error>

#include "core/profile/ProfileFile.h"
#include "core/profile/ProfileLayout.h"

namespace tembrel {

// How the file at the profile's path differs from what the editor last read
// or wrote.
enum class DiskChange {
    None,
    ChangedInPlace,  // the open file's bytes or length changed
    Replaced,        // the path names another file now
    Deleted,         // the path names nothing
};

class ProfileDocument {
public:
    ProfileImage ProfileBuffer{};
    ProfileImage ProfileSnapshot{};
    std::string ProfilePath;

    // -1 while no profile is open.
    std::intptr_t ProfileHandle() const { return file_.Handle(); }
    bool IsOpen() const { return file_.IsOpen(); }
    // The open file can be read but not written: WriteProfile fails, and
    // ReplaceProfileFile is the way to a file that takes the image.
    bool IsReadOnly() const { return file_.IsReadOnly(); }

    // Opens the file named by ProfilePath: the editor's mode creates a
    // missing file. Never closes a file that is already open (and succeeds).
    [[nodiscard]] std::error_code OpenProfileFile(ProfileOpenMode mode = ProfileOpenMode::OpenOrCreate);

    // Opens `fileName` as the new profile file before letting go of the one
    // that is open, so that a failure leaves the open profile as it was.
    // Naming the file that is open keeps it, opened for writing now when it
    // was open read only; should another editor take that file in the moment
    // it is let go, no file stays open. On success ProfilePath becomes
    // `fileName` and the file can be written.
    [[nodiscard]] std::error_code ReplaceProfileFile(const std::string& fileName);

    // Opens the existing file `path` and reads its image, before letting go
    // of the profile that is open, so that a file that cannot be opened or
    // read leaves the open profile as it was. The file that is open is read
    // again. A file that may be read but not written opens read only. On
    // success ProfilePath becomes `path` and `fileLength`, when given, gets
    // the file's length.
    [[nodiscard]] std::error_code OpenAndReadProfile(const std::string& path, std::uint64_t* fileLength = nullptr);

    // Reads the image from offset 0. Bytes a short file does not supply are
    // zero; `bytesRead`, when given, gets how many the file supplied. Takes
    // the snapshot. On an error the buffer and snapshot stay untouched. Does
    // nothing (and succeeds) with no file open.
    [[nodiscard]] std::error_code ReadProfile(std::size_t* bytesRead = nullptr);

    // Writes the whole image at offset 0 and takes the snapshot. Writes
    // whatever the disk holds: CheckDisk first tells whether that would
    // overwrite another program's change. A file that
    // is longer keeps its tail. On an error no snapshot is taken: the image
    // did not reach the disk whole. Does nothing (and succeeds) with no file open.
    [[nodiscard]] std::error_code WriteProfile();

    void CloseProfileFile();

    // Compares the file at ProfilePath with what was last read or written.
    [[nodiscard]] std::error_code CheckDisk(DiskChange& change);
    // The same, but a change already reported by an earlier call is None, so
    // that each change is announced once.
    [[nodiscard]] std::error_code TakeNewDiskChange(DiskChange& change);
    // CheckDisk for a question asked before a write: the change it reports
    // counts as announced, so that TakeNewDiskChange is None until the file
    // changes again.
    [[nodiscard]] std::error_code AnnounceDiskChange(DiskChange& change);

    // Whether `path` names the open file.
    bool IsOpenFile(const std::string& path) const { return file_.IsSameFileAs(path); }

    bool ProfileModified() const;

    // Cancel changes: the buffer returns to the snapshot.
    void RevertToSnapshot() { ProfileBuffer = ProfileSnapshot; }

private:
    // What a file held: which file, its length and its leading bytes.
    struct DiskContent {
        FileStatus Status;
        std::size_t Count = 0;
        ProfileImage Bytes{};
        bool operator==(const DiskContent& other) const;
    };
    // The open file, read only so far, opened again for writing.
    [[nodiscard]] std::error_code ReopenForWriting(const std::string& fileName);
    [[nodiscard]] std::error_code LookAtDisk(DiskContent& content, DiskChange& change);
    // Remembers the open file as holding the first `count` bytes of `bytes`.
    void RememberDisk(const ProfileImage& bytes, std::size_t count);
    // Remembers the open file as it is now.
    void RememberOpenFile();

    ProfileFile file_;
    std::optional<DiskContent> seen_;       // as last read or written
    std::optional<DiskContent> announced_;  // the change last reported by TakeNewDiskChange
};

}  // namespace tembrel
