// The remembered state of the hint panel: as it is now and as last stored.
#pragma once

namespace tembrel {

struct AppSettings {
    bool HintWindowVisible = true;
    bool HintWindowVisibleSaved = true;
};

}  // namespace tembrel
