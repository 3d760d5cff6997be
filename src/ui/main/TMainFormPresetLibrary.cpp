// The main window's preset library read in the background.
#include <QTimer>
#include <utility>

#include "ui/common/GuardedHandler.h"
#include "ui/main/ParameterPages.h"
#include "ui/main/PresetLibraryLoader.h"
#include "ui/main/TMainForm.h"
#include "ui/presets/TPresetsForm.h"
#include "ui/session/EditorSession.h"

namespace tembrel {

void TMainForm::ScheduleLoadingPresets() {
    presetLoader_ = new TPresetLibraryLoader(context_.Presets, this);
    connect(presetLoader_, &TPresetLibraryLoader::Loaded, this, Guarded([this] { TakeLoadedPresets(); }));
    context_.PresetsForm.SetLibraryLoading(true);
    // Starts when the event loop first turns, after the window went up.
    QTimer::singleShot(0, presetLoader_, &TPresetLibraryLoader::Start);
}

void TMainForm::TakeLoadedPresets() {
    TPresetLibraryLoader* loader = std::exchange(presetLoader_, nullptr);
    loader->deleteLater();  // it is reporting
    // Pages not yet built list the library when they are.
    if (pages_) pages_->BeginPresetsChange();
    context_.Presets = loader->TakeLibrary();
    context_.PresetsForm.SetLibraryLoading(false);
    if (pages_) pages_->EndPresetsChange(session_.IsOpen());
    RefreshComparison();
    loader->ThrowFailure();
}

}  // namespace tembrel
