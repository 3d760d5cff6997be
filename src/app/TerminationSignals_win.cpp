#include "app/TerminationSignals.h"

namespace tembrel {

// A window program has no console, so no console event reaches it; logoff
// and shutdown come to it through the session manager alone.
void CloseOnTerminationSignals(QWidget&) {}

}  // namespace tembrel
