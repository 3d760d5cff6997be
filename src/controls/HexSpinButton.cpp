#include "controls/HexSpinButton.h"

#include <QToolButton>

namespace tembrel {

THexSpinButton::THexSpinButton(QWidget* parent)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {}

void THexSpinButton::resizeEvent(QResizeEvent* event) { QWidget::resizeEvent(event); }

}  // namespace tembrel
