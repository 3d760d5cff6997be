/*
 * Answers a view's questions about one category straight from the preset table, with row 0 set
 * aside for the manual-edit entry. Rows and texts follow the table as it is at each call, so a
 * change to it must stand between the model's begin and end calls.
 */
#include "ui/presets/PresetListModel.h"

#include "core/presets/PresetTable.h"
#include "ui/presets/PresetTexts.h"

namespace tembrel {

TPresetListModel::TPresetListModel(const PresetTable& presets, BlockKind kind, QObject* parent)
    : QAbstractListModel(parent), presets_(presets), kind_(kind) {}

int TPresetListModel::rowCount(const QModelIndex& parent) const {
    // The list is flat, so an item has no children. Three presets make four rows.
    return parent.isValid() ? 0 : static_cast<int>(presets_[kind_].Presets.size()) + 1;
}

const PresetList& TPresetListModel::List() const { return presets_[kind_].Presets; }

QVariant TPresetListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::ToolTipRole) return {};
    const int row = index.row();
    if (row == 0) return role == Qt::ToolTipRole ? QVariant() : QVariant(ManualEditEntry());
    const PresetList& list = List();
    // A row equal to the size is still valid: with three presets, row 3 is position 2.
    if (row < 0 || static_cast<std::size_t>(row) > list.size()) return {};
    const auto position = static_cast<std::size_t>(row) - 1;
    if (role == Qt::ToolTipRole) return ShownPresetText(list, position, PresetList::Part::Caption);
    return PresetItemText(list, position);
}

}  // namespace tembrel
