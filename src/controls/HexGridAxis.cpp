/*
 * Turns the cell sizes of one grid direction into pixel positions and back. Lookups walk the cells
 * with ForEachVisible, which visits the fixed cells and then jumps to first_. The axis does not
 * store the visible extent, so after a change of count or size the caller has to pass it to
 * SetFirst again to bring first_ back within MaxFirst.
 */
#include "HexGridAxis.h"

#include <algorithm>

namespace tembrel {

HexGridAxis::HexGridAxis(int count, int fixed, int defaultSize)
    : fixed_(fixed), defaultSize_(defaultSize), first_(fixed), sizes_(std::max(count, 0), -1) {}

void HexGridAxis::SetCount(int count) {
    sizes_.resize(std::max(count, 0), -1);
    // Without an extent, first_ can only be kept below the count; it never drops under fixed_,
    // even when no scrollable cell is left.
    first_ = std::max(std::min(first_, std::max(Count() - 1, fixed_)), fixed_);
}

void HexGridAxis::SetDefaultSize(int size) {
    defaultSize_ = std::max(size, 0);
    std::fill(sizes_.begin(), sizes_.end(), -1);
}

int HexGridAxis::Size(int index) const {
    if (index < 0 || index >= Count()) return 0;
    return sizes_[index] < 0 ? defaultSize_ : sizes_[index];
}

void HexGridAxis::SetSize(int index, int size) {
    if (index >= 0 && index < Count()) sizes_[index] = std::max(size, 0);
}

int HexGridAxis::FixedExtent() const {
    int extent = 0;
    for (int i = 0; i < std::min(fixed_, Count()); ++i) extent += Extent(i);
    return extent;
}

// Counts back from the last cell while whole cells fit beside the fixed ones; the last cell's
// trailing line may be cut off. With 10 cells of 10 pixels, 1-pixel lines, one fixed cell and an
// extent of 50, the room is 39 and the result is 7.
int HexGridAxis::MaxFirst(int extent) const {
    const int room = extent - FixedExtent();
    int first = Count();
    int used = 0;
    while (first > fixed_ && used + Size(first - 1) <= room) {
        used += Extent(first - 1);
        --first;
    }
    // When not even the last cell fits whole, it still has to be reachable.
    return std::max(std::min(first, Count() - 1), fixed_);
}

void HexGridAxis::SetFirst(int first, int extent) {
    first_ = std::max(std::min(first, MaxFirst(extent)), fixed_);
}

void HexGridAxis::ScrollIntoView(int index, int extent) {
    if (index < fixed_ || index >= Count()) return;
    if (index < first_) {
        first_ = index;
        return;
    }
    const int room = extent - FixedExtent();
    int used = 0;
    for (int i = first_; i <= index; ++i) used += Extent(i);
    // The line after the target cell need not be visible.
    used -= lineWidth_;
    // Stopping at index puts a cell larger than the room first instead of scrolling past it.
    while (used > room && first_ < index) {
        used -= Extent(first_);
        ++first_;
    }
}

int HexGridAxis::Start(int index, int extent) const {
    int found = -1;
    ForEachVisible(extent, [&](int i, int position) {
        if (i == index) found = position;
    });
    return found;
}

int HexGridAxis::IndexAt(int position, int extent) const {
    if (position < 0 || position >= extent) return -1;
    int found = -1;
    ForEachVisible(extent, [&](int i, int start) {
        if (position >= start && position < start + Extent(i)) found = i;
    });
    return found;
}

int HexGridAxis::FullyVisibleCount(int extent) const {
    int count = 0;
    ForEachVisible(extent, [&](int i, int start) {
        if (i >= fixed_ && start + Size(i) <= extent) ++count;
    });
    return count;
}

}  // namespace tembrel
