// The undo history of the open profile: every edit is one step that holds
// the image before and after it and the bytes it changed. Edits of one run
// (a field typed into, a slider dragged) join the step the run began with.
#pragma once

#include <QObject>
#include <functional>

#include "core/profile/ProfileLayout.h"

class QUndoStack;

namespace tembrel {

class TProfileHistory : public QObject {
    Q_OBJECT
public:
    // `show` puts an image back into the profile when a step is undone or
    // redone; `changed` covers the bytes that differ.
    TProfileHistory(std::function<void(const ProfileImage& image, ImageRange changed)> show, QObject* parent);

    QUndoStack* Stack() const { return stack_; }

    // Forgets every step: a profile was opened or closed.
    void Reset();
    // The edit from `before` to `after` has been made. `joinsLast`: it goes
    // on with the run of the last step, which then holds both; a run that
    // ends where it began is no step at all.
    void Record(const ProfileImage& before, const ProfileImage& after, ImageRange changed, bool joinsLast);

private:
    class Step;

    std::function<void(const ProfileImage&, ImageRange)> show_;
    QUndoStack* stack_;
};

}  // namespace tembrel
