/*
 * Lists the differences of two profile images as rows and hands the chosen ones back as byte
 * ranges. CompareProfiles does the comparing; ShowDifferences turns its result into rows and
 * stores in each row the ranges it covers. These ranges serve twice: they recognise a selected row
 * when the list is built again, and TakeSelected reads them back for the TakeRequested signal. The
 * form keeps neither image and changes no profile, so the list stays as it is until
 * ShowDifferences is called again.
 */
#include "ui/compare/TCompareForm.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "controls/HexNumberText.h"
#include "core/presets/PresetTable.h"
#include "core/profile/ProfileLength.h"
#include "ui/common/WindowFont.h"
#include "ui/presets/PresetTexts.h"

namespace tembrel {

namespace {

const char* const ManualEdit = "-= Ручная правка =-";

// The item data role that holds a row's ranges, as offset/length pairs: what
// the row stands for, by which its selection outlives a new listing.
constexpr int RangesRole = Qt::UserRole;

constexpr int ListMinimumWidth = 640;

QString BlockRowName(BlockKind kind) { return QStringLiteral("Блок ") + QLatin1String(CatalogueRowOf(kind).ShortName); }

// A negative position stands for contents that match no preset and gives the manual edit caption;
// it must be caught before the cast to an unsigned index below.
QString PresetCaption(const PresetTable& presets, BlockKind kind, int position) {
    if (position < 0) return QString::fromUtf8(ManualEdit);
    return ShownPresetText(presets[kind].Presets, static_cast<std::size_t>(position), PresetList::Part::Caption);
}

// Flattens the ranges into one list: {16, 4} and {32, 2} become 16, 4, 32, 2. Plain numbers let
// ShowDifferences compare two rows' data by value.
QVariant RangesData(const std::vector<ImageRange>& ranges) {
    QVariantList list;
    for (const ImageRange& range : ranges) list << qulonglong(range.Offset) << qulonglong(range.Length);
    return list;
}

std::vector<ImageRange> RangesFromData(const QVariant& data) {
    const QVariantList list = data.toList();
    std::vector<ImageRange> ranges;
    // Steps by pairs; the bound i + 1 keeps a missing or odd-sized list from being read past its
    // end, so data without ranges gives an empty vector.
    for (int i = 0; i + 1 < list.size(); i += 2)
        ranges.push_back(
            {static_cast<std::size_t>(list[i].toULongLong()), static_cast<std::size_t>(list[i + 1].toULongLong())});
    return ranges;
}

}  // namespace

// The preset table is kept by reference and read at each new listing, so it must outlive the form.
TCompareForm::TCompareForm(const PresetTable& presets, QWidget* parent) : QDialog(parent), presets_(presets) {
    setObjectName(QStringLiteral("CompareForm"));
    setFont(WindowFont());
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    lengthRemark_ = new QLabel(this);
    lengthRemark_->setObjectName(QStringLiteral("LFileLength"));
    lengthRemark_->setTextFormat(Qt::PlainText);
    lengthRemark_->setWordWrap(true);
    lengthRemark_->hide();

    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("LSummary"));
    summary_->setTextFormat(Qt::PlainText);

    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("LVDifferences"));
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setHeaderLabels(
        {QStringLiteral("Имя"), QStringLiteral("Здесь"), QStringLiteral("Там"), QStringLiteral("Различий, байт")});
    // Without stretching, the header's length is the sum of the fitted columns, which FitColumns
    // relies on to work out the width of the list.
    list_->header()->setStretchLastSection(false);
    list_->setMinimumSize(ListMinimumWidth, 320);
    // The lambda reads take_ when the signal comes, not now, so it may be connected before the
    // button is created below; the list is still empty until then.
    connect(list_, &QTreeWidget::itemSelectionChanged, this,
            [this] { take_->setEnabled(!list_->selectedItems().isEmpty()); });
    // A double click takes over the whole selection, not just the row under the mouse.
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
    layout->addWidget(lengthRemark_);
    layout->addWidget(summary_);
    layout->addWidget(list_);
    layout->addLayout(buttons);
}

void TCompareForm::SetOpenFile(const QString& fileName) {
    openName_ = fileName;
    NameValueColumns();
}

void TCompareForm::NameValueColumns() {
    // Two empty names are also equal, but both texts below test for an empty name first, so the
    // plain defaults are shown then.
    const bool same = openName_ == otherName_;
    QTreeWidgetItem* header = list_->headerItem();
    header->setText(1, openName_.isEmpty() ? QStringLiteral("Здесь")
                                           : same ? openName_ + QStringLiteral(" (здесь)") : openName_);
    header->setText(2, otherName_.isEmpty() ? QStringLiteral("Там")
                                            : same ? otherName_ + QStringLiteral(" (там)") : otherName_);
    FitColumns();
}

