/*
 * Resizes the heap block with realloc, leaving buffer and size untouched when memory runs out.
 */
#include "core/files/ByteBuffer.h"

#include <new>

namespace tembrel {

void ByteBuffer::Resize(std::size_t size) {
    // Asking for one byte at least keeps a null result meaning failure alone.
    void* moved = std::realloc(data_, size > 0 ? size : 1);
    if (!moved) throw std::bad_alloc();
    data_ = static_cast<char*>(moved);
    size_ = size;
}

}  // namespace tembrel
