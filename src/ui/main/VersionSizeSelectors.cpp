// The version and data size of the profile header: two byte fields and a
// list of the known pairs each. The list follows the fields; choosing an
// item sets both fields.
#include <QGroupBox>

#include "TMainForm.h"
#include "controls/HexSpinEdit.h"
#include "ui/common/WindowFont.h"
#include "ui/main/TaggedControls.h"

namespace tembrel {

void TMainForm::CreateVerSizeLists() {
    const struct {
        TComboBox** list;
        const char* name;
        const char* fields[2];
        int tag;
        QStringList items;
        int startItem;
        int top;
    } trios[] = {
        {&CB_Version, "CB_Version", {"HSE_Version1", "HSE_Version2"}, 0, {"01 03", "01 05"}, 1, 20},
        {&CB_ProfileSize, "CB_ProfileSize", {"HSE_ProfileSize1", "HSE_ProfileSize2"}, 1, {"0D BE", "12 D4"}, 1, 50},
    };
    for (const auto& trio : trios) {
        auto* list = new TComboBox(GB_Others);
        list->setObjectName(QLatin1String(trio.name));
        list->setFont(WindowFont());
        list->setEditable(false);
        list->addItems(trio.items);
        list->setCurrentIndex(trio.startItem);
        list->SetTag(trio.tag);
        list->setGeometry(188, trio.top, 61, 22);
        for (const char* fieldName : trio.fields)
            if (auto* field = GB_Others->findChild<THexSpinEdit*>(QLatin1String(fieldName))) field->SetTag(trio.tag);
        connect(list, &QComboBox::activated, this, [this, list] { CB_VerSizeChange(list); });
        *trio.list = list;
    }
}

TMainForm::VerSizeTrio TMainForm::SelectVerSizeTrio(int Tag) const {
    const char* const names[2][2] = {{"HSE_Version1", "HSE_Version2"}, {"HSE_ProfileSize1", "HSE_ProfileSize2"}};
    const int trio = Tag != 0 ? 1 : 0;
    return {GB_Others->findChild<THexSpinEdit*>(QLatin1String(names[trio][0])),
            GB_Others->findChild<THexSpinEdit*>(QLatin1String(names[trio][1])), trio ? CB_ProfileSize : CB_Version};
}

void TMainForm::HSEVerSizeChange(QObject* Sender) {
    const VerSizeTrio trio = SelectVerSizeTrio(qobject_cast<THexSpinEdit*>(Sender)->Tag());
    const QString pair = trio.First->HexValue() + QLatin1Char(' ') + trio.Second->HexValue();
    // Setting the selection from here raises no activated(), which only the user's choice does.
    trio.List->setCurrentIndex(trio.List->findText(pair, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void TMainForm::CB_VerSizeChange(QObject* Sender) {
    const VerSizeTrio trio = SelectVerSizeTrio(qobject_cast<TComboBox*>(Sender)->Tag());
    const QString digits = trio.List->currentText().remove(QLatin1Char(' '));
    bool ok = false;
    const int pair = digits.toInt(&ok, 16);
    if (!ok) return;
    trio.First->SetValue((pair >> 8) & 0xFF);
    trio.Second->SetValue(pair & 0xFF);
}

}  // namespace tembrel
