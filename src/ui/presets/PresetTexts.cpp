#include "PresetTexts.h"

#include <QListWidget>
#include <QSignalBlocker>
#include <QStringList>

namespace tembrel {

QString ManualEditEntry() { return QStringLiteral("-= Ручная правка =-"); }

QString ShownPresetText(const PresetList& list, std::size_t position, PresetList::Part part, bool* cut) {
    bool goesOn = false;
    QString text = QString::fromStdString(list.TextStart(position, part, ShownTextBytes, goesOn));
    if (goesOn) text += QStringLiteral("...");
    if (cut) *cut = goesOn;
    return text;
}

QString PresetItemText(const PresetList& list, std::size_t position) {
    const QString caption = ShownPresetText(list, position, PresetList::Part::Caption);
    return caption.isEmpty() ? QStringLiteral(" ") : caption;
}

QString EmptyCategoryText(const std::string& categoryFile) {
    return QStringLiteral("Пресетов этой категории нет. Их файл: ") + QString::fromStdString(categoryFile);
}

void FillPresetList(const PresetCategory& category, QListWidget* listBox) {
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(category.Presets.size()) + 1);
    texts << ManualEditEntry();
    for (std::size_t i = 0; i < category.Presets.size(); ++i) texts << PresetItemText(category.Presets, i);
    const QSignalBlocker quiet(listBox);
    listBox->clear();
    listBox->addItems(texts);
    listBox->setCurrentRow(-1);
}

}  // namespace tembrel
