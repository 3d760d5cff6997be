/*
 * Makes the texts by which lists and messages show presets. The other preset texts build on
 * ShownPresetText, which limits the length read and marks a cut.
 */
#include "PresetTexts.h"

namespace tembrel {

QString ManualEditEntry() { return QStringLiteral("-= Ручная правка =-"); }

QString ShownPresetText(const PresetList& list, std::size_t position, PresetList::Part part, bool* cut) {
    bool goesOn = false;
    QString text = QString::fromStdString(list.TextStart(position, part, ShownTextBytes, goesOn));
    if (goesOn) text += QStringLiteral("...");
    // The dots alone do not prove a cut, as a text may end in them itself; callers that must know
    // pass this pointer.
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

QString PresetName(const PresetList& list, std::size_t position) {
    // Trimming makes a caption of blanks count as none, so the Id is used.
    const QString caption = ShownPresetText(list, position, PresetList::Part::Caption).trimmed();
    return caption.isEmpty() ? ShownPresetText(list, position, PresetList::Part::Id) : caption;
}

}  // namespace tembrel
