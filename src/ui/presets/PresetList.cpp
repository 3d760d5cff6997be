#include "PresetList.h"

#include <QListWidget>
#include <QSignalBlocker>
#include <QStringList>

namespace tembrel {

QString ManualEditEntry() { return QStringLiteral("-= Ручная правка =-"); }

QString PresetItemText(const std::string& caption) {
    return caption.empty() ? QStringLiteral(" ") : QString::fromStdString(caption);
}

void FillPresetList(const TDPPreset& category, QListWidget* listBox) {
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(category.Profiles.size()) + 1);
    texts << ManualEditEntry();
    for (std::size_t i = 0; i < category.Profiles.size(); ++i) texts << PresetItemText(category.Profiles.Caption(i));
    const QSignalBlocker quiet(listBox);
    listBox->clear();
    listBox->addItems(texts);
    listBox->setCurrentRow(-1);
}

}  // namespace tembrel
