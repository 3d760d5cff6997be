/*
 * Builds the names of temporary files and finds by those names the ones whose writer is gone. The
 * name carries the writer's process id, so TemporaryName and WriterOf must agree on its form.
 * RemoveLeftoverTemporaries reads the id out of each name in a folder and deletes only regular
 * files whose process no longer runs.
 */
#include "core/files/TemporaryFiles.h"

#include <algorithm>
#include <vector>

#include "core/files/AppFiles.h"
#include "core/files/FileAccess.h"
#include "core/files/SystemFiles.h"

namespace tembrel {

namespace {

// What ends the name of every temporary file of this program, and of no
// other program's file.
constexpr std::string_view TemporarySuffix = ".tembrel-new";

bool AllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The writer's process id in ".<name>.<pid>.<n>.tembrel-new"; 0 for any
// other name.
unsigned long WriterOf(std::string_view name) {
    if (name.size() <= TemporarySuffix.size() || name.substr(name.size() - TemporarySuffix.size()) != TemporarySuffix)
        return 0;
    name.remove_suffix(TemporarySuffix.size());
    const std::size_t counterDot = name.rfind('.');
    if (name.size() < 2 || name[0] != '.' || counterDot == std::string_view::npos || counterDot == 0) return 0;
    const std::size_t pidDot = name.rfind('.', counterDot - 1);
    if (pidDot == std::string_view::npos || pidDot < 2) return 0;
    // In ".a.ini.4711.2" (suffix already cut) counterDot is 11 and pidDot is 6, which leaves
    // "4711". Searching from the back lets the target's own name hold dots.
    const std::string_view pidText = name.substr(pidDot + 1, counterDot - pidDot - 1);
    // At most nine digits, so that std::stoul cannot overflow a 32-bit unsigned long.
    if (!AllDigits(name.substr(counterDot + 1)) || !AllDigits(pidText) || pidText.size() > 9) return 0;
    return std::stoul(std::string(pidText));
}

}  // namespace

std::string TemporaryName(const std::string& target) {
    static unsigned counter = 0;
    return JoinPath(FolderOf(target), "." + NameOf(target) + "." + std::to_string(CurrentProcessId()) + "." +
                                          std::to_string(++counter) + std::string(TemporarySuffix));
}

void RemoveLeftoverTemporaries(const std::string& folder) {
    std::vector<std::string> names;
    if (!FolderEntries(folder, names)) return;
    for (const std::string& name : names) {
        const unsigned long writer = WriterOf(name);
        // A file of this process may belong to a write still under way.
        if (writer == 0 || writer == CurrentProcessId() || ProcessRuns(writer)) continue;
        const std::string path = JoinPath(folder, name);
        FileFacts facts;
        // NoFollow judges a link itself and not what it points to, so a link or folder with a
        // fitting name stays.
        if (FactsOfPath(path, facts, LinkRule::NoFollow) && facts.Type == FileFacts::Kind::Regular) RemoveFile(path);
    }
}

}  // namespace tembrel
