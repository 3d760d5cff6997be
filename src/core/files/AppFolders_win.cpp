#include <windows.h>

#include <algorithm>
#include <string>

#include "core/files/AppFiles.h"
#include "core/files/AppFolders.h"
#include "core/files/WindowsApi.h"

namespace tembrel {

const PathStyle NativePathStyle = PathStyle::Windows;

namespace {

// A path the system gave, in the program's form: UTF-8 with '/'.
std::string InternalPath(const std::wstring& native) {
    std::string path = Utf8Of(native.data(), static_cast<int>(native.size()));
    std::replace(path.begin(), path.end(), '\\', PathDelimiter);
    return path;
}

// The value of an environment variable as a path in the program's form; empty when unset.
std::string EnvironmentPath(const wchar_t* name) {
    std::wstring value(256, L'\0');
    for (;;) {
        const DWORD length = ::GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size()));
        if (length == 0) return std::string();
        if (length < value.size()) {
            value.resize(length);
            return InternalPath(value);
        }
        value.resize(length);  // the room it needs, its terminating null counted
    }
}

// The full path of `path`, relative or not, in the program's form.
std::string FullPath(const std::string& path) {
    const std::wstring wide = WidePath(path);
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (length == 0) return path;
        if (length < full.size()) {
            full.resize(length);
            return InternalPath(full);
        }
        full.resize(length);
    }
}

// "C:/Program Files/Tembrel/bin" of ".../bin/tembrel.exe"; a drive's root keeps its delimiter.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return std::string();
    return path.substr(0, slash == 2 && path[1] == ':' ? 3 : slash);
}

// Whether a file can be made in the folder, found by making one: the
// access rights that Windows reports do not say so.
bool CanCreateFilesIn(const std::string& folder) {
    const std::string probe = JoinPath(folder, ".tembrel-write-probe-" + std::to_string(::GetCurrentProcessId()));
    const HANDLE file =
        ::CreateFileW(WidePath(probe).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                      FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    ::CloseHandle(file);
    return true;
}

bool IsFolder(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesW(WidePath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

std::string HomeFolder() {
    const std::string profile = EnvironmentPath(L"USERPROFILE");
    if (!profile.empty()) return profile;
    const std::string drive = EnvironmentPath(L"HOMEDRIVE");
    const std::string path = EnvironmentPath(L"HOMEPATH");
    return drive.empty() || path.empty() ? std::string() : drive + path;
}

std::string RunningExecutablePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return std::string();
        if (length < path.size()) {
            path.resize(length);
            return InternalPath(path);
        }
        path.resize(path.size() * 2);  // cut short: a longer buffer
    }
}

std::string ProgramStateFolder() {
    const std::string local = EnvironmentPath(L"LOCALAPPDATA");
    if (!IsAbsolutePath(local)) return std::string();
    return JoinPath(JoinPath(local, "Tembrel"), "State");
}

AppFolderInputs ReadAppFolderInputs(const std::string& executablePath) {
    AppFolderInputs inputs;
    inputs.ExecutableFolder = FolderOf(FullPath(executablePath.empty() ? RunningExecutablePath() : executablePath));
    inputs.ExecutableFolderWritable = CanCreateFilesIn(inputs.ExecutableFolder);
    inputs.InstalledDataBeside = IsFolder(JoinPath(inputs.ExecutableFolder, "../share/tembrel"));
    inputs.Home = HomeFolder();
    const std::string appData = EnvironmentPath(L"APPDATA");
    inputs.XdgConfigHome = appData;
    inputs.XdgDataHome = appData;
    return inputs;
}

}  // namespace tembrel
