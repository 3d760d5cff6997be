#include "core/files/AppFolders.h"

#include <algorithm>

namespace tembrel {

namespace {

// Where each system keeps a program's files when no variable says.
struct SystemConventions {
    const char* ProgramFolder;    // the program's folder in the user's and the system's data folders
    const char* ConfigUnderHome;  // the user's configuration folder, from the home folder
    const char* DataUnderHome;    // the user's data folder, from the home folder
    const char* DefaultDataDirs;  // the system's data folders, ':' between them
};

constexpr SystemConventions PosixConventions{"tembrel", ".config", ".local/share", "/usr/local/share/:/usr/share/"};
constexpr SystemConventions WindowsConventions{"Tembrel", "AppData/Roaming", "AppData/Roaming", ""};

const SystemConventions& ConventionsOf(PathStyle style) {
    return style == PathStyle::Windows ? WindowsConventions : PosixConventions;
}

std::string WithDelimiter(std::string folder) {
    if (folder.empty() || folder.back() != PathDelimiter) folder += PathDelimiter;
    return folder;
}

// "a/b/../c/" as "a/c/": the folder names shown to the user and compared.
// Worked out by hand, not by std::filesystem, whose rules are those of the
// system it runs on: "//server" is a root on Windows alone.
std::string NormalFolder(std::string folder, PathStyle style) {
    if (style == PathStyle::Windows) std::replace(folder.begin(), folder.end(), '\\', PathDelimiter);
    const std::size_t root = RootLength(folder, style);
    std::vector<std::string> names;
    for (std::size_t start = root; start < folder.size();) {
        const std::size_t end = std::min(folder.find(PathDelimiter, start), folder.size());
        const std::string name = folder.substr(start, end - start);
        start = end + 1;
        if (name.empty() || name == ".") continue;
        if (name != "..")
            names.push_back(name);
        else if (!names.empty() && names.back() != "..")
            names.pop_back();
        else if (root == 0)
            names.push_back(name);
    }
    std::string normal = folder.substr(0, root);
    if (root > 0 && normal.back() != PathDelimiter) normal += PathDelimiter;
    for (const std::string& name : names) normal += name + PathDelimiter;
    return WithDelimiter(normal);
}

// A base folder of the variable when it is absolute (relative values are
// to be ignored), else HOME + `fallback`.
std::string BaseFolder(const std::string& value, const AppFolderInputs& inputs, const char* fallback) {
    if (IsAbsolutePath(value, inputs.Style)) return NormalFolder(value, inputs.Style);
    if (inputs.Home.empty()) return std::string();
    return NormalFolder(JoinPath(inputs.Home, fallback), inputs.Style);
}

std::vector<std::string> SplitList(const std::string& list) {
    std::vector<std::string> items;
    std::size_t start = 0;
    for (std::size_t colon = list.find(':');; colon = list.find(':', start)) {
        items.push_back(list.substr(start, colon - start));
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    return items;
}

void AddOnce(std::vector<std::string>& folders, const std::string& folder) {
    for (const std::string& known : folders)
        if (known == folder) return;
    folders.push_back(folder);
}

}  // namespace

AppFolders ResolveAppFolders(const AppFolderInputs& inputs) {
    const SystemConventions& system = ConventionsOf(inputs.Style);
    AppFolders folders;
    const std::string programFolder = NormalFolder(inputs.ExecutableFolder, inputs.Style);
    const std::string configBase = BaseFolder(inputs.XdgConfigHome, inputs, system.ConfigUnderHome);
    const std::string dataBase = BaseFolder(inputs.XdgDataHome, inputs, system.DataUnderHome);
    // Without a home folder there is nowhere else to go: the files stay
    // beside the program, and a save that cannot be made says so.
    const bool installed =
        (!inputs.ExecutableFolderWritable || inputs.InstalledDataBeside) && !configBase.empty() && !dataBase.empty();
    if (installed) {
        folders.Mode = AppFolderMode::Installed;
        folders.SettingsFolder = WithDelimiter(configBase + system.ProgramFolder);
        folders.UserDataFolder = WithDelimiter(dataBase + system.ProgramFolder);
        AddOnce(folders.SystemPresetsFolders,
                PresetFolderPath(NormalFolder(programFolder + "../share/tembrel", inputs.Style)));
        const std::string dataDirs = inputs.XdgDataDirs.empty() ? system.DefaultDataDirs : inputs.XdgDataDirs;
        for (const std::string& base : SplitList(dataDirs))
            if (IsAbsolutePath(base, inputs.Style))
                AddOnce(folders.SystemPresetsFolders,
                        PresetFolderPath(NormalFolder(base, inputs.Style) + system.ProgramFolder + "/"));
    } else {
        folders.SettingsFolder = programFolder;
        folders.UserDataFolder = programFolder;
    }
    folders.SettingsFile = SettingsFilePath(folders.SettingsFolder);
    folders.UserPresetsFolder = PresetFolderPath(folders.UserDataFolder);
    // XDG_DATA_HOME may stand among XDG_DATA_DIRS too: that folder is the user's own.
    std::vector<std::string>& shipped = folders.SystemPresetsFolders;
    shipped.erase(std::remove(shipped.begin(), shipped.end(), folders.UserPresetsFolder), shipped.end());
    return folders;
}

}  // namespace tembrel
