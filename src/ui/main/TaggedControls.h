// Standard controls of the main window with the integer Tag that its
// handlers use to tell controls apart or as a re-entrancy guard, read and
// written like the Tag of THexSpinEdit. (moc takes no class templates, so
// each control spells its Tag out.)
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSlider>

namespace tembrel {

// A horizontal slider whose Change follows the rule of a track bar: every
// user action on it (a drag, a click, a key, the release of the thumb)
// reports, even one that leaves the position as it was; the program setting
// a new position reports; the program setting the position it has does not.
class TTrackBar : public QSlider {
    Q_OBJECT
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
public:
    explicit TTrackBar(QWidget* parent = nullptr);

    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

signals:
    void Change();

private:
    int tag_ = 0;
};

class TCheckBox : public QCheckBox {
    Q_OBJECT
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
public:
    using QCheckBox::QCheckBox;

    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

private:
    int tag_ = 0;
};

class TComboBox : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
public:
    using QComboBox::QComboBox;

    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

private:
    int tag_ = 0;
};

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
