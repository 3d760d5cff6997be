// A data block's list of presets. Open, it is as wide as its longest item, up
// to the screen; closed, its tooltip is the whole caption of the preset it
// shows.
#pragma once

#include <QComboBox>

namespace tembrel {

class TPresetListModel;

class TPresetComboBox : public QComboBox {
public:
    // Takes `model` over. The model first, while the box has no list yet:
    // giving a list a model is costly.
    TPresetComboBox(TPresetListModel* model, QWidget* parent);

    void showPopup() override;

private:
    // The width that shows the longest item whole, up to the screen's.
    int WidestItemWidth() const;
};

}  // namespace tembrel
