/*
 * Keeps edits that are already made as steps on a QUndoStack. Record pushes a step; the stack
 * calls its redo, which does nothing that first time, and then offers it to the step before
 * through mergeWith. Later undo and redo pass a stored image and its changed range to show_.
 */
#include "ui/session/ProfileHistory.h"

#include <QUndoStack>
#include <algorithm>
#include <utility>

namespace tembrel {

namespace {

// The smallest range over both, with any gap between them included: offset 4 size 2 and offset 10
// size 1 give offset 4 size 7.
ImageRange Union(ImageRange a, ImageRange b) {
    const std::size_t offset = std::min(a.Offset, b.Offset);
    return {offset, std::max(a.End(), b.End()) - offset};
}

}  // namespace

class TProfileHistory::Step : public QUndoCommand {
public:
    Step(TProfileHistory& history, const ProfileImage& before, const ProfileImage& after, ImageRange changed,
         bool joinsLast)
        : history_(history), before_(before), after_(after), changed_(changed), joinsLast_(joinsLast) {}

    void undo() override { history_.show_(before_, changed_); }
    void redo() override {
        // Pushing a step redoes it; the change it holds is already made.
        if (std::exchange(first_, false)) return;
        history_.show_(after_, changed_);
    }
    // Every step may take the next one in; whether it does is the next one's to say.
    int id() const override { return 1; }
    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = static_cast<const Step*>(other);
        if (!next->joinsLast_) return false;
        after_ = next->after_;
        changed_ = Union(changed_, next->changed_);
        // before_ still dates from the run's first edit, so equal images mean the run cancelled
        // itself out. QUndoStack drops an obsolete step after the merge.
        setObsolete(before_ == after_);
        return true;
    }

private:
    TProfileHistory& history_;
    const ProfileImage before_;
    ProfileImage after_;
    ImageRange changed_;
    const bool joinsLast_;
    bool first_ = true;
};

TProfileHistory::TProfileHistory(std::function<void(const ProfileImage&, ImageRange)> show, QObject* parent)
    : QObject(parent), show_(std::move(show)), stack_(new QUndoStack(this)) {}

void TProfileHistory::Reset() { stack_->clear(); }

void TProfileHistory::Record(const ProfileImage& before, const ProfileImage& after, ImageRange changed,
                             bool joinsLast) {
    // The stack takes ownership, and may delete the step at once if it was merged.
    stack_->push(new Step(*this, before, after, changed, joinsLast));
}

}  // namespace tembrel
