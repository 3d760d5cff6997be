/*
 * Stacks two auto-repeating arrow buttons in one widget and turns their input into signals for the
 * owner. Clicks are forwarded straight from each half to UpClick or DownClick. Presses and mouse
 * moves are seen by an event filter before the half handles them, so Pressed comes ahead of the
 * click it leads to.
 */
#include "controls/HexSpinButton.h"

#include <QAbstractButton>
#include <QEvent>
#include <QPainter>
#include <QPolygon>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace tembrel {

namespace {

// One half of the pair: a bevelled button with a small triangle that
// repeats its click while held down.
class ArrowButton : public QAbstractButton {
public:
    ArrowButton(Qt::ArrowType arrow, QWidget* parent) : QAbstractButton(parent), arrow_(arrow) {
        setFocusPolicy(Qt::NoFocus);
        // Without tracking, moves would arrive only while a mouse button is held.
        setMouseTracking(true);
        setAutoRepeat(true);
        setAutoRepeatDelay(THexSpinButton::RepeatDelayMs);
        setAutoRepeatInterval(THexSpinButton::RepeatIntervalMs);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionButton option;
        option.initFrom(this);
        option.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
        painter.drawPrimitive(QStyle::PE_PanelButtonCommand, option);

        // A triangle five pixels wide and three high, nudged when pressed.
        const int shift = isDown() ? 1 : 0;
        // An even width has no middle pixel, so the left of the two is taken: widths 15 and 16
        // both give 7.
        const int cx = width() / 2 + shift - (width() % 2 == 0 ? 1 : 0);
        const int cy = (height() - 3) / 2 + shift;
        QPolygon triangle;
        if (arrow_ == Qt::UpArrow)
            triangle << QPoint(cx - 2, cy + 2) << QPoint(cx + 2, cy + 2) << QPoint(cx, cy);
        else
            triangle << QPoint(cx - 2, cy) << QPoint(cx + 2, cy) << QPoint(cx, cy + 2);
        // The Active group is used even in an inactive window, so only disabling changes the
        // arrow's colour.
        const QColor colour = palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
        painter.setPen(colour);
        painter.setBrush(colour);
        painter.drawPolygon(triangle);
    }

private:
    Qt::ArrowType arrow_;
};

}  // namespace

THexSpinButton::THexSpinButton(QWidget* parent)
    : QWidget(parent), up_(new ArrowButton(Qt::UpArrow, this)), down_(new ArrowButton(Qt::DownArrow, this)) {
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    connect(up_, &QAbstractButton::clicked, this, &THexSpinButton::UpClick);
    connect(down_, &QAbstractButton::clicked, this, &THexSpinButton::DownClick);
    for (QAbstractButton* half : {up_, down_}) half->installEventFilter(this);
    installEventFilter(this);
}

bool THexSpinButton::eventFilter(QObject* watched, QEvent* event) {
    // The second press of a quick pair arrives as a double click, not as a press.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
        emit Pressed();
    else if (event->type() == QEvent::MouseMove)
        emit MouseMoved();
    // The base returns false, so the watched widget still gets the event.
    return QWidget::eventFilter(watched, event);
}

void THexSpinButton::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The upper half takes the odd pixel: height 17 splits into 9 and 8.
    const int upper = (height() + 1) / 2;
    up_->setGeometry(0, 0, width(), upper);
    down_->setGeometry(0, upper, width(), height() - upper);
}

}  // namespace tembrel
