// What the file layer notices without failing (a rollback journal set aside,
// an odd entry skipped, a folder held by another program) shown to the
// editor's user: in one message box for the notices that come together, on
// the window's thread, whichever thread noticed them. Notices from before the
// window shows wait for it.
#pragma once

class QWidget;

namespace tembrel {

class Prompter;

// From now on notices are kept for the window; before, they go to standard
// error. Call it before the first file is touched.
void CollectFileNotices();

// Shows the notices kept so far, and those to come, over the window.
void ShowFileNoticesIn(QWidget& window, Prompter& prompter);

}  // namespace tembrel
