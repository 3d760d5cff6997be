// A data block's list of presets. Open, it is as wide as its longest item, up
// to the screen, and typing narrows it to the presets whose caption or Id
// holds the typed text, case aside, while the box shows what was typed; the
// manual-edit entry always stays first. Closed, its tooltip is the whole
// caption of the preset it shows.
#pragma once

#include <QComboBox>
#include <QString>

#include "ui/presets/FilteredPresetRows.h"

namespace tembrel {

class TPresetListModel;

class TPresetComboBox : public QComboBox {
public:
    // Takes `model` over. The model first, while the box has no list yet:
    // giving a list a model is costly.
    TPresetComboBox(TPresetListModel* model, QWidget* parent);

    void showPopup() override;
    void hidePopup() override;

    // What was typed into the open list; empty while it lists every preset.
    QString Filter() const { return filter_; }

protected:
    // Typed text, Backspace and Escape in the open list change the filter.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The width that shows the longest item whole, up to the screen's.
    int WidestItemWidth() const;
    // Lists the items that match `filter` and highlights the first preset
    // among them, or the box's own item when nothing is typed.
    void SetFilter(const QString& filter);

    TPresetListModel* model_;
    FilteredPresetRows rows_;
    bool rowsRead_ = false;  // rows_ holds the texts of the model's presets
    bool listWatched_ = false;
    QString filter_;
};

}  // namespace tembrel
