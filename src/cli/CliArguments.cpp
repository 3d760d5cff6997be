/*
 * Turns the argument list into an Invocation in two passes. Sort first splits the arguments into
 * command, operands and options without rejecting anything, so a request for help is answered even
 * beside an unknown option. ParseArguments then passes help requests and lines without a command
 * to their own functions, and checks what remains against the command's row in the table before
 * Store copies each option over. A mistake leaves as CliError, so the caller gets a fully checked
 * Invocation or none.
 */
#include "CliArguments.h"

#include "CliError.h"
#include "CommandTable.h"

namespace tembrel::cli {

namespace {

// An argument that looked like an option, as written; Rule is null when the
// program has no option of that name.
struct WrittenOption {
    std::string Name;
    const OptionRule* Rule;
    std::optional<std::string> Value;  // after "=" or in the next argument
    bool ValueMissing = false;
};

// The arguments sorted into the command, its operands and its options,
// before anything about them is checked.
struct SortedArguments {
    std::optional<std::string> Command;
    std::vector<std::string> Operands;
    std::vector<WrittenOption> Options;
    bool Help = false;
    bool Version = false;
};

// An empty argument fails the size test too, so it counts as the command or an operand.
bool IsOption(const std::string& argument) { return argument.size() > 1 && argument[0] == '-'; }

SortedArguments Sort(const std::vector<std::string>& arguments) {
    SortedArguments sorted;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // The first argument that is no option becomes the command, even when it stands after
        // "--". Testing optionsEnded first makes a second "--" an ordinary operand.
        if (optionsEnded || !IsOption(argument)) {
            if (sorted.Command)
                sorted.Operands.push_back(argument);
            else
                sorted.Command = argument;
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            sorted.Help = true;
        } else if (argument == "--version") {
            sorted.Version = true;
        } else {
            const std::size_t equals = argument.find('=');
            // Only the first "=" splits: "--presets=a=b" gives the name "--presets" and the value
            // "a=b". Without "=", find returns npos and substr takes the whole argument.
            WrittenOption option{argument.substr(0, equals), nullptr, std::nullopt};
            option.Rule = FindOption(option.Name);
            // An option that takes a value swallows the next argument whatever it looks like, so
            // "--caption --json" sets the caption to "--json"; ++i keeps the loop from reading it
            // again. An unknown option swallows nothing, because without a Rule it cannot be told
            // whether a value follows.
            if (equals != std::string::npos)
                option.Value = argument.substr(equals + 1);
            else if (option.Rule && option.Rule->TakesValue && i + 1 < arguments.size())
                option.Value = arguments[++i];
            else if (option.Rule && option.Rule->TakesValue)
                option.ValueMissing = true;
            sorted.Options.push_back(std::move(option));
        }
    }
    return sorted;
}

const CommandRule& RuleOf(const std::string& command) {
    if (const CommandRule* rule = FindCommand(command)) return *rule;
    throw CliError("Неизвестная команда \"" + command + "\". Список команд: tembrel-cli --help.");
}

// A repeated option overwrites what the earlier one stored, so the last wins. `value` is ignored
// for Json.
void Store(Invocation& invocation, Option flag, std::string value) {
    switch (flag) {
        case Json: invocation.Json = true; break;
        case Presets: invocation.PresetsDir = std::move(value); break;
        case Caption: invocation.Caption = std::move(value); break;
        case Note: invocation.Note = std::move(value); break;
    }
}

// The help asked for by "--help [COMMAND]", "COMMAND --help" or "help [COMMAND]".
Invocation HelpInvocation(const SortedArguments& sorted) {
    Invocation invocation;
    invocation.Help = true;
    const bool helpCommand = sorted.Command == "help";
    if (helpCommand && sorted.Operands.size() > 1) throw CliError("Команде help нужны: не больше одной команды.");
    // After "help" the command to explain is the first operand; with "--help" it is the command
    // itself, and operands are ignored.
    const std::optional<std::string> named =
        helpCommand ? (sorted.Operands.empty() ? std::nullopt : std::optional(sorted.Operands[0])) : sorted.Command;
    // "help help" leaves Command empty and so asks for the full help, while an unknown name throws
    // in RuleOf.
    if (named && *named != "help") invocation.Command = RuleOf(*named).Name;
    return invocation;
}

// Arguments that name no command: --version alone, or an error.
Invocation WithoutCommand(const SortedArguments& sorted) {
    // Checked first so that a mistyped option is named in the message instead of being hidden
    // behind the missing command.
    for (const WrittenOption& option : sorted.Options)
        if (!option.Rule)
            throw CliError("Неизвестный параметр \"" + option.Name + "\". Список команд: tembrel-cli --help.");
    if (!sorted.Version || !sorted.Options.empty())
        throw CliError("Не указана команда. Список команд: tembrel-cli --help.");
    Invocation invocation;
    invocation.Version = true;
    return invocation;
}

}  // namespace

Invocation ParseArguments(const std::vector<std::string>& arguments) {
    const SortedArguments sorted = Sort(arguments);
    // Must precede the checks below: "help" has no row in the command table, so RuleOf would
    // reject it.
    if (sorted.Help || sorted.Command == "help") return HelpInvocation(sorted);
    if (!sorted.Command) return WithoutCommand(sorted);
    Invocation invocation;
    invocation.Command = *sorted.Command;
    const CommandRule& rule = RuleOf(invocation.Command);
    if (sorted.Version) throw CliError("Команда " + invocation.Command + " не знает параметра \"--version\".");
    for (const WrittenOption& option : sorted.Options) {
        const std::string& name = option.Name;
        if (!option.Rule)
            throw CliError("Неизвестный параметр \"" + name + "\". Параметры команды: tembrel-cli help " +
                           invocation.Command + ".");
        // Both sides are bit masks: dump accepts Json | Presets = 3, and 3 & Caption (4) is 0, so
        // "--caption" is refused there.
        if (!(rule.Options & option.Rule->Flag))
            throw CliError("Команда " + invocation.Command + " не знает параметра \"" + name + "\".");
        if (option.ValueMissing) throw CliError("Параметру " + name + " нужно значение.");
        // "--json=" is refused as well, since its Value is present though empty.
        if (option.Value && !option.Rule->TakesValue) throw CliError("Параметр " + name + " не принимает значения.");
        // The empty default is reached only by options that take no value; a missing value has
        // thrown above.
        Store(invocation, option.Rule->Flag, option.Value.value_or(std::string()));
    }
    invocation.Operands = sorted.Operands;
    if (invocation.Operands.size() < rule.MinOperands || invocation.Operands.size() > rule.MaxOperands)
        throw CliError("Команде " + invocation.Command + " нужны: " + rule.Operands + ".");
    // A command that accepts a caption also requires one. PresetAddCommand dereferences Caption
    // relying on this.
    if ((rule.Options & Caption) && !invocation.Caption)
        throw CliError("Команде " + invocation.Command + " нужно наименование пресета: --caption ТЕКСТ.");
    return invocation;
}

}  // namespace tembrel::cli
