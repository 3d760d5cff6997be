#include <windows.h>

#include <cerrno>

#include "core/files/SystemFiles.h"
#include "core/files/TemporaryFiles.h"
#include "core/files/WindowsApi.h"

namespace tembrel {

int ReplaceThroughNewFile(const std::string& target, std::string_view bytes, bool replacesExisting) {
    std::string name;
    SystemFile file;
    for (int attempt = 0; attempt < 100 && !file.IsOpen(); ++attempt) {
        name = TemporaryName(target);
        file = CreateNewFile(name);
        if (!file.IsOpen() && errno != EEXIST) return errno;
    }
    if (!file.IsOpen()) return errno;
    // The new file goes when anything fails before it takes the name.
    struct Leftover {
        std::string& Name;
        ~Leftover() {
            if (!Name.empty()) RemoveFile(Name);
        }
    } leftover{name};
    if (!WriteAllAt(file.Get(), bytes) || !FlushFile(file.Get()) || !file.Close()) return errno;
    if (replacesExisting) {
        // The new file takes the old one's rights and attributes as well.
        if (!ReplaceFileW(WidePath(target).c_str(), WidePath(name).c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                          nullptr, nullptr))
            return SetErrnoFromWindowsError();
    } else if (!RenameFile(name, target)) {
        return errno;
    }
    name.clear();
    return 0;
}

}  // namespace tembrel
