/*
 * Draws the items of a drop-down list in one fixed height and hands the row of the selected one to
 * a callback from within the painting. A separate proxy style changes a single answer of the style
 * beneath it.
 */
#include "PresetItemDelegate.h"

#include <QPainter>

namespace tembrel {

TPresetItemDelegate::TPresetItemDelegate(std::function<void(int index)> highlighted, QObject* parent)
    : QStyledItemDelegate(parent), highlighted_(std::move(highlighted)) {}

void TPresetItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette& palette = option.palette;
    painter->save();
    painter->fillRect(option.rect, selected ? palette.highlight() : palette.base());
    painter->setPen(selected ? palette.color(QPalette::HighlightedText) : palette.color(QPalette::Text));
    painter->setFont(option.font);
    const QRect textRect = option.rect.adjusted(2, 1, 0, 0);
    const QString text = option.fontMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight,
                                                       textRect.width());
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    painter->restore();

    // Each repaint of the selected row calls this again, so the receiver must cope with the same
    // row repeatedly. An empty function is skipped, since calling one throws.
    if (selected && option.widget && option.widget->isVisible() && highlighted_) highlighted_(index.row());
}

QSize TPresetItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // Only the width follows the text and font; the height stays fixed.
    return {QStyledItemDelegate::sizeHint(option, index).width(), ItemHeight};
}

int TDropDownListStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                                  QStyleHintReturn* returnData) const {
    // 0 means no: the list is not to open as a menu over the box.
    if (hint == SH_ComboBox_Popup) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

}  // namespace tembrel
