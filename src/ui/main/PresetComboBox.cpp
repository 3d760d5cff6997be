#include "ui/main/PresetComboBox.h"

#include <QFrame>
#include <QKeyEvent>
#include <QListView>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <algorithm>

#include "ui/presets/PresetListModel.h"

namespace tembrel {

namespace {

const char* const FilterCaption = "Найти: ";

// A key that types text: printable characters, with no modifier but Shift.
bool TypesText(const QKeyEvent* key) {
    const QString text = key->text();
    if (text.isEmpty() || (key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))) return false;
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
}

}  // namespace

TPresetComboBox::TPresetComboBox(TPresetListModel* model, QWidget* parent) : QComboBox(parent), model_(model) {
    model->setParent(this);
    setModel(model);
    connect(model, &QAbstractItemModel::modelReset, this, [this] { rowsRead_ = false; });
    connect(this, &QComboBox::currentIndexChanged, this,
            [this](int item) { setToolTip(item > 0 ? itemData(item, Qt::ToolTipRole).toString() : QString()); });
}

void TPresetComboBox::showPopup() {
    // Watched from the first opening on, after the list's own watcher, so
    // that typed keys reach this box first.
    if (!listWatched_) {
        view()->installEventFilter(this);
        listWatched_ = true;
    }
    view()->setMinimumWidth(WidestItemWidth());
    QComboBox::showPopup();
}

void TPresetComboBox::hidePopup() {
    QComboBox::hidePopup();
    if (filter_.isEmpty()) return;
    filter_.clear();
    auto* list = static_cast<QListView*>(view());
    for (int item = 0; item < count(); ++item) list->setRowHidden(item, false);
    update();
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

bool TPresetComboBox::eventFilter(QObject* watched, QEvent* event) {
    const bool keyEvent = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    if (watched != view() || !keyEvent) return QComboBox::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (event->type() == QEvent::ShortcutOverride) {
        // The list closes on Escape before the key arrives, unless it is
        // wanted here: it takes back what was typed first.
        if (filter_.isEmpty() || key->key() != Qt::Key_Escape) return false;
        key->accept();
        return true;
    }
    if (!filter_.isEmpty() && (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Escape)) {
        // Escape takes back what was typed; the next one closes the list.
        SetFilter(key->key() == Qt::Key_Escape ? QString() : filter_.chopped(1));
        return true;
    }
    if (!TypesText(key)) return false;
    SetFilter(filter_ + key->text());
    return true;
}

void TPresetComboBox::SetFilter(const QString& filter) {
    filter_ = filter;
    if (!rowsRead_) {
        rows_.Read(model_->List());
        rowsRead_ = true;
    }
    rows_.Filter(filter_, 0);
    auto* list = static_cast<QListView*>(view());
    for (int item = 0; item < count(); ++item) list->setRowHidden(item, rows_.RowOf(item) < 0);
    // Enter takes the first preset that matches.
    int highlighted = rows_.ItemAt(rows_.size() > 1 ? 1 : 0);
    if (filter_.isEmpty() && currentIndex() >= 0) highlighted = currentIndex();
    const QModelIndex index = model()->index(highlighted, modelColumn(), rootModelIndex());
    list->setCurrentIndex(index);
    // The list shows its first rows, the manual-edit entry at the top.
    list->scrollToTop();
    list->scrollTo(index);
    update();
}

void TPresetComboBox::paintEvent(QPaintEvent* event) {
    if (filter_.isEmpty()) {
        QComboBox::paintEvent(event);
        return;
    }
    // While a filter is typed, the box shows it in place of its item.
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    option.currentText = QString::fromUtf8(FilterCaption) + filter_;
    option.currentIcon = QIcon();
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

}  // namespace tembrel
