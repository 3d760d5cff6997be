// The rows of the presets window's list: the manual-edit entry first, then
// the presets whose caption or Id holds the filter text, case aside, in the
// order of the category. The texts of a category are read once, so that a
// filter typed over the largest category costs a pass over strings in memory.
#pragma once

#include <QString>
#include <QStringList>
#include <algorithm>
#include <vector>

#include "core/presets/PresetList.h"
#include "ui/presets/PresetTexts.h"

namespace tembrel {

class FilteredPresetRows {
public:
    // Reads the texts of the category's presets; all of them are listed until Filter is called.
    void Read(const PresetList& list) {
        presets_.clear();
        presets_.reserve(list.size());
        for (std::size_t position = 0; position < list.size(); ++position) {
            QString text = PresetItemText(list, position);
            if (list.IsSystem(position)) text += QStringLiteral(" (системный)");
            presets_.push_back({std::move(text), ShownPresetText(list, position, PresetList::Part::Caption),
                                ShownPresetText(list, position, PresetList::Part::Id)});
        }
        Filter(QString(), 0);
    }

    // Lists the presets that match `filter` (blanks round it do not count).
    // The item `kept`, the one the window shows, stays listed whether it
    // matches or not, so that the list always holds what the fields show.
    void Filter(const QString& filter, int kept) {
        const QString wanted = filter.trimmed();
        items_.assign(1, 0);
        for (std::size_t position = 0; position < presets_.size(); ++position) {
            const int item = static_cast<int>(position) + 1;
            const Preset& preset = presets_[position];
            if (wanted.isEmpty() || item == kept || preset.Caption.contains(wanted, Qt::CaseInsensitive) ||
                preset.Id.contains(wanted, Qt::CaseInsensitive))
                items_.push_back(item);
        }
    }

    int size() const { return static_cast<int>(items_.size()); }
    // The item of a row (0 the manual-edit entry, i the preset at i - 1), or
    // -1 for a row past the presets listed.
    int ItemAt(int row) const { return row >= 0 && row < size() ? items_[static_cast<std::size_t>(row)] : -1; }
    // The row of an item, or -1 when it is not listed.
    int RowOf(int item) const {
        const auto found = std::lower_bound(items_.begin(), items_.end(), item);  // rows keep item order
        return found != items_.end() && *found == item ? static_cast<int>(found - items_.begin()) : -1;
    }
    QStringList Texts() const {
        QStringList texts;
        texts.reserve(size());
        texts << ManualEditEntry();
        for (std::size_t row = 1; row < items_.size(); ++row)
            texts << presets_[static_cast<std::size_t>(items_[row] - 1)].Text;
        return texts;
    }

private:
    struct Preset {
        QString Text;  // as listed
        QString Caption;
        QString Id;
    };
    std::vector<Preset> presets_;
    std::vector<int> items_;  // the item of each row
};

}  // namespace tembrel
