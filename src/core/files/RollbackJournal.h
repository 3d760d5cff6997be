// Crash safety for a file rewritten in place (a profile held open, a
// writable file in a folder that takes no new file): before the rewrite, the
// file's old bytes go to a journal in the user's own state folder, flushed;
// the journal is removed once the new bytes are flushed. A journal that is
// still there names a rewrite that was cut short. It is trusted only as far
// as it must be: it is applied by its owner alone, from a folder that only
// that user can write, to a regular file of that user under its absolute
// path, and only when the file is provably that very rewrite cut short. A
// journal that finds its file changed since is set aside, never applied, and
// the user is told once.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/files/SystemFiles.h"

namespace tembrel {

// $XDG_STATE_HOME/tembrel, else ~/.local/state/tembrel, for an installed and
// a portable copy alike; empty when neither variable gives a folder.
std::string RollbackJournalFolder();

// Rewrites the open `file`, whose absolute path with no link on it is
// `target`, in place behind a journal in `journalFolder`: afterwards it holds
// `bytes`, or, after a crash and a recovery, its old bytes. Returns 0 or the
// errno of the step that failed; a journal that cannot be written fails the
// rewrite before the file is touched, and a rewrite that fails part-way puts
// the old bytes back; `noJournal`, when given, tells that the failure was
// that no journal could be kept, before the file was touched. Nobody may
// recover the file meanwhile: the caller holds the FolderWriteLock of its
// folder, or a lock on the file itself.
int RewriteInPlaceWithJournal(SystemFile::Handle file, const std::string& target, std::string_view bytes,
                              const std::string& journalFolder, bool* noJournal = nullptr);

// Whether `target` (absolute, no link on it) has a journal in the folder.
bool HasRollbackJournal(const std::string& target, const std::string& journalFolder);

// Applies or sets aside the journal of `target`, if it has one. The caller
// holds the FolderWriteLock of its folder. A file that cannot be written now,
// or that another program holds locked, keeps its journal for later.
void RecoverRewriteOf(const std::string& target, const std::string& journalFolder);

// Recovers every file that a journal in the folder names, each under the
// lock of its folder, and removes the unfinished journals of writers that
// no longer run. Whatever is odd in the folder is skipped with a notice.
// The editor and the command line call this as they start.
void RecoverInterruptedRewrites(const std::string& journalFolder);

// For tests: the points of a rewrite at which a crash is simulated. The hook
// is called at each; `index` counts the pieces of the new bytes written.
enum class RewriteStep { JournalStarted, JournalWritten, JournalNamed, PieceWritten, FileCut, FileFlushed };
using RewriteStepHook = void (*)(RewriteStep step, std::size_t index);
void SetRewriteStepHook(RewriteStepHook hook);

}  // namespace tembrel
