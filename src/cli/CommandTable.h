// Every command of tembrel-cli in one table: what the parser accepts, what
// the help shows and what runs are read from the same row.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "Commands.h"

namespace tembrel::cli {

enum Option : unsigned { Json = 1, Presets = 2, Caption = 4, Note = 8 };

struct OptionRule {
    const char* Name;
    Option Flag;
    bool TakesValue;
    const char* Usage;  // as the usage lines show it
};

struct CommandRule {
    const char* Name;
    std::size_t MinOperands;
    std::size_t MaxOperands;
    unsigned Options;
    const char* OperandUsage;  // the operands in the usage line
    const char* Operands;      // for the message about a wrong count
    const char* Description;   // one line of the help
    int (*Run)(const Invocation&, const CommandContext&);
};

// A range over a constant table, for range-for.
template <typename Row>
struct TableRows {
    const Row* First;
    const Row* Last;
    const Row* begin() const { return First; }
    const Row* end() const { return Last; }
};

// In the order of the usage lines.
TableRows<CommandRule> CommandRules();
// In the order the usage lines list them.
TableRows<OptionRule> OptionRules();

// The command of that name, or null.
const CommandRule* FindCommand(std::string_view name);
// The option of that name ("--json"), or null.
const OptionRule* FindOption(std::string_view name);

}  // namespace tembrel::cli
