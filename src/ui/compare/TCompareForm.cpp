#include "ui/compare/TCompareForm.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "controls/HexNumberText.h"
#include "core/presets/PresetTable.h"
#include "ui/common/WindowFont.h"
#include "ui/presets/PresetList.h"

namespace tembrel {

namespace {

const char* const ManualEdit = "-= Ручная правка =-";

// The item data role that holds a row's ranges, as offset/length pairs.
constexpr int RangesRole = Qt::UserRole;

QString PresetCaption(const PresetTable& presets, BlockKind kind, int position) {
    if (position < 0) return QString::fromUtf8(ManualEdit);
    return ShownPresetText(presets[kind].Profiles, static_cast<std::size_t>(position), PresetList::Part::Caption);
}

QVariant RangesData(const std::vector<ImageRange>& ranges) {
    QVariantList list;
    for (const ImageRange& range : ranges) list << qulonglong(range.Offset) << qulonglong(range.Length);
    return list;
}

std::vector<ImageRange> RangesFromData(const QVariant& data) {
    const QVariantList list = data.toList();
    std::vector<ImageRange> ranges;
    for (int i = 0; i + 1 < list.size(); i += 2)
        ranges.push_back(
            {static_cast<std::size_t>(list[i].toULongLong()), static_cast<std::size_t>(list[i + 1].toULongLong())});
    return ranges;
}

}  // namespace

TCompareForm::TCompareForm(const PresetTable& presets, QWidget* parent) : QDialog(parent), presets_(presets) {
    setObjectName(QStringLiteral("CompareForm"));
    setFont(WindowFont());
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("LSummary"));
    summary_->setTextFormat(Qt::PlainText);

    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("LVDifferences"));
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setHeaderLabels(
        {QStringLiteral("Имя"), QStringLiteral("Здесь"), QStringLiteral("Там"), QStringLiteral("Различий, байт")});
    list_->header()->setStretchLastSection(false);
    list_->setColumnWidth(0, 180);
    list_->setColumnWidth(1, 170);
    list_->setColumnWidth(2, 170);
    list_->setColumnWidth(3, 100);
    list_->setMinimumSize(640, 320);
    connect(list_, &QTreeWidget::itemSelectionChanged, this,
            [this] { take_->setEnabled(!list_->selectedItems().isEmpty()); });
    connect(list_, &QTreeWidget::itemDoubleClicked, this, &TCompareForm::TakeSelected);

    take_ = new QPushButton(QStringLiteral("Взять значение"), this);
    take_->setObjectName(QStringLiteral("BTake"));
    take_->setEnabled(false);
    connect(take_, &QPushButton::clicked, this, &TCompareForm::TakeSelected);
    auto* close = new QPushButton(QStringLiteral("Закрыть"), this);
    close->setObjectName(QStringLiteral("BClose"));
    connect(close, &QPushButton::clicked, this, &QDialog::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(take_);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary_);
    layout->addWidget(list_);
    layout->addLayout(buttons);
}

void TCompareForm::SetOther(const ProfileImage& other, const QString& fileName) {
    other_ = other;
    setWindowTitle(QStringLiteral("Сравнение с ") + fileName);
}

void TCompareForm::ShowDifferences(const ProfileImage& here) {
    QSet<QString> selected;
    for (const QTreeWidgetItem* item : list_->selectedItems()) selected.insert(item->text(0));
    list_->clear();

    const ProfileDifferences differences = CompareProfiles(here, other_, presets_);
    auto addRow = [&](const QStringList& texts, const std::vector<ImageRange>& ranges) {
        auto* item = new QTreeWidgetItem(list_, texts);
        item->setData(0, RangesRole, RangesData(ranges));
        if (selected.contains(texts[0])) item->setSelected(true);
    };
    for (const auto* bytes : {&differences.Fields, &differences.Routing})
        for (const ByteDifference& d : *bytes)
            addRow({QString::fromStdString(d.Byte.Name), HexNumberText(d.A), HexNumberText(d.B), QStringLiteral("1")},
                   RangesOf(d));
    for (const BlockDifference& d : differences.Blocks)
        addRow({QLatin1String(CatalogueRowOf(d.Kind).ShortName), PresetCaption(presets_, d.Kind, d.PresetA),
                PresetCaption(presets_, d.Kind, d.PresetB), QString::number(d.DifferingBytes)},
               RangesOf(d));

    const int count = list_->topLevelItemCount();
    summary_->setText(count == 0 ? QStringLiteral("Различий нет: профили совпадают.")
                                 : QStringLiteral("Различий: %1. Выберите строки и нажмите «Взять значение», чтобы "
                                                  "перенести значения в открытый профиль.")
                                       .arg(count));
    take_->setEnabled(!list_->selectedItems().isEmpty());
}

void TCompareForm::TakeSelected() {
    std::vector<ImageRange> ranges;
    for (const QTreeWidgetItem* item : list_->selectedItems()) {
        const std::vector<ImageRange> row = RangesFromData(item->data(0, RangesRole));
        ranges.insert(ranges.end(), row.begin(), row.end());
    }
    if (!ranges.empty()) emit TakeRequested(ranges);
}

}  // namespace tembrel
