// One axis of a grid (its columns or its rows): cell sizes, the fixed cells
// at the start that never scroll, the first scrollable cell shown, and the
// arithmetic that turns them into pixel positions. Extents are in pixels of
// the visible area along this axis.
#pragma once

#include <vector>

namespace tembrel {

class HexGridAxis {
public:
    HexGridAxis(int count, int fixed, int defaultSize);

    int Count() const { return static_cast<int>(sizes_.size()); }
    void SetCount(int count);  // new cells take the default size
    int Fixed() const { return fixed_; }
    int DefaultSize() const { return defaultSize_; }
    void SetDefaultSize(int size);  // every cell goes back to the default size
    int Size(int index) const;
    void SetSize(int index, int size);
    // The gap after every cell (a grid line), 0 or more pixels.
    int LineWidth() const { return lineWidth_; }
    void SetLineWidth(int width) { lineWidth_ = width; }

    // The first scrollable cell shown (the top row or the left column).
    int First() const { return first_; }
    void SetFirst(int first, int extent);  // clamped to the cells that can be first
    int MaxFirst(int extent) const;
    // Scrolls the least needed to show the cell whole (if it fits at all).
    void ScrollIntoView(int index, int extent);

    // Pixel position of the cell's start; -1 for a cell scrolled out of view
    // or past the visible extent.
    int Start(int index, int extent) const;
    // The cell at a pixel position (a cell's trailing line belongs to it); -1 for none.
    int IndexAt(int position, int extent) const;
    // Scrollable cells shown whole from First() on.
    int FullyVisibleCount(int extent) const;
    // Cells drawn, fixed ones first, each with its start.
    template <typename Visit>
    void ForEachVisible(int extent, Visit visit) const {
        int position = 0;
        for (int i = 0; i < Count() && position < extent; ++i) {
            if (i == fixed_ && first_ > i) i = first_;
            if (i >= Count()) break;
            visit(i, position);
            position += Extent(i);
        }
    }

private:
    int Extent(int index) const { return Size(index) + lineWidth_; }
    int FixedExtent() const;

    int fixed_;
    int defaultSize_;
    int lineWidth_ = 0;
    int first_;
    std::vector<int> sizes_;  // -1: the default size
};

}  // namespace tembrel
