// The commands of tembrel-cli. Each writes its machine output to `out`
// and its remarks to `err`, returns the exit status, and throws CliError
// (or DataFileError) when it cannot be carried out.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "CliArguments.h"

namespace tembrel::cli {

struct CommandContext {
    std::string DefaultPresetFolder;  // the folders the editor would use
    std::vector<std::string> SystemPresetFolders;
    std::string& out;
    std::ostream& err;
    // What the command has changed already, said when its output cannot be
    // written, so that nobody does it again.
    std::string& done;
};

int DumpCommand(const Invocation& invocation, const CommandContext& context);
int SetCommand(const Invocation& invocation, const CommandContext& context);
int ApplyCommand(const Invocation& invocation, const CommandContext& context);
int DiffCommand(const Invocation& invocation, const CommandContext& context);
int PresetsCommand(const Invocation& invocation, const CommandContext& context);
int PresetAddCommand(const Invocation& invocation, const CommandContext& context);
int ExportCommand(const Invocation& invocation, const CommandContext& context);
int ImportCommand(const Invocation& invocation, const CommandContext& context);

}  // namespace tembrel::cli
