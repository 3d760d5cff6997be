#include "LabelWidth.h"

#include <QLabel>

namespace tembrel {

int OneLineLabelWidth(const QLabel* label) {
    // QLabel gives an empty text the room of a character, and measures nothing.
    if (label->text().isEmpty()) return label->sizeHint().width();
    // The measure QLabel makes, with its alignment less the centring.
    const int flags = label->alignment() & ~(Qt::AlignHCenter | Qt::AlignVCenter);
    const QMargins margins = label->contentsMargins();
    return label->fontMetrics().boundingRect(QRect(), flags, label->text()).width() + 2 * label->margin() +
           margins.left() + margins.right();
}

}  // namespace tembrel
