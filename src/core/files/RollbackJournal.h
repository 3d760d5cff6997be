// Crash safety for a file rewritten in place (a writable file in a folder
// that takes no new file): before the rewrite, the file's old bytes and its
// identity go to a journal in the user's state folder, flushed; the journal
// is removed once the new bytes are flushed. A journal that is still there
// names a rewrite that was cut short: the file is rolled back to its old
// bytes before anyone reads or writes it again.
#pragma once

#include <string>
#include <string_view>

namespace tembrel {

// $XDG_STATE_HOME/tembrel, else ~/.local/state/tembrel, for an installed and
// a portable copy alike; empty when neither variable gives a folder.
std::string RollbackJournalFolder();

// Rewrites the file in place behind a journal in `journalFolder`: afterwards
// it holds `bytes`, or, after a crash and a recovery, its old bytes. Returns
// 0 or the errno of the step that failed; a journal that cannot be written
// fails the rewrite before the file is touched, and a rewrite that fails
// part-way puts the old bytes back. The caller holds the FolderWriteLock of
// the file's folder; a journal the file still has is rolled back first.
int RewriteInPlaceWithJournal(const std::string& target, std::string_view bytes, const std::string& journalFolder);

// Rolls back every file that a journal in the folder names, when it is still
// the same file, and removes the journals; each under the lock of its
// file's folder, so that a rewrite under way is waited for. Best effort: a
// file that cannot be written keeps its journal for the next time. The
// editor and the command line call this as they start.
void RecoverInterruptedRewrites(const std::string& journalFolder);

}  // namespace tembrel
