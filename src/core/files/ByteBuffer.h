// A block of bytes on the heap that is not cleared when made and gives back
// what it does not need: the buffer a preset file is read into and its
// presets are then kept in.
#pragma once

#include <cstddef>
#include <cstring>
#include <utility>

namespace tembrel {

class ByteBuffer {
public:
    ByteBuffer() = default;
    explicit ByteBuffer(std::size_t size) { Resize(size); }
    // A block to be filled and kept: when large, it is mapped in huge pages
    // where the system offers them, so that filling it costs a few page
    // faults instead of one for every 4 KiB (a quarter of the time tembrel-cli
    // takes over the largest library goes to those faults without it). Small
    // blocks come from malloc, whose freed memory is used again.
    static ByteBuffer InHugePages(std::size_t size);
    ByteBuffer(const char* bytes, std::size_t size) : ByteBuffer(size) {
        if (size > 0) std::memcpy(data_, bytes, size);
    }
    ByteBuffer(ByteBuffer&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)),
          size_(std::exchange(other.size_, 0)),
          mapped_(std::exchange(other.mapped_, 0)) {}
    ByteBuffer& operator=(ByteBuffer&& other) noexcept {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        std::swap(mapped_, other.mapped_);
        return *this;
    }
    ByteBuffer(const ByteBuffer& other) : ByteBuffer(other.data_, other.size_) {}
    ByteBuffer& operator=(const ByteBuffer& other) { return *this = ByteBuffer(other); }
    ~ByteBuffer();

    char* data() { return data_; }
    const char* data() const { return data_; }
    std::size_t size() const { return size_; }

    // Keeps the first min(size, size()) bytes; the others are not cleared.
    // Shrinking a large block moves nothing and gives its tail back.
    // Throws std::bad_alloc.
    void Resize(std::size_t size);

private:
    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t mapped_ = 0;  // the length of a mapped block; 0 for one from malloc
};

}  // namespace tembrel
