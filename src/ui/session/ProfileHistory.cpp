#include "ui/session/ProfileHistory.h"

#include <QUndoStack>

namespace tembrel {

class TProfileHistory::Step : public QUndoCommand {
public:
    Step(TProfileHistory& history, const ProfileImage& before, const ProfileImage& after)
        : history_(history), before_(before), after_(after) {}

    void undo() override { history_.Apply(before_); }
    void redo() override {
        // Pushing a step redoes it; the change it holds is already made.
        if (std::exchange(first_, false)) return;
        history_.Apply(after_);
    }

private:
    TProfileHistory& history_;
    const ProfileImage before_;
    const ProfileImage after_;
    bool first_ = true;
};

TProfileHistory::TProfileHistory(std::function<ProfileImage()> gather, std::function<void(const ProfileImage&)> show,
                                 QObject* parent)
    : QObject(parent), gather_(std::move(gather)), show_(std::move(show)), stack_(new QUndoStack(this)) {}

void TProfileHistory::Reset(const ProfileImage& image) {
    stack_->clear();
    last_ = image;
}

void TProfileHistory::Record() {
    if (applying_) return;
    const ProfileImage now = gather_();
    if (now == last_) return;
    stack_->push(new Step(*this, last_, now));
    last_ = now;
}

void TProfileHistory::Apply(const ProfileImage& image) {
    applying_ = true;
    show_(image);
    last_ = image;
    applying_ = false;
}

}  // namespace tembrel
