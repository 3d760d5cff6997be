/*
 * Holds one open profile file, its editable bytes in ProfileBuffer and the bytes last loaded or
 * saved in ProfileSnapshot; comparing the two tells whether there are unsaved edits. Separately,
 * `seen_` records what the disk held at the last open, read or write, and LookAtDisk compares the
 * file with it to detect changes from outside. `announced_` remembers the change last reported, so
 * that TakeNewDiskChange does not repeat it.
 */
#include "core/profile/ProfileDocument.h"

#include <algorithm>

namespace tembrel {

namespace {

// The file may be read but not written: its permissions, its attributes or
// the file system refuse the writing.
bool RefusesWriting(const std::error_code& error) {
    return error == std::errc::permission_denied || error == std::errc::operation_not_permitted ||
           error == std::errc::read_only_file_system;
}

// Opens an existing profile for reading and writing, or read only when it
// cannot be written.
std::error_code OpenExisting(ProfileFile& file, const std::string& path) {
    const std::error_code error = file.Open(path, ProfileOpenMode::ExistingOnly);
    // Only a refusal to write leads to the second attempt; other errors, such as a missing file,
    // go straight back to the caller.
    return RefusesWriting(error) ? file.Open(path, ProfileOpenMode::ExistingReadOnly) : error;
}

}  // namespace

// With a file already open this succeeds at once and `mode` has no effect. ProfileBuffer is not
// filled from the file.
std::error_code ProfileDocument::OpenProfileFile(ProfileOpenMode mode) {
    if (IsOpen()) return {};
    if (const std::error_code error = file_.Open(ProfilePath, mode)) return error;
    RememberOpenFile();
    return {};
}

std::error_code ProfileDocument::ReplaceProfileFile(const std::string& fileName) {
    // The same file may be reached by another name, so a writable handle is kept and only the path
    // changes.
    if (file_.IsSameFileAs(fileName)) {
        if (file_.IsReadOnly()) return ReopenForWriting(fileName);
        ProfilePath = fileName;
        return {};
    }
    // Opened in a separate object, so a failure leaves the current file open and the path
    // unchanged.
    ProfileFile replacement;
    if (const std::error_code error = replacement.Open(fileName, ProfileOpenMode::OpenOrCreate)) return error;
    file_ = std::move(replacement);
    ProfilePath = fileName;
    RememberOpenFile();
    return {};
}

std::error_code ProfileDocument::ReopenForWriting(const std::string& fileName) {
    // The read lock held here would refuse this editor's own write lock.
    file_.Close();
    ProfileFile writable;
    if (const std::error_code error = writable.Open(fileName, ProfileOpenMode::ExistingOnly)) {
        // Tries to get back to the read-only state. If that fails too, the document ends up
        // closed; in both cases the caller receives the error of the write attempt.
        if (file_.Open(fileName, ProfileOpenMode::ExistingReadOnly)) CloseProfileFile();
        return error;
    }
    file_ = std::move(writable);
    ProfilePath = fileName;
    RememberOpenFile();
    return {};
}

std::error_code ProfileDocument::OpenAndReadProfile(const std::string& path, std::uint64_t* fileLength) {
    // The lock of the open file would refuse a second opening of it.
    if (file_.IsSameFileAs(path)) CloseProfileFile();
    ProfileFile opened;
    if (const std::error_code error = OpenExisting(opened, path)) return error;
    // Zero-filled, so a short file leaves a zero tail: after 100 bytes read, everything from index
    // 100 on is 0, and `count` is 100.
    ProfileImage image{};
    std::size_t count = 0;
    FileStatus status;
    if (const std::error_code error = opened.ReadAtStart(image.data(), image.size(), count)) return error;
    if (const std::error_code error = opened.Status(status)) return error;
    file_ = std::move(opened);
    ProfilePath = path;
    ProfileBuffer = image;
    ProfileSnapshot = image;
    RememberDisk(image, count);
    // The size on disk, which may exceed the image, unlike `count`.
    if (fileLength) *fileLength = status.Size;
    return {};
}

std::error_code ProfileDocument::ReadProfile(std::size_t* bytesRead) {
    if (!IsOpen()) return {};
    ProfileImage image{};
    std::size_t count = 0;
    if (const std::error_code error = file_.ReadAtStart(image.data(), image.size(), count)) return error;
    if (bytesRead) *bytesRead = count;
    ProfileBuffer = image;
    ProfileSnapshot = ProfileBuffer;
    RememberDisk(image, count);
    return {};
}

std::error_code ProfileDocument::WriteProfile() {
    if (!IsOpen()) return {};
    if (const std::error_code error = file_.WriteAtStart(ProfileBuffer.data(), ProfileBuffer.size())) return error;
    // Reached only after a successful write, so a failed one leaves the edits counted as modified.
    ProfileSnapshot = ProfileBuffer;
    RememberDisk(ProfileBuffer, ProfileBuffer.size());
    return {};
}

void ProfileDocument::CloseProfileFile() {
    file_.Close();
    seen_.reset();
    announced_.reset();
}

bool ProfileDocument::ProfileModified() const {
    return !std::equal(ProfileBuffer.begin(), ProfileBuffer.end(), ProfileSnapshot.begin());
}

bool ProfileDocument::DiskContent::operator==(const DiskContent& other) const {
    // Count is compared before the bytes, which keeps the range valid for both sides; bytes beyond
    // it are ignored.
    return Status.IsSameFileAs(other.Status) && Status.Size == other.Status.Size && Count == other.Count &&
           std::equal(Bytes.begin(), Bytes.begin() + Count, other.Bytes.begin());
}

void ProfileDocument::RememberDisk(const ProfileImage& bytes, std::size_t count) {
    // A new baseline makes earlier reports obsolete, so the same kind of change can be announced
    // again.
    announced_.reset();
    DiskContent content;
    // Without the file's identity nothing can be compared; no check is better
    // than one that refuses every save.
    if (file_.Status(content.Status)) {
        seen_.reset();
        return;
    }
    content.Count = count;
    std::copy(bytes.begin(), bytes.begin() + count, content.Bytes.begin());
    seen_ = content;
}

void ProfileDocument::RememberOpenFile() {
    ProfileImage bytes{};
    std::size_t count = 0;
    // Without readable contents there is no baseline, and LookAtDisk then reports no change in
    // place.
    if (file_.ReadAtStart(bytes.data(), bytes.size(), count)) {
        seen_.reset();
        announced_.reset();
        return;
    }
    RememberDisk(bytes, count);
}

std::error_code ProfileDocument::LookAtDisk(DiskContent& content, DiskChange& change) {
    change = DiskChange::None;
    content = DiskContent();
    if (!IsOpen()) return {};
    FileStatus open;
    if (const std::error_code error = file_.Status(open)) return error;
    FileStatus named;
    if (const std::error_code error = PathStatus(ProfilePath, named)) {
        // Only a missing name counts as deletion. Any other error is returned with `change` still
        // None.
        if (error != std::errc::no_such_file_or_directory && error != std::errc::not_a_directory) return error;
        change = DiskChange::Deleted;
        return {};
    }
    // The handle must still be linked and the path must lead to the same file; otherwise the file
    // counts as replaced.
    if (open.Linked && named.IsSameFileAs(open)) {
        content.Status = open;
        if (const std::error_code error = file_.ReadAtStart(content.Bytes.data(), content.Bytes.size(), content.Count))
            return error;
        if (seen_ && !(content == *seen_)) change = DiskChange::ChangedInPlace;
        return {};
    }
    content.Status = named;
    change = DiskChange::Replaced;
    // Read through the path, because the open handle still refers to the old file. The bytes let a
    // second replacement be told from the first.
    return ReadFileStart(ProfilePath, content.Bytes.data(), content.Bytes.size(), content.Count);
}

std::error_code ProfileDocument::CheckDisk(DiskChange& change) {
    DiskContent content;
    return LookAtDisk(content, change);
}

// Reports a change once: for a replaced file the first call gives Replaced and the next None,
// until the contents on disk differ again. A return to None forgets the report.
std::error_code ProfileDocument::TakeNewDiskChange(DiskChange& change) {
    DiskContent content;
    if (const std::error_code error = LookAtDisk(content, change)) return error;
    if (change == DiskChange::None) {
        announced_.reset();
    } else if (announced_ && *announced_ == content) {
        change = DiskChange::None;
    } else {
        announced_ = content;
    }
    return {};
}

// Unlike TakeNewDiskChange, reports the change even if it was announced before, and records it so
// that a following TakeNewDiskChange stays silent.
std::error_code ProfileDocument::AnnounceDiskChange(DiskChange& change) {
    DiskContent content;
    if (const std::error_code error = LookAtDisk(content, change)) return error;
    if (change == DiskChange::None)
        announced_.reset();
    else
        announced_ = content;
    return {};
}

}  // namespace tembrel