void TCompareForm::SetOtherFile(const QString& fileName, std::uint64_t fileLength) {
    otherName_ = fileName;
    NameValueColumns();
    setWindowTitle(QStringLiteral("Сравнение с ") + fileName);
    const std::string remark = ProfileLengthRemark(fileLength);
    lengthRemark_->setText(QStringLiteral("Файл ") + fileName + QLatin1Char(' ') + QString::fromStdString(remark) +
                           QLatin1Char('.'));
    // An empty remark means there is nothing to say about the length; the label's text is set all
    // the same and just stays hidden.
    lengthRemark_->setVisible(!remark.empty());
}

void TCompareForm::ShowDifferences(const ProfileImage& here, const ProfileImage& there) {
    QVariantList selected;
    // Must come before clear(), which deletes the items. Only their range data is kept, so a row
    // is found again even if its texts have changed.
    for (const QTreeWidgetItem* item : list_->selectedItems()) selected << item->data(0, RangesRole);
    list_->clear();

    const ProfileDifferences differences = CompareProfiles(here, there, presets_);
    auto addRow = [&](const QStringList& texts, const std::vector<ImageRange>& ranges) {
        auto* item = new QTreeWidgetItem(list_, texts);
        const QVariant data = RangesData(ranges);
        item->setData(0, RangesRole, data);
        // The item is already in the list here, having been created with list_ as its parent;
        // setSelected has no effect on an item outside a tree.
        if (selected.contains(data)) item->setSelected(true);
    };
    // Fields come first, then routing, then the blocks. A row of the first two kinds is a single
    // byte, hence the fixed count "1"; a block row shows its own number of differing bytes.
    for (const auto* bytes : {&differences.Fields, &differences.Routing})
        for (const ByteDifference& d : *bytes)
            addRow({QString::fromStdString(d.Byte.Name), HexNumberText(d.A), HexNumberText(d.B), QStringLiteral("1")},
                   RangesOf(d));
    for (const BlockDifference& d : differences.Blocks)
        addRow({BlockRowName(d.Kind), PresetCaption(presets_, d.Kind, d.PresetA),
                PresetCaption(presets_, d.Kind, d.PresetB), QString::number(d.DifferingBytes)},
               RangesOf(d));

    FitColumns();

    const int count = list_->topLevelItemCount();
    summary_->setText(count == 0 ? QStringLiteral("Различий нет: профили совпадают.")
                                 : QStringLiteral("Различий: %1. Выберите строки и нажмите «Взять значение», чтобы "
                                                  "перенести значения в открытый профиль.")
                                       .arg(count));
    // Set directly, so that the button agrees with the rebuilt list whichever selection signals
    // came while it was filled.
    take_->setEnabled(!list_->selectedItems().isEmpty());
}

void TCompareForm::FitColumns() {
    for (int column = 0; column < list_->columnCount(); ++column) list_->resizeColumnToContents(column);
    // Wide enough for every column, as far as the screen allows; beyond that
    // the list scrolls sideways.
    const int wanted =
        list_->header()->length() + 2 * list_->frameWidth() + list_->verticalScrollBar()->sizeHint().width();
    const QMargins margins = layout()->contentsMargins();
    const QScreen* shown = screen();
    // With no screen known, the room equals the wanted width and sets no limit.
    const int room = shown ? shown->availableGeometry().width() - margins.left() - margins.right() : wanted;
    // The minimum wins over the screen: wanted 900 with room for 1200 gives 900, wanted 500 gives
    // 640, and wanted 900 with room for only 600 still gives 640.
    list_->setMinimumWidth(std::max(ListMinimumWidth, std::min(wanted, room)));
}

// Joins the ranges of the selected rows into one list, without sorting or merging them. Nothing is
// emitted for an empty selection, so a receiver always gets at least one range.
void TCompareForm::TakeSelected() {
    std::vector<ImageRange> ranges;
    for (const QTreeWidgetItem* item : list_->selectedItems()) {
        const std::vector<ImageRange> row = RangesFromData(item->data(0, RangesRole));
        ranges.insert(ranges.end(), row.begin(), row.end());
    }
    if (!ranges.empty()) emit TakeRequested(ranges);
}

}  // namespace tembrel
