/*
 * Turns a category's presets into the strings shown for them and fills a list box with these. Each
 * item's text starts as the opening part of a caption, is marked when cut, and becomes one blank
 * when empty. The manual-edit entry goes in first, which puts every preset one row below its
 * position.
 */
#include "PresetList.h"

#include <QListWidget>
#include <QSignalBlocker>
#include <QStringList>

namespace tembrel {

QString ManualEditEntry() { return QStringLiteral("-= Ручная правка =-"); }

QString ShownPresetText(const PresetList& profiles, std::size_t position, PresetList::Part part, bool* cut) {
    bool goesOn = false;
    QString text = QString::fromStdString(profiles.TextStart(position, part, ShownTextBytes, goesOn));
    if (goesOn) text += QStringLiteral("...");
    if (cut) *cut = goesOn;
    return text;
}

QString PresetItemText(const PresetList& profiles, std::size_t position) {
    const QString caption = ShownPresetText(profiles, position, PresetList::Part::Caption);
    return caption.isEmpty() ? QStringLiteral(" ") : caption;
}

QString EmptyCategoryText(const std::string& categoryFile) {
    return QStringLiteral("Пресетов этой категории нет. Их файл: ") + QString::fromStdString(categoryFile);
}

void FillPresetList(const TDPPreset& category, QListWidget* listBox) {
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(category.Profiles.size()) + 1);
    texts << ManualEditEntry();
    for (std::size_t i = 0; i < category.Profiles.size(); ++i) texts << PresetItemText(category.Profiles, i);
    // Signals stay blocked to the end of the method, through the clearing, the filling and the
    // deselection. The box still redraws, because its model's signals are not blocked.
    const QSignalBlocker quiet(listBox);
    listBox->clear();
    listBox->addItems(texts);
    listBox->setCurrentRow(-1);
}

}  // namespace tembrel
