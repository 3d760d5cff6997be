// The edits of one use of the hex dialog, for undo and redo. Each step
// overwrites bytes at an offset and keeps the bytes it replaced, and the
// cell the user was on, so that undo and redo can go back there.
#pragma once

#include <QByteArray>
#include <vector>

namespace tembrel {

struct HexEditStep {
    int Offset = 0;
    QByteArray Before;
    QByteArray After;
    int Col = 2;
    int Row = 1;
};

class HexEditHistory {
public:
    void Clear();
    // A new step; the steps undone before it can no longer be redone.
    void Record(HexEditStep step);
    // The step to take back or to make again, or null when there is none.
    const HexEditStep* Undo();
    const HexEditStep* Redo();

private:
    std::vector<HexEditStep> steps_;
    std::size_t done_ = 0;  // steps_[0, done_) are in effect
};

}  // namespace tembrel
