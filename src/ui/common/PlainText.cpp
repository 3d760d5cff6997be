/*
 * Switches a label or a message box to plain text and hands back the same pointer, so the call can
 * wrap its creation.
 */
#include "PlainText.h"

#include <QLabel>
#include <QMessageBox>

namespace tembrel {

QLabel* ShowingPlainText(QLabel* label) {
    label->setTextFormat(Qt::PlainText);
    return label;
}

QMessageBox* ShowingPlainText(QMessageBox* box) {
    box->setTextFormat(Qt::PlainText);
    return box;
}

}  // namespace tembrel
