// A preset list over one category of the table, item 0 the manual-edit entry:
// nothing is copied, each item's text is read from the table when a view
// shows it, so thirteen lists of a large library cost no memory of their own.
// An item's tooltip is the preset's whole caption.
#pragma once

#include <QAbstractListModel>

#include "core/profile/BlockCatalogue.h"

namespace tembrel {

class PresetList;
class PresetTable;

class TPresetListModel : public QAbstractListModel {
public:
    TPresetListModel(const PresetTable& presets, BlockKind kind, QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // The category listed.
    const PresetList& List() const;

    // Around a change of the category in the table: before it, the views let
    // go of its items (Qt's models must say so before their data change);
    // after it, they list it anew.
    void BeginCategoryChange() { beginResetModel(); }
    void EndCategoryChange() { endResetModel(); }

private:
    const PresetTable& presets_;
    BlockKind kind_;
};

}  // namespace tembrel
