// The controls of the parameter pages: group boxes, and for every row of the
// parameter table a label, the value field and its partner control.
#include "ui/main/ParameterPages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRegion>
#include <algorithm>
#include <utility>
#include <vector>

#include "controls/HexSpinEdit.h"
#include "core/profile/HeaderCatalogue.h"
#include "ui/common/LabelWidth.h"
#include "ui/common/PlainText.h"
#include "ui/common/Prompter.h"
#include "ui/common/WindowFont.h"
#include "ui/main/BlockSelectorsPanel.h"
#include "ui/main/HintPanel.h"
#include "ui/main/ParameterTable.h"
#include "ui/main/RoutingGrid.h"
#include "ui/main/RoutingGridsPanel.h"
#include "ui/main/TrackBar.h"
#include "ui/main/ValueField.h"
#include "ui/session/EditorSession.h"

namespace tembrel {

namespace {

enum PageIndex { BasePage, DataPage, OthersPage };

// Where the rows of one group box stand. Lines are placed at LineTops; a
// column's fields follow its widest label unless FieldLeft fixes them.
struct GroupLayout {
    ParameterGroup Group;
    const char* Name;
    const char* Caption;
    PageIndex Page;
    QRect Geometry;
    int LabelLeft;
    int Gap;  // label to field, field to partner
    std::array<int, 8> LineTops;
    std::array<int, 2> FieldLeft;
};

// The data page's selectors start at x 256 in both of its group boxes, so its
// rows are packed tighter than the others.
const GroupLayout GroupLayouts[] = {
    {ParameterGroup::RXVOL, "GB_RXVOL", "Громкость [RXVOL*]", BasePage, {8, 8, 361, 81}, 8, 4, {31, 55}, {}},
    {ParameterGroup::SWAP, "GB_SWAP", "Обмен каналов [SWAP*]", BasePage, {376, 8, 249, 81}, 8, 4, {31, 55}, {}},
    {ParameterGroup::RX, "GB_RX", "Канал приёма [RX*]", BasePage, {8, 96, 297, 137}, 8, 4, {20, 48, 76, 104}, {}},
    {ParameterGroup::TX, "GB_TX", "Канал передачи [TX*]", BasePage, {312, 96, 313, 161}, 6, 3,
     {20, 48, 76, 104, 132}, {}},
    {ParameterGroup::AUXI_MIC, "GB_AUXI_MIC", "Радио, микрофоны [AUXI*, MIC*]", BasePage, {8, 240, 297, 129}, 8, 4,
     {20, 46, 72, 98}, {}},
    {ParameterGroup::ST, "GB_ST", "[ST*]", BasePage, {312, 264, 313, 105}, 8, 4, {20, 46, 72}, {}},
    {ParameterGroup::AC, "GB_AC", "[AcousticCompensation*]", DataPage, {8, 8, 617, 209}, 4, 3,
     {20, 42, 64, 86, 108, 130, 152, 174}, {}},
    {ParameterGroup::DRCAndOthers, "GB_DRCAndOthers",
     "[DRC*, NoiseReduction, EnhancedEchoCanceller, WhiningNoiseFilter]", DataPage, {8, 224, 617, 169}, 4, 3,
     {20, 42, 64, 88, 112, 136}, {}},
    {ParameterGroup::PCM, "GB_PCM", "[*PCM*]", OthersPage, {8, 216, 345, 161}, 6, 4, {24, 56, 88, 120}, {}},
    {ParameterGroup::Others, "GB_Others", "Разное...", OthersPage, {360, 112, 265, 265}, 5, 4,
     {20, 50, 84, 112, 140, 168, 196, 224}, {100, 144}},
};

constexpr int SliderHeight = 20;
constexpr int ColumnGap = 8;
constexpr int RightMargin = 8;

bool IsSlider(FieldPartner partner) {
    return partner == FieldPartner::Slider || partner == FieldPartner::ReversedSlider;
}

QLabel* CreateLabel(QWidget* parent, const QString& name, const QString& text) {
    auto* label = ShowingPlainText(new QLabel(parent));
    label->setText(text);
    label->setObjectName(name);
    label->setFont(WindowFont());
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->resize(OneLineLabelWidth(label), FieldHeight);
    return label;
}

TTrackBar* CreateSlider(const ParameterRow& row, QWidget* parent) {
    auto* slider = new TTrackBar(parent);
    slider->setObjectName(QStringLiteral("TB_") + QLatin1String(row.Name));
    slider->setRange(0, row.SliderMaximum);
    slider->setValue(row.StartPosition);
    slider->setFont(WindowFont());
    return slider;
}

QCheckBox* CreateCheckBox(const ParameterRow& row, QWidget* parent) {
    auto* check = new QCheckBox(QString::fromUtf8(row.PartnerCaption), parent);
    check->setObjectName(QStringLiteral("CB_") + QLatin1String(row.Name));
    check->setFont(WindowFont());
    check->resize(check->sizeHint());
    return check;
}

// The slider or check box of a row, unplaced; none for the other kinds.
TParameterPages::ParameterControls CreateRowControls(const ParameterRow& row, QWidget* parent, Prompter& prompter) {
    TParameterPages::ParameterControls controls;
    controls.Field = CreateValueField(parent, QStringLiteral("HSE_") + QLatin1String(row.Name), prompter);
    if (IsSlider(row.Partner)) controls.Slider = CreateSlider(row, parent);
    if (row.Partner == FieldPartner::CheckBox) controls.Check = CreateCheckBox(row, parent);
    return controls;
}

QWidget* PartnerOf(const TParameterPages::ParameterControls& controls) {
    if (controls.Slider) return controls.Slider;
    return controls.Check;
}

struct RowWidgets {
    int Index;  // into ParameterRows
    QLabel* Label;
    THexSpinEdit* Field;
    QWidget* Partner;
};

// Places the rows of a group: each column's fields after its widest label,
// each partner after its field. Column 1 starts after what column 0 puts on
// the same lines; sliders take the rest of the width and never share a line.
void PlaceRows(const GroupLayout& group, const std::vector<RowWidgets>& rows) {
    std::array<int, 2> widestLabel{};
    for (const RowWidgets& widgets : rows)
        if (widgets.Label) {
            int& widest = widestLabel[ParameterRows[widgets.Index].Column];
            widest = std::max(widest, widgets.Label->width());
        }
    int labelLeft = group.LabelLeft;
    for (int column = 0; column < 2; ++column) {
        const int fieldLeft =
            group.FieldLeft[column] ? group.FieldLeft[column] : labelLeft + widestLabel[column] + group.Gap;
        const int partnerLeft = fieldLeft + FieldWidth + group.Gap;
        int columnRight = fieldLeft + FieldWidth;
        for (const RowWidgets& widgets : rows) {
            const ParameterRow& row = ParameterRows[widgets.Index];
            if (row.Column != column) continue;
            const int top = group.LineTops[row.Line];
            if (widgets.Label) widgets.Label->move(labelLeft, top);
            widgets.Field->move(fieldLeft, top);
            if (!widgets.Partner) continue;
            if (IsSlider(row.Partner)) {
                widgets.Partner->setGeometry(partnerLeft, top + (FieldHeight - SliderHeight) / 2,
                                             group.Geometry.width() - RightMargin - partnerLeft, SliderHeight);
            } else {
                widgets.Partner->move(partnerLeft, top + (FieldHeight - widgets.Partner->height()) / 2);
                columnRight = std::max(columnRight, partnerLeft + widgets.Partner->width());
            }
        }
        labelLeft = columnRight + ColumnGap;
    }
}

// "мин" and "макс" above the left and right ends of a slider.
void AddScaleLabels(const QWidget* slider) {
    QWidget* box = slider->parentWidget();
    QLabel* min = CreateLabel(box, QStringLiteral("L_RXVOL_Min"), QStringLiteral("мин"));
    QLabel* max = CreateLabel(box, QStringLiteral("L_RXVOL_Max"), QStringLiteral("макс"));
    const int height = min->fontMetrics().height();
    const int top = slider->y() - height;
    min->setGeometry(slider->x(), top, min->width(), height);
    max->setGeometry(slider->geometry().right() + 1 - max->width(), top, max->width(), height);
}

QGroupBox* CreateGroupBox(QWidget* page, const char* name, const char* caption, const QRect& geometry) {
    auto* box = new QGroupBox(QString::fromUtf8(caption), page);
    box->setObjectName(QLatin1String(name));
    box->setFont(BoldWindowFont());
    box->setGeometry(geometry);
    return box;
}

// The rows of a group, line by line, left to right.
std::vector<int> RowsOfGroup(ParameterGroup group) {
    std::vector<int> indexes;
    for (int i = 0; i < FieldCount; ++i)
        if (ParameterRows[i].Group == group) indexes.push_back(i);
    std::sort(indexes.begin(), indexes.end(), [](int a, int b) {
        return std::make_pair(ParameterRows[a].Line, ParameterRows[a].Column) <
               std::make_pair(ParameterRows[b].Line, ParameterRows[b].Column);
    });
    return indexes;
}

}  // namespace

TParameterPages::TParameterPages(const ParameterPagesContext& context, QObject* parent)
    : QObject(parent), context_(context), dataPage_(context.DesignedSize) {
    CreateGroups();
    CreateRoutingGrids();
    CreateVerSizeLists();
    OrderOthersPageTabs();
    CreateBlockSelectors();

    // "Разное..." reaches up beside the routing grids into the empty lower
    // right corner of their group; it lies on top and that corner is cut away.
    GB_Others->raise();
    const QRect corner = GB_Channels->geometry() & GB_Others->geometry();
    GB_Channels->setMask(QRegion(GB_Channels->rect()) - QRegion(corner.translated(-GB_Channels->pos())));
}

void TParameterPages::CreateGroups() {
    QWidget* const pages[] = {context_.BasePage, context_.DataPage, context_.OthersPage};
    for (const GroupLayout& group : GroupLayouts) {
        QGroupBox* box = CreateGroupBox(pages[group.Page], group.Name, group.Caption, group.Geometry);
        if (group.Group == ParameterGroup::AC) GB_AC = box;
        if (group.Group == ParameterGroup::DRCAndOthers) GB_DRCAndOthers = box;
        if (group.Group == ParameterGroup::Others) GB_Others = box;

        // Created line by line, so that the Tab key moves as the eye does.
        std::vector<RowWidgets> rows;
        for (int i : RowsOfGroup(group.Group)) {
            const ParameterRow& row = ParameterRows[i];
            QLabel* label = *row.Caption ? CreateLabel(box, QStringLiteral("L_") + QLatin1String(row.Name),
                                                       QString::fromUtf8(row.Caption))
                                         : nullptr;
            Parameters[i] = CreateRowControls(row, box, context_.prompter);
            if (const char* hint = ParameterHint(row.Field)) {
                SetHint(Parameters[i].Field, QString::fromUtf8(hint));
                context_.Hints.TakePart(Parameters[i].Field);
            }
            rows.push_back({i, label, Parameters[i].Field, PartnerOf(Parameters[i])});
        }
        PlaceRows(group, rows);
        for (const RowWidgets& widgets : rows) ConnectParameter(widgets.Index);
    }
    AddScaleLabels(Parameter(FieldId::RXVOL2).Slider);
}

void TParameterPages::CreateRoutingGrids() {
    GB_Channels = CreateGroupBox(context_.OthersPage, "GB_Channels", "Параметры каналов [AUXO*, BEAR*, LINE*, MUX*]",
                                 QRect(8, 8, 617, 201));
    routingGrids_ = new TRoutingGridsPanel(GB_Channels, context_.prompter, this);
    connect(routingGrids_, &TRoutingGridsPanel::CellEdited, this,
            [this](std::size_t offset, std::uint8_t value) { context_.Session.SetByte(offset, value); });
    connect(routingGrids_, &TRoutingGridsPanel::CellEditorShown, this, [this](bool shown) {
        typedEditOpen_ = shown;
        emit TypedEditChanged();
    });
}

void TParameterPages::CreateBlockSelectors() {
    // Tab goes on along a block's row from its switch's check box.
    const auto switchControl = [this](BlockKind kind) -> QWidget* {
        const ParameterControls& controls = Parameter(CatalogueRowOf(kind).Switch);
        if (controls.Check) return controls.Check;
        return controls.Field;
    };
    BlockSelectorsContext selectors{context_.Session,     context_.Presets,     context_.prompter,
                                    context_.HexEditForm, context_.PresetsForm, switchControl,
                                    [this](QWidget* control) { context_.Hints.ShowHintFor(control); }};
    blockSelectors_ = new TBlockSelectorsPanel(GB_AC, GB_DRCAndOthers, context_.DataPage, std::move(selectors), this);
    dataPage_.Add(GB_AC, GrowsWide);
    dataPage_.Add(GB_DRCAndOthers, GrowsWide);
    blockSelectors_->AnchorControls(dataPage_);
}

void TParameterPages::FitTo(QSize size) { dataPage_.Place(size); }

void TParameterPages::OrderOthersPageTabs() {
    // The grids at the top of the page come first; a version or size list
    // follows the two fields of its line.
    std::vector<QWidget*> order{routingGrids_->SG_ABL, routingGrids_->HSEdit, routingGrids_->SG_MUX};
    for (ParameterGroup group : {ParameterGroup::PCM, ParameterGroup::Others}) {
        for (int i : RowsOfGroup(group)) {
            order.push_back(Parameters[i].Field);
            if (ParameterRows[i].Field == HeaderPairOf(HeaderPairId::Version).Low) order.push_back(CB_Version);
            if (ParameterRows[i].Field == HeaderPairOf(HeaderPairId::ProfileSize).Low) order.push_back(CB_ProfileSize);
        }
    }
    for (std::size_t i = 0; i + 1 < order.size(); ++i) QWidget::setTabOrder(order[i], order[i + 1]);
}

}  // namespace tembrel
