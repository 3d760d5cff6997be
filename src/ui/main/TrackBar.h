// The slider of the parameter pages.
#pragma once

#include <QSlider>

namespace tembrel {

// A horizontal slider whose Change follows the rule of a track bar: every
// user action on it (a drag, a click, a key, the release of the thumb)
// reports, even one that leaves the position as it was; the program setting
// a new position reports; the program setting the position it has does not.
class TTrackBar : public QSlider {
    Q_OBJECT
public:
    explicit TTrackBar(QWidget* parent = nullptr);

signals:
    void Change();
};

}  // namespace tembrel
