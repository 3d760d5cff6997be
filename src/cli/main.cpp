// tembrel-cli: the profile and preset commands without a window.
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "CliArguments.h"
#include "CliError.h"
#include "CommandTable.h"
#include "HelpText.h"
#include "StandardOutput.h"
#include "core/files/AppFolders.h"
#include "core/files/DataFileError.h"
#include "core/files/FileErrors.h"
#include "core/files/FileNotices.h"
#include "core/files/PlainText.h"
#include "core/files/ProgramArguments.h"
#include "core/files/RollbackJournal.h"
#include "core/files/UninterruptedWrite.h"

namespace {

using tembrel::cli::ExitError;

// A message names files, presets and values as they were given or read:
// their control characters are escaped, so that none reaches the terminal.
void ReportError(const char* message) { std::cerr << "tembrel-cli: " << tembrel::EscapedControls(message) << '\n'; }

void NoticeOnStandardError(tembrel::NoticeKind, const std::string& text) { ReportError(text.c_str()); }

// Carries out the arguments, the output gathered in `out`; a command that
// cannot be carried out is said on standard error.
int Run(const std::vector<std::string>& arguments, std::string& out, std::string& done) {
    try {
        const tembrel::cli::Invocation invocation = tembrel::cli::ParseArguments(arguments);
        if (invocation.Help) {
            out = tembrel::cli::HelpText(invocation.Command);
            return 0;
        }
        if (invocation.Version) {
            out = "tembrel-cli " TEMBREL_VERSION "\n";
            return 0;
        }
        // The editor's folders: beside the program, or the user's and the system's when installed.
        const tembrel::AppFolders folders = tembrel::ResolveAppFolders(tembrel::ReadAppFolderInputs());
        // A rewrite in place that a crash cut short is undone before anything is read.
        tembrel::RecoverInterruptedRewrites(tembrel::RollbackJournalFolder());
        return tembrel::cli::FindCommand(invocation.Command)
            ->Run(invocation, {folders.UserPresetsFolder, folders.SystemPresetsFolders, out, std::cerr, done});
    } catch (const tembrel::cli::CliError& error) {
        ReportError(error.what());
    } catch (const tembrel::DataFileError& error) {
        ReportError(error.what());
    } catch (const std::bad_alloc&) {
        std::cerr << "tembrel-cli: Не хватает памяти.\n";
    }
    out.clear();
    return ExitError;
}

}  // namespace

int main(int argc, char** argv) {
    tembrel::PrepareStandardStreams();
    // Ctrl+C or a logout during a write ends the program once the write is done.
    tembrel::DeferTerminationDuringWrites();
    tembrel::SetNoticeSink(NoticeOnStandardError);
    std::string out, done;
    std::vector<std::string> arguments = tembrel::ProgramArguments(argc, argv);
    if (!arguments.empty()) arguments.erase(arguments.begin());
    const int status = Run(arguments, out, done);
    if (const std::error_code error = tembrel::cli::WriteStandardOutput(out)) {
        std::cerr << "tembrel-cli: Не удалось вывести результат: " << tembrel::ErrorReasonText(error) << '.'
                  << (done.empty() ? "" : " ") << done << '\n';
        return ExitError;
    }
    return status;
}
