// The command line of tembrel-cli: a command, its operands and its options.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tembrel::cli {

struct Invocation {
    std::string Command;
    std::vector<std::string> Operands;
    bool Json = false;
    std::optional<std::string> PresetsDir;
    std::optional<std::string> Caption;
    std::optional<std::string> Note;
};

// Reads the arguments after the program's name. Options may stand anywhere
// after the command, as "--name value" or "--name=value"; "--" ends them.
// Throws CliError for an unknown command or option, an option the command
// does not take, or a wrong number of operands.
Invocation ParseArguments(const std::vector<std::string>& arguments);

}  // namespace tembrel::cli
