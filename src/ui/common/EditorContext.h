// What main() creates once and hands to the windows: the folder of the
// settings file, the session of the open profile, the remembered settings,
// the prompter, the preset table and the two dialogs, which all outlive the
// main window.
#pragma once

#include <string>

#include "ui/common/ControlCreation.h"

namespace tembrel {

class EditorSession;
struct AppSettings;
class Prompter;
class PresetTable;
class THexEditForm;
class TPresetsForm;

struct EditorContext {
    std::string SettingsFolder;  // ends with a path delimiter
    EditorSession& Session;
    AppSettings& Settings;
    Prompter& prompter;
    PresetTable& Presets;
    THexEditForm& HexEditForm;
    TPresetsForm& PresetsForm;
    // The preset library is read on a thread of its own once the window is
    // up, instead of before the window is made.
    bool LoadPresetsInBackground = false;
    // The parameter pages, unseen while no profile is open, are built with
    // the window or when a profile is first opened.
    ControlCreation PageControls = ControlCreation::AtOnce;
    // The user's guide (its README.md) that Справка opens; empty when none was found.
    std::string GuidePath;
};

}  // namespace tembrel
