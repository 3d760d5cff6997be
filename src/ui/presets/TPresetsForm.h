// The presets window: lists the presets of one block kind, gives a preset a
// new caption and note, deletes it, or turns the block of that kind in the
// open profile into a new preset. Every save and delete goes to the preset
// file at once; the window then reads the category again and has the block
// selector of the main window refreshed. One instance serves the whole run
// and keeps the kind the user chose from one showing to the next.
#pragma once

#include <functional>
#include <string>

#include "core/profile/BlockCatalogue.h"
#include "ui/common/OnDemandDialog.h"
#include "ui/common/AnchoredPlacement.h"
#include "ui/presets/FilteredPresetRows.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;

namespace tembrel {

class EditorSession;
class PresetTable;
class Prompter;

class TPresetsForm : public TOnDemandDialog {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 497;
    static constexpr int ClientHeight = 316;

    // The table, the session and the prompter must outlive the window. The
    // window only reads the open profile's image.
    TPresetsForm(PresetTable& presets, const EditorSession& session, Prompter& prompter,
                 ControlCreation controls = ControlCreation::AtOnce, QWidget* parent = nullptr);
    ~TPresetsForm() override;

    // While the library is being read, the lists are empty and nothing can
    // be typed, saved or deleted; when it is in, the list shown is filled anew.
    // Given before the controls are made, the state waits for them.
    void SetLibraryLoading(bool loading);
    bool LibraryLoading() const { return libraryLoading_; }

signals:
    // Before and after a change of a category in the table (also one that
    // failed), so that whoever shows the kind's presets elsewhere lets go of
    // them first and lists them anew after.
    void CategoryAboutToChange(tembrel::BlockKind kind);
    void CategoryChanged(tembrel::BlockKind kind);

public slots:
    void CBPresetsTypeChange();
    void LBPresetsClick();
    void BSaveClick();
    void BDeleteClick();

    // Closing, by any way, first asks what to do with a caption or note
    // typed and not saved; the answer Отмена keeps the window open.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls() override;
    void FormShow();
    // Shows the kind's presets with the manual-edit entry chosen.
    void ShowKind(BlockKind kind);
    // Chooses the item: lists it and shows its texts in the fields.
    void Choose(int item);
    // Lists the rows that the filter leaves, the chosen item among them,
    // and says why when no preset is listed.
    void ListRows();
    void ApplyFilter();
    // The kind that the type list shows; kind_ is the kind listed.
    BlockKind TypeListKind() const;
    // The item of the list's current row, -1 for a row that is no item.
    int CurrentRowItem() const;
    void ShowChosenTexts();
    void EnableControls();
    bool IsSystemPreset(int item) const;
    bool TextChanged() const;
    // Whether the window may go on to something else: asks what to do with
    // a changed caption or note and saves it on Да. A preset that the save
    // adds moves the ones after it on; `target`, an item to go to, follows.
    bool MayLeaveTypedText(int* target = nullptr);
    // Saves the fields into the chosen preset, or a new one made from the
    // block when the manual-edit entry is chosen, and chooses the preset
    // saved; reports each outcome to the user. Returns whether it saved.
    bool SaveTypedText();
    // Runs `change` on the kind's category and reads its texts anew (the
    // table holds the file as the change wrote it); the caller lists them.
    void ChangeCategory(BlockKind kind, const std::function<void()>& change);

    PresetTable& presets_;
    const EditorSession& session_;
    Prompter& prompter_;
    bool libraryLoading_ = false;
    BlockKind kind_ = BlockKind::AC_TX_8;  // the kind listed
    int chosen_ = 0;                       // the item the fields show
    QString shownCaption_;                 // the texts the fields got when the item was chosen
    QString shownNote_;
    FilteredPresetRows rows_;
    AnchoredPlacement placement_{QSize(ClientWidth, ClientHeight)};

    QScrollArea* scroller_ = nullptr;
    QWidget* client_ = nullptr;
    QFrame* PPresets = nullptr;
    QLabel* LPresetsType = nullptr;
    QComboBox* CBPresetsType = nullptr;
    QLabel* LPresets = nullptr;
    QLineEdit* EFilter = nullptr;
    QListWidget* LBPresets = nullptr;
    QLabel* LCaption = nullptr;
    QLineEdit* ECaption = nullptr;
    QLabel* LNote = nullptr;
    QLineEdit* ENote = nullptr;
    QPushButton* BDelete = nullptr;
    QPushButton* BSave = nullptr;
    QPushButton* BClose = nullptr;
};

}  // namespace tembrel
