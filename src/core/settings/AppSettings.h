// What the program remembers: the state of the hint panel and the profiles
// opened last, each as it is now and as last stored.
#pragma once

#include <string>
#include <vector>

namespace tembrel {

struct AppSettings {
    bool HintWindowVisible = true;
    bool HintWindowVisibleSaved = true;
    std::vector<std::string> RecentFiles;  // newest first
    std::vector<std::string> RecentFilesSaved;

    bool Changed() const { return HintWindowVisible != HintWindowVisibleSaved || RecentFiles != RecentFilesSaved; }
};

}  // namespace tembrel
