// A push button with the integer Tag that a handler serving several buttons
// reads to tell them apart.
#pragma once

#include <QPushButton>

namespace tembrel {

class TButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
public:
    using QPushButton::QPushButton;

    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

private:
    int tag_ = 0;
};

}  // namespace tembrel
