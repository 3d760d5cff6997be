#include "ui/presets/PresetListModel.h"

#include "core/presets/PresetTable.h"
#include "ui/presets/PresetTexts.h"

namespace tembrel {

TPresetListModel::TPresetListModel(const PresetTable& presets, BlockKind kind, QObject* parent)
    : QAbstractListModel(parent), presets_(presets), kind_(kind) {}

int TPresetListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(presets_[kind_].Presets.size()) + 1;
}

QVariant TPresetListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    const int row = index.row();
    if (row == 0) return ManualEditEntry();
    const PresetList& list = presets_[kind_].Presets;
    if (row < 0 || static_cast<std::size_t>(row) > list.size()) return {};
    return PresetItemText(list, static_cast<std::size_t>(row) - 1);
}

}  // namespace tembrel
