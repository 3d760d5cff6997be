#include "core/files/BoundedInput.h"

#include <algorithm>
#include <cerrno>
#include <memory>

#include "core/files/FileErrors.h"
#include "core/files/InputSource.h"

namespace tembrel {

namespace {

// Reads to the end of the input, at most InputByteLimit bytes in all.
std::error_code ReadToEnd(InputSource& source, std::string& bytes) {
    char buffer[65536];
    for (;;) {
        std::size_t count = 0;
        if (const std::error_code error = source.Read(buffer, sizeof buffer, count)) return error;
        if (count == 0) return {};
        if (bytes.size() + count > InputByteLimit) return make_error_code(FileError::TooLongInput);
        bytes.append(buffer, count);
    }
}

// Reads up to `size` bytes; fewer only at the end of the input.
std::error_code ReadUpTo(InputSource& source, std::size_t size, std::string& bytes) {
    bytes.resize(size);
    std::size_t filled = 0;
    while (filled < size) {
        std::size_t count = 0;
        if (const std::error_code error = source.Read(bytes.data() + filled, size - filled, count)) return error;
        if (count == 0) break;
        filled += count;
    }
    bytes.resize(filled);
    return {};
}

// Reads from the source: of a regular file at most `keep` bytes (all of it
// for `whole`, which fails past the limit), any other input whole.
std::error_code ReadFrom(InputSource& source, bool whole, std::size_t keep, InputStart& input,
                         InputKinds kinds = InputKinds::Any) {
    input = InputStart();
    const InputSource::Kind kind = source.GetKind();
    if (kind == InputSource::Kind::Folder) return {EISDIR, std::generic_category()};
    if (kinds == InputKinds::RegularFileOnly && kind != InputSource::Kind::RegularFile)
        return make_error_code(FileError::NotARegularFile);
    if (kind == InputSource::Kind::RegularFile) {
        input.Length = source.LengthLeft();
        if (whole) {
            if (input.Length > InputByteLimit) return make_error_code(FileError::TooLongInput);
            // A file that grows meanwhile is read on as a stream.
            if (const std::error_code error = ReadUpTo(source, static_cast<std::size_t>(input.Length), input.Bytes))
                return error;
            if (const std::error_code error = ReadToEnd(source, input.Bytes)) return error;
        } else if (const std::error_code error = ReadUpTo(source, keep, input.Bytes)) {
            return error;
        }
        input.Length = std::max<std::uint64_t>(input.Length, input.Bytes.size());
        return {};
    }
    if (const std::error_code error = ReadToEnd(source, input.Bytes)) return error;
    input.Length = input.Bytes.size();
    if (!whole && input.Bytes.size() > keep) input.Bytes.resize(keep);
    return {};
}

std::error_code ReadPath(const std::string& path, bool whole, std::size_t keep, InputStart& input,
                         InputKinds kinds = InputKinds::Any) {
    input = InputStart();
    std::unique_ptr<InputSource> source;
    if (const std::error_code error = OpenInput(path, source)) return error;
    return ReadFrom(*source, whole, keep, input, kinds);
}

std::error_code ReadDescriptor(int fd, bool whole, std::size_t keep, InputStart& input) {
    input = InputStart();
    std::unique_ptr<InputSource> source;
    if (const std::error_code error = InputOfDescriptor(fd, source)) return error;
    return ReadFrom(*source, whole, keep, input);
}

}  // namespace

std::string InputLimitText() { return std::to_string(InputByteLimit >> 20) + " МиБ"; }

std::error_code ReadWholeInput(const std::string& path, std::string& bytes, InputKinds kinds) {
    InputStart input;
    const std::error_code error = ReadPath(path, true, 0, input, kinds);
    bytes = std::move(input.Bytes);
    return error;
}

std::error_code ReadWholeInput(int fd, std::string& bytes) {
    InputStart input;
    const std::error_code error = ReadDescriptor(fd, true, 0, input);
    bytes = std::move(input.Bytes);
    return error;
}

std::error_code ReadInputStart(const std::string& path, std::size_t size, InputStart& start) {
    return ReadPath(path, false, size, start);
}

std::error_code ReadInputStart(int fd, std::size_t size, InputStart& start) {
    return ReadDescriptor(fd, false, size, start);
}

}  // namespace tembrel
