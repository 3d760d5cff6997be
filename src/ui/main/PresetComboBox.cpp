#include "ui/main/PresetComboBox.h"

#include <QAbstractItemView>
#include <QScreen>
#include <algorithm>

#include "ui/presets/PresetListModel.h"

namespace tembrel {

TPresetComboBox::TPresetComboBox(TPresetListModel* model, QWidget* parent) : QComboBox(parent) {
    model->setParent(this);
    setModel(model);
    connect(this, &QComboBox::currentIndexChanged, this,
            [this](int item) { setToolTip(item > 0 ? itemData(item, Qt::ToolTipRole).toString() : QString()); });
}

void TPresetComboBox::showPopup() {
    view()->setMinimumWidth(WidestItemWidth());
    QComboBox::showPopup();
}

int TPresetComboBox::WidestItemWidth() const {
    const QFontMetrics metrics(view()->font());
    int widest = 0;
    for (int item = 0; item < count(); ++item) widest = std::max(widest, metrics.horizontalAdvance(itemText(item)));
    // The items' margins, the list's frame and, when it scrolls, its scroll bar.
    widest += 8 + 2 * view()->frameWidth();
    if (count() > maxVisibleItems()) widest += view()->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view());
    const QScreen* screen = this->screen();
    if (!screen) return widest;
    // The frame of the open list around it stays on the screen too.
    int room = screen->availableGeometry().width();
    if (const auto* frame = qobject_cast<const QFrame*>(view()->parentWidget())) room -= 2 * frame->frameWidth();
    return std::min(widest, room);
}

}  // namespace tembrel
