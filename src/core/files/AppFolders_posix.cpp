/*
 * Gathers from a POSIX process what ResolveAppFolders decides on: the executable's folder, whether
 * it is writable, and the environment. Values are passed on raw, since the resolver itself drops
 * relative ones; ProgramStateFolder bypasses the resolver and so checks its own. Failed lookups
 * mostly end as empty strings or false instead of exceptions.
 */
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/files/AppFiles.h"
#include "core/files/AppFolders.h"

namespace tembrel {

const PathStyle NativePathStyle = PathStyle::Posix;

namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    // A std::string must not be built from a null pointer, so an unset variable becomes empty, the
    // same as one set to nothing.
    return value ? value : std::string();
}

}  // namespace

std::string HomeFolder() {
    const std::string home = Environment("HOME");
    if (!home.empty()) return home;
    // A session started without HOME (a service, `env -i`): the user's own entry.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A result of 0 with `found` still null means the user has no entry. The folder name points
    // into `buffer`, so it is copied into the returned string before the buffer goes.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return std::string();
}

std::string RunningExecutablePath() {
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

std::string ProgramStateFolder() {
    const std::string state = Environment("XDG_STATE_HOME");
    // A relative value is ignored like an unset one, or the state would move with the current
    // folder.
    if (IsAbsolutePath(state)) return JoinPath(state, "tembrel");
    const std::string home = HomeFolder();
    if (IsAbsolutePath(home)) return JoinPath(JoinPath(home, ".local/state"), "tembrel");
    return std::string();
}

AppFolderInputs ReadAppFolderInputs(const std::string& executablePath) {
    AppFolderInputs inputs;
    const std::string path = executablePath.empty() ? RunningExecutablePath() : executablePath;
    std::error_code error;
    // "/opt/t/bin/tembrel" gives "/opt/t/bin", without a trailing delimiter.
    inputs.ExecutableFolder = std::filesystem::absolute(path, error).parent_path().string();
    inputs.ExecutableFolderWritable = ::access(inputs.ExecutableFolder.c_str(), W_OK) == 0;
    // With `error` passed, a folder that is missing or cannot be examined reads as false and does
    // not throw.
    inputs.InstalledDataBeside =
        std::filesystem::is_directory(std::filesystem::path(inputs.ExecutableFolder) / "../share/tembrel", error);
    inputs.Home = HomeFolder();
    inputs.XdgConfigHome = Environment("XDG_CONFIG_HOME");
    inputs.XdgDataHome = Environment("XDG_DATA_HOME");
    inputs.XdgDataDirs = Environment("XDG_DATA_DIRS");
    return inputs;
}

}  // namespace tembrel
