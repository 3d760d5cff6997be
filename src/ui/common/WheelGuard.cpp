/*
 * Puts one shared event filter on the combo boxes and sliders that exist under `root` when the
 * function runs; controls added later stay unguarded. The filter is a child of `root` and goes
 * with it.
 */
#include "ui/common/WheelGuard.h"

#include <QAbstractSlider>
#include <QComboBox>
#include <QEvent>
#include <QWidget>

namespace tembrel {

namespace {

class WheelGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Wheel) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->hasFocus()) return false;
        // Ignored as well as filtered: Qt then offers the wheel to the parent widget, so a scroll
        // area around the control still scrolls.
        event->ignore();
        return true;
    }
};

}  // namespace

void IgnoreWheelUnlessFocused(QWidget* root) {
    auto* guard = new WheelGuard(root);
    auto guardOne = [guard](QWidget* control) {
        // The wheel neither gives the focus nor turns the control without it.
        if (control->focusPolicy() == Qt::WheelFocus) control->setFocusPolicy(Qt::StrongFocus);
        control->installEventFilter(guard);
    };
    for (QComboBox* list : root->findChildren<QComboBox*>()) guardOne(list);
    for (QAbstractSlider* slider : root->findChildren<QAbstractSlider*>()) guardOne(slider);
}

}  // namespace tembrel
