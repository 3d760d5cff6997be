#include "core/files/AppFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/files/AppFiles.h"

namespace tembrel {

namespace {

constexpr const char* ProgramFolderName = "tembrel";
constexpr const char* DefaultDataDirs = "/usr/local/share/:/usr/share/";

std::string WithDelimiter(std::string folder) {
    if (folder.empty() || folder.back() != PathDelimiter) folder += PathDelimiter;
    return folder;
}

// "a/b/../c/" as "a/c/": the folder names shown to the user and compared.
std::string NormalFolder(const std::string& folder) {
    return WithDelimiter(std::filesystem::path(folder).lexically_normal().generic_string());
}

// A base folder of the XDG variable when it is absolute (relative values
// are to be ignored), else HOME + `fallback`.
std::string BaseFolder(const std::string& value, const std::string& home, const char* fallback) {
    if (!value.empty() && value.front() == PathDelimiter) return NormalFolder(value);
    if (home.empty()) return std::string();
    return NormalFolder(JoinPath(home, fallback));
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

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : std::string();
}

}  // namespace

AppFolders ResolveAppFolders(const AppFolderInputs& inputs) {
    AppFolders folders;
    const std::string programFolder = NormalFolder(inputs.ExecutableFolder);
    const std::string configBase = BaseFolder(inputs.XdgConfigHome, inputs.Home, ".config");
    const std::string dataBase = BaseFolder(inputs.XdgDataHome, inputs.Home, ".local/share");
    // Without a home folder there is nowhere else to go: the files stay
    // beside the program, and a save that cannot be made says so.
    const bool installed =
        (!inputs.ExecutableFolderWritable || inputs.InstalledDataBeside) && !configBase.empty() && !dataBase.empty();
    if (installed) {
        folders.Mode = AppFolderMode::Installed;
        folders.SettingsFolder = WithDelimiter(configBase + ProgramFolderName);
        folders.UserDataFolder = WithDelimiter(dataBase + ProgramFolderName);
        AddOnce(folders.SystemPresetsFolders, PresetFolderPath(NormalFolder(programFolder + "../share/tembrel")));
        const std::string dataDirs = inputs.XdgDataDirs.empty() ? DefaultDataDirs : inputs.XdgDataDirs;
        for (const std::string& base : SplitList(dataDirs))
            if (!base.empty() && base.front() == PathDelimiter)
                AddOnce(folders.SystemPresetsFolders, PresetFolderPath(NormalFolder(base) + ProgramFolderName + "/"));
    } else {
        folders.SettingsFolder = programFolder;
        folders.UserDataFolder = programFolder;
    }
    folders.SettingsFile = SettingsFilePath(folders.SettingsFolder);
    folders.UserPresetsFolder = PresetFolderPath(folders.UserDataFolder);
    // XDG_DATA_HOME may stand among XDG_DATA_DIRS too: that folder is the user's own.
    std::vector<std::string>& system = folders.SystemPresetsFolders;
    system.erase(std::remove(system.begin(), system.end(), folders.UserPresetsFolder), system.end());
    return folders;
}

std::string HomeFolder() {
    const std::string home = Environment("HOME");
    if (!home.empty()) return home;
    // A session started without HOME (a service, `env -i`): the user's own entry.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return std::string();
}

std::string RunningExecutablePath() {
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

AppFolderInputs ReadAppFolderInputs(const std::string& executablePath) {
    AppFolderInputs inputs;
    const std::string path = executablePath.empty() ? RunningExecutablePath() : executablePath;
    std::error_code error;
    inputs.ExecutableFolder = std::filesystem::absolute(path, error).parent_path().string();
    inputs.ExecutableFolderWritable = ::access(inputs.ExecutableFolder.c_str(), W_OK) == 0;
    inputs.InstalledDataBeside =
        std::filesystem::is_directory(std::filesystem::path(inputs.ExecutableFolder) / "../share/tembrel", error);
    inputs.Home = HomeFolder();
    inputs.XdgConfigHome = Environment("XDG_CONFIG_HOME");
    inputs.XdgDataHome = Environment("XDG_DATA_HOME");
    inputs.XdgDataDirs = Environment("XDG_DATA_DIRS");
    return inputs;
}

}  // namespace tembrel
