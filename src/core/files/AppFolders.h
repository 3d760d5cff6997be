// Where the program keeps its settings and presets. One rule for the editor
// and the command-line tool:
// - portable: the folder of the executable is writable and holds no
//   installed data folder beside it (a build tree, an unpacked copy). The
//   settings file and "Presets" lie beside the executable.
// - installed: otherwise. The settings file lies in the user's configuration
//   folder, the user's presets in the user's data folder, and the presets
//   shipped with the program in the system data folders, read-only. On
//   Windows both of the user's folders are %APPDATA%\Tembrel, and the shipped
//   presets are those installed beside the executable alone.
// The rule itself touches nothing: ReadAppFolderInputs gathers its inputs
// from the process, and tests pass made-up ones.
#pragma once

#include <string>
#include <vector>

#include "core/files/AppFiles.h"

namespace tembrel {

struct AppFolderInputs {
    std::string ExecutableFolder;          // absolute, with or without a trailing delimiter
    bool ExecutableFolderWritable = true;  // the user may create files in it
    // "<ExecutableFolder>/../share/tembrel" exists: the program was installed
    // with its data, even into a folder the user can write (root, a prefix
    // of the user's own).
    bool InstalledDataBeside = false;
    // The environment values; empty when unset. On Windows the home is
    // USERPROFILE, the configuration and data homes are both APPDATA, and
    // there are no data folders of the system.
    std::string Home;
    std::string XdgConfigHome;
    std::string XdgDataHome;
    std::string XdgDataDirs;
    // What counts as absolute, the name of the program's folders and the
    // defaults where a variable is unset follow the system's conventions.
    PathStyle Style = NativePathStyle;
};

enum class AppFolderMode { Portable, Installed };

struct AppFolders {
    AppFolderMode Mode = AppFolderMode::Portable;
    // The folder of "Tembrel.ini", ending with a delimiter; what LoadSettings
    // and SaveSettings take.
    std::string SettingsFolder;
    std::string SettingsFile;  // SettingsFolder + "Tembrel.ini"
    // The folder that holds the user's "Presets", ending with a delimiter;
    // what the preset table takes.
    std::string UserDataFolder;
    std::string UserPresetsFolder;  // UserDataFolder + "Presets"
    // Read-only preset folders shipped with the program, first the one
    // installed beside the executable, then those of XDG_DATA_DIRS in their
    // order; no folder twice. Empty in portable mode.
    std::vector<std::string> SystemPresetsFolders;
};

AppFolders ResolveAppFolders(const AppFolderInputs& inputs);

// The inputs of this process: the folder of `executablePath` (the running
// program's own file when empty), whether it can be written, and the
// environment.
AppFolderInputs ReadAppFolderInputs(const std::string& executablePath = std::string());

// The file of the running program (/proc/self/exe, or on Windows what the
// system says the module is); empty when unknown.
std::string RunningExecutablePath();

// The user's home folder: HOME, or, where it is not set, the user's entry in
// the password database; on Windows USERPROFILE. Empty when none is given.
std::string HomeFolder();

// Where the program keeps its own state, such as the journals of rewrites
// cut short, for an installed and a portable copy alike:
// $XDG_STATE_HOME/tembrel, else ~/.local/state/tembrel; on Windows
// %LOCALAPPDATA%/Tembrel/State. Empty when none of these gives a folder.
std::string ProgramStateFolder();

}  // namespace tembrel
