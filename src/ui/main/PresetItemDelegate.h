// The items of a block selector, drawn by the program: 15 pixels high, the
// text 2 pixels in from the left and 1 pixel down. While the list is open,
// drawing the highlighted item reports it, so that the window can describe
// the preset under the cursor.
#pragma once

#include <QProxyStyle>
#include <QStyledItemDelegate>
#include <functional>

namespace tembrel {

class TPresetItemDelegate : public QStyledItemDelegate {
public:
    static constexpr int ItemHeight = 15;

    // `highlighted` gets the index of the item drawn as selected in the open list.
    TPresetItemDelegate(std::function<void(int index)> highlighted, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    std::function<void(int)> highlighted_;
};

// A style under which a combo box drops its list down below itself, showing
// as many items as the box allows, instead of opening a menu over itself.
class TDropDownListStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
};

}  // namespace tembrel
