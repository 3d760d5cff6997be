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

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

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
    // be saved or deleted; when it is in, the list shown is filled anew.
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

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CreateControls() override;
    void ShowLibraryLoading();
    // Lists the kind's presets, and says so when the list is empty because
    // the library is still loading or the category has none.
    void FillList(BlockKind kind);
    void FormShow();
    BlockKind Kind() const;
    int SelectedItem() const;
    void SelectItem(int item);
    // Runs `change` on the kind's category and lists it anew (the table
    // holds the file as the change wrote it); the caller selects an item.
    void ChangeCategory(BlockKind kind, const std::function<void()>& change);

    PresetTable& presets_;
    const EditorSession& session_;
    Prompter& prompter_;
    bool libraryLoading_ = false;

    QFrame* PPresets = nullptr;
    QLabel* LPresetsType = nullptr;
    QComboBox* CBPresetsType = nullptr;
    QLabel* LPresets = nullptr;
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
