#include "core/files/ByteBuffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace tembrel {

namespace {

constexpr std::size_t HugePage = std::size_t(2) << 20;

std::size_t PageSize() {
    static const std::size_t size = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    return size;
}

std::size_t RoundUp(std::size_t size, std::size_t unit) { return (size + unit - 1) / unit * unit; }

// A mapping of at least `size` bytes, and of one huge page at least, that
// starts on a huge page, asked to be kept in huge pages; its length in
// `mapped`. Null when there is none.
char* MapHugeBlock(std::size_t size, std::size_t& mapped) {
    mapped = std::max(RoundUp(size, PageSize()), HugePage);
    const std::size_t reserved = mapped + HugePage;
    void* raw = ::mmap(nullptr, reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    char* const start = static_cast<char*>(raw);
    char* const aligned = reinterpret_cast<char*>(RoundUp(reinterpret_cast<std::uintptr_t>(start), HugePage));
    if (aligned > start) ::munmap(start, static_cast<std::size_t>(aligned - start));
    char* const end = start + reserved;
    if (aligned + mapped < end) ::munmap(aligned + mapped, static_cast<std::size_t>(end - aligned - mapped));
    ::madvise(aligned, mapped, MADV_HUGEPAGE);  // a hint: without huge pages the block works all the same
    return aligned;
}

}  // namespace

ByteBuffer::~ByteBuffer() {
    if (mapped_ > 0)
        ::munmap(data_, mapped_);
    else
        std::free(data_);
}

ByteBuffer ByteBuffer::InHugePages(std::size_t size) {
    ByteBuffer buffer;
    // From half a huge page on, one huge page costs less than its small ones.
    if (size >= HugePage / 2) {
        std::size_t mapped = 0;
        if (char* block = MapHugeBlock(size, mapped)) {
            buffer.data_ = block;
            buffer.size_ = size;
            buffer.mapped_ = mapped;
            return buffer;
        }
    }
    buffer.Resize(size);
    return buffer;
}

void ByteBuffer::Resize(std::size_t size) {
    if (mapped_ > 0) {
        const std::size_t wanted = RoundUp(size > 0 ? size : 1, PageSize());
        if (wanted < mapped_) {
            ::munmap(data_ + wanted, mapped_ - wanted);
        } else if (wanted > mapped_) {
            void* moved = ::mremap(data_, mapped_, wanted, MREMAP_MAYMOVE);
            if (moved == MAP_FAILED) throw std::bad_alloc();
            data_ = static_cast<char*>(moved);
        }
        mapped_ = wanted;
        size_ = size;
        return;
    }
    void* moved = std::realloc(data_, size > 0 ? size : 1);
    if (!moved) throw std::bad_alloc();
    data_ = static_cast<char*>(moved);
    size_ = size;
}

}  // namespace tembrel
