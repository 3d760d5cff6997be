// A block of bytes on the heap that is not cleared when made and gives back
// what it does not need: the buffer a preset file is read into and its
// presets are then kept in.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace tembrel {

class ByteBuffer {
public:
    ByteBuffer() = default;
    explicit ByteBuffer(std::size_t size) { Resize(size); }
    ByteBuffer(const char* bytes, std::size_t size) : ByteBuffer(size) {
        if (size > 0) std::memcpy(data_, bytes, size);
    }
    ByteBuffer(ByteBuffer&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}
    ByteBuffer& operator=(ByteBuffer&& other) noexcept {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        return *this;
    }
    ByteBuffer(const ByteBuffer& other) : ByteBuffer(other.data_, other.size_) {}
    ByteBuffer& operator=(const ByteBuffer& other) { return *this = ByteBuffer(other); }
    ~ByteBuffer() { std::free(data_); }

    char* data() { return data_; }
    const char* data() const { return data_; }
    std::size_t size() const { return size_; }

    // Keeps the first min(size, size()) bytes; the others are not cleared.
    // Throws std::bad_alloc.
    void Resize(std::size_t size);

private:
    char* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace tembrel
