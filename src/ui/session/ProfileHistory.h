// The undo history of the open profile: every change of its image is one
// step that holds the image before and after it. The window reports that
// something changed; the history compares the whole image with the last one
// it knows, so a change that ends where it began makes no step, and the
// steps of undo and redo themselves make none.
#pragma once

#include <QObject>
#include <functional>

#include "core/profile/ProfileLayout.h"

class QUndoStack;

namespace tembrel {

class TProfileHistory : public QObject {
    Q_OBJECT
public:
    // `gather` gives the image as the controls show it now; `show` puts an
    // image into the profile and its controls.
    TProfileHistory(std::function<ProfileImage()> gather, std::function<void(const ProfileImage&)> show,
                    QObject* parent);

    QUndoStack* Stack() const { return stack_; }

    // Forgets every step: a profile was opened or closed.
    void Reset(const ProfileImage& image);
    // Makes a step when the image differs from the last one known.
    void Record();
    // While a step is undone or redone, the changes it makes are not recorded.
    bool Applying() const { return applying_; }

private:
    class Step;
    void Apply(const ProfileImage& image);

    std::function<ProfileImage()> gather_;
    std::function<void(const ProfileImage&)> show_;
    QUndoStack* stack_;
    ProfileImage last_{};
    bool applying_ = false;
};

}  // namespace tembrel
