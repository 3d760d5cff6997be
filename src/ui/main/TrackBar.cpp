#include "ui/main/TrackBar.h"

namespace tembrel {

TTrackBar::TTrackBar(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    setTickPosition(QSlider::TicksBelow);
    setTickInterval(1);
    setPageStep(1);
    // A value that changes reports through valueChanged, whoever changed it.
    connect(this, &QSlider::valueChanged, this, &TTrackBar::Change);
    // A user action that moves the slider is followed by valueChanged; one
    // that does not move it (a key at either end) reports here.
    connect(this, &QSlider::actionTriggered, this, [this] {
        if (sliderPosition() == value()) emit Change();
    });
    // Letting go of the thumb reports even when it did not move.
    connect(this, &QSlider::sliderReleased, this, &TTrackBar::Change);
}

}  // namespace tembrel
