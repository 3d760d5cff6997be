// Places controls that were laid out for one size of their window in a
// larger one: each keeps its place and size and, as its anchors say, takes
// the extra width or height or moves with the right or bottom edge.
#pragma once

#include <QRect>
#include <QSize>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace tembrel {

enum Anchor : unsigned { Fixed = 0, GrowsWide = 1, GrowsTall = 2, MovesRight = 4, MovesDown = 8 };

class AnchoredPlacement {
public:
    explicit AnchoredPlacement(QSize designed) : designed_(designed) {}

    // Takes the control's present geometry as its place at the designed size.
    void Add(QWidget* control, unsigned anchors) { controls_.push_back({control, control->geometry(), anchors}); }

    // A size below the designed one places the controls as designed.
    void Place(QSize size) const {
        const int wider = std::max(0, size.width() - designed_.width());
        const int taller = std::max(0, size.height() - designed_.height());
        for (const Control& control : controls_) {
            QRect at = control.Designed;
            if (control.Anchors & GrowsWide) at.setWidth(at.width() + wider);
            if (control.Anchors & GrowsTall) at.setHeight(at.height() + taller);
            if (control.Anchors & MovesRight) at.translate(wider, 0);
            if (control.Anchors & MovesDown) at.translate(0, taller);
            control.Widget->setGeometry(at);
        }
    }

private:
    struct Control {
        QWidget* Widget;
        QRect Designed;
        unsigned Anchors;
    };
    QSize designed_;
    std::vector<Control> controls_;
};

}  // namespace tembrel
