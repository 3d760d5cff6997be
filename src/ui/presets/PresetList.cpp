#include "PresetList.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStringList>

namespace tembrel {

QString ManualEditEntry() { return QStringLiteral("-= Ручная правка =-"); }

QString PresetItemText(const TDProfile& preset) {
    return preset.Caption.empty() ? QStringLiteral(" ") : QString::fromStdString(preset.Caption);
}

void FillPresetList(const TDPPreset& category, QComboBox* comboBox, QListWidget* listBox) {
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(category.Profiles.size()) + 1);
    texts << ManualEditEntry();
    for (const TDProfile& preset : category.Profiles) texts << PresetItemText(preset);

    if (comboBox) {
        const QSignalBlocker quiet(comboBox);
        comboBox->clear();
        comboBox->addItems(texts);
        comboBox->setCurrentIndex(-1);
    }
    if (listBox) {
        const QSignalBlocker quiet(listBox);
        listBox->clear();
        listBox->addItems(texts);
        listBox->setCurrentRow(-1);
    }
}

}  // namespace tembrel
