// The version and data size of the profile header: two byte fields and a
// list of the known pairs each. The list follows the fields; choosing an
// item sets both fields.
#include "ui/main/ParameterPages.h"

#include <QGroupBox>

#include "controls/HexNumberText.h"
#include "controls/HexSpinEdit.h"
#include "core/profile/HeaderCatalogue.h"
#include "ui/common/GuardedHandler.h"
#include "ui/common/WindowFont.h"
#include "ui/main/ParameterTable.h"
#include "ui/main/TaggedControls.h"

namespace tembrel {

namespace {

// "01 05": the two bytes of a pair's value, high byte first.
QString PairText(std::uint16_t value) { return HexNumberText(value >> 8) + QLatin1Char(' ') + HexNumberText(value & 0xFF); }

}  // namespace

void TParameterPages::CreateVerSizeLists() {
    const struct {
        TComboBox** list;
        const char* name;
        HeaderPairId pair;
        int top;
    } trios[] = {
        {&CB_Version, "CB_Version", HeaderPairId::Version, 20},
        {&CB_ProfileSize, "CB_ProfileSize", HeaderPairId::ProfileSize, 50},
    };
    for (const auto& trio : trios) {
        const HeaderPair& pair = HeaderPairOf(trio.pair);
        const int tag = static_cast<int>(trio.pair);
        auto* list = new TComboBox(GB_Others);
        list->setObjectName(QLatin1String(trio.name));
        list->setFont(WindowFont());
        list->setEditable(false);
        for (std::uint16_t value : pair.KnownValues) list->addItem(PairText(value));
        list->setCurrentIndex(pair.StartItem);
        list->SetTag(tag);
        list->setGeometry(188, trio.top, 61, 22);
        for (FieldId id : {pair.High, pair.Low}) ParameterFields[ParameterRowIndex(id)]->SetTag(tag);
        connect(list, &QComboBox::activated, this, Guarded([this, list] { CB_VerSizeChange(list); }));
        *trio.list = list;
    }
}

TParameterPages::VerSizeTrio TParameterPages::SelectVerSizeTrio(int Tag) const {
    const HeaderPairId id = Tag != 0 ? HeaderPairId::ProfileSize : HeaderPairId::Version;
    const HeaderPair& pair = HeaderPairOf(id);
    return {ParameterFields[ParameterRowIndex(pair.High)], ParameterFields[ParameterRowIndex(pair.Low)],
            id == HeaderPairId::ProfileSize ? CB_ProfileSize : CB_Version};
}

void TParameterPages::HSEVerSizeChange(QObject* Sender) {
    const VerSizeTrio trio = SelectVerSizeTrio(qobject_cast<THexSpinEdit*>(Sender)->Tag());
    const QString pair = trio.First->HexValue() + QLatin1Char(' ') + trio.Second->HexValue();
    // Setting the selection from here raises no activated(), which only the user's choice does.
    trio.List->setCurrentIndex(trio.List->findText(pair, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void TParameterPages::CB_VerSizeChange(QObject* Sender) {
    const VerSizeTrio trio = SelectVerSizeTrio(qobject_cast<TComboBox*>(Sender)->Tag());
    const QString digits = trio.List->currentText().remove(QLatin1Char(' '));
    bool ok = false;
    const int pair = digits.toInt(&ok, 16);
    if (!ok) return;
    trio.First->SetValue((pair >> 8) & 0xFF);
    trio.Second->SetValue(pair & 0xFF);
}

}  // namespace tembrel
