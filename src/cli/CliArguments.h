// The command line of tembrel-cli: a command, its operands and its options.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tembrel::cli {

struct Invocation {
    std::string Command;  // with Help, the command to explain or empty for all
    std::vector<std::string> Operands;
    bool Help = false;
    bool Version = false;
    bool Json = false;
    std::optional<std::string> PresetsDir;
    std::optional<std::string> Caption;
    std::optional<std::string> Note;
};

// Reads the arguments after the program's name. Options may stand before
// the command and after it, as "--name value" or "--name=value"; "--" ends
// them, and "-" alone is an operand. "--help" (or "-h") anywhere, and the
// command "help", ask for the help of the command named, or of all.
// Throws CliError for an unknown command or option, an option the command
// does not take, or a wrong number of operands.
Invocation ParseArguments(const std::vector<std::string>& arguments);

}  // namespace tembrel::cli
