/*
 * Keeps all steps in one vector split by a counter: undo and redo move only the counter, and a new
 * step cuts off what lies past it.
 */
#include "HexEditHistory.h"

#include <utility>

namespace tembrel {

void HexEditHistory::Clear() {
    steps_.clear();
    done_ = 0;
}

void HexEditHistory::Record(HexEditStep step) {
    steps_.resize(done_);
    steps_.push_back(std::move(step));
    done_ = steps_.size();
}

const HexEditStep* HexEditHistory::Undo() { return done_ > 0 ? &steps_[--done_] : nullptr; }

const HexEditStep* HexEditHistory::Redo() { return done_ < steps_.size() ? &steps_[done_++] : nullptr; }

}  // namespace tembrel
