// The up/down button pair of THexSpinEdit: two halves stacked in one narrow
// column that repeat their click while held down (after 400 ms, then every
// 100 ms). It never takes the keyboard focus itself.
#pragma once

#include <QWidget>

class QAbstractButton;

namespace tembrel {

class THexSpinButton : public QWidget {
    Q_OBJECT
public:
    static constexpr int RepeatDelayMs = 400;
    static constexpr int RepeatIntervalMs = 100;

    explicit THexSpinButton(QWidget* parent = nullptr);

    QAbstractButton* UpButton() const { return up_; }
    QAbstractButton* DownButton() const { return down_; }

signals:
    void UpClick();
    void DownClick();
    // A half has been pressed with the mouse (before any click).
    void Pressed();
    // The mouse moved over the pair.
    void MouseMoved();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QAbstractButton* up_ = nullptr;
    QAbstractButton* down_ = nullptr;
};

}  // namespace tembrel
