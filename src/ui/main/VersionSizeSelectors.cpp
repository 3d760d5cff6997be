// The version and data size of the profile header: two byte fields and a
// list of the known pairs each. The list shows the item the two bytes make;
// choosing an item sets both bytes as one step.
#include <QComboBox>
#include <QGroupBox>
#include <QSignalBlocker>

#include "controls/HexNumberText.h"
#include "core/profile/ProfileLayout.h"
#include "ui/common/GuardedHandler.h"
#include "ui/common/WindowFont.h"
#include "ui/main/ParameterPages.h"
#include "ui/session/EditorSession.h"

namespace tembrel {

namespace {

// "01 05": the two bytes of a pair's value, high byte first.
QString PairText(std::uint16_t value) { return HexNumberText(value >> 8) + QLatin1Char(' ') + HexNumberText(value & 0xFF); }

}  // namespace

void TParameterPages::CreateVerSizeLists() {
    const struct {
        QComboBox** list;
        const char* name;
        HeaderPairId pair;
        int top;
    } trios[] = {
        {&CB_Version, "CB_Version", HeaderPairId::Version, 20},
        {&CB_ProfileSize, "CB_ProfileSize", HeaderPairId::ProfileSize, 50},
    };
    for (const auto& trio : trios) {
        const HeaderPair& pair = HeaderPairOf(trio.pair);
        auto* list = new QComboBox(GB_Others);
        list->setObjectName(QLatin1String(trio.name));
        list->setFont(WindowFont());
        list->setEditable(false);
        for (std::uint16_t value : pair.KnownValues) list->addItem(PairText(value));
        list->setCurrentIndex(pair.StartItem);
        list->setGeometry(188, trio.top, 61, 22);
        // activated() comes from the user's choice only.
        connect(list, &QComboBox::activated, this, Guarded([this, id = trio.pair] { CB_VerSizeChange(id); }));
        *trio.list = list;
    }
}

QComboBox* TParameterPages::VerSizeList(HeaderPairId pair) const {
    return pair == HeaderPairId::ProfileSize ? CB_ProfileSize : CB_Version;
}

void TParameterPages::ShowVerSizeList(HeaderPairId id) {
    const HeaderPair& pair = HeaderPairOf(id);
    const ProfileImage& image = context_.Session.Image();
    const auto value = static_cast<std::uint16_t>(image[FieldOffset(pair.High)] << 8 | image[FieldOffset(pair.Low)]);
    QComboBox* list = VerSizeList(id);
    const QSignalBlocker quiet(list);
    list->setCurrentIndex(list->findText(PairText(value), Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void TParameterPages::CB_VerSizeChange(HeaderPairId id) {
    const HeaderPair& pair = HeaderPairOf(id);
    const int item = VerSizeList(id)->currentIndex();
    if (item < 0 || static_cast<std::size_t>(item) >= pair.KnownValues.size()) return;
    const std::uint16_t value = pair.KnownValues[static_cast<std::size_t>(item)];
    context_.Session.ApplyEdit([&pair, value](ProfileImage& image) {
        image[FieldOffset(pair.High)] = static_cast<std::uint8_t>(value >> 8);
        image[FieldOffset(pair.Low)] = static_cast<std::uint8_t>(value & 0xFF);
    });
}

}  // namespace tembrel
