#include "CliArguments.h"

#include <cstring>
#include <limits>

#include "CliError.h"

namespace tembrel::cli {

namespace {

enum Option : unsigned { Json = 1, Presets = 2, Caption = 4, Note = 8 };

struct CommandRule {
    const char* Name;
    std::size_t MinOperands;
    std::size_t MaxOperands;
    unsigned Options;
    const char* Operands;  // for the message about a wrong count
};

constexpr std::size_t Many = std::numeric_limits<std::size_t>::max();

constexpr CommandRule Rules[] = {
    {"dump", 1, 1, Json | Presets, "файл профиля"},
    {"set", 2, Many, 0, "файл профиля и присваивания ИМЯ=ЗНАЧЕНИЕ"},
    {"apply", 3, 3, Presets, "файл профиля, категорию и пресет"},
    {"diff", 2, 2, Json | Presets, "два файла профилей"},
    {"presets", 0, 1, Json | Presets, "не больше одной категории"},
    {"preset-add", 2, 2, Presets | Caption | Note, "файл профиля и категорию"},
    {"export", 1, 1, Presets, "файл профиля"},
    {"import", 2, 2, 0, "файл профиля и файл текста (- для стандартного ввода)"},
};

struct OptionRule {
    const char* Name;
    Option Flag;
    bool TakesValue;
};

constexpr OptionRule OptionRules[] = {
    {"--json", Json, false},
    {"--presets", Presets, true},
    {"--caption", Caption, true},
    {"--note", Note, true},
};

const CommandRule& RuleOf(const std::string& command) {
    for (const CommandRule& rule : Rules)
        if (command == rule.Name) return rule;
    throw CliError("Неизвестная команда \"" + command + "\". Список команд: tembrel-cli --help.");
}

void Store(Invocation& invocation, Option flag, std::string value) {
    switch (flag) {
        case Json: invocation.Json = true; break;
        case Presets: invocation.PresetsDir = std::move(value); break;
        case Caption: invocation.Caption = std::move(value); break;
        case Note: invocation.Note = std::move(value); break;
    }
}

}  // namespace

Invocation ParseArguments(const std::vector<std::string>& arguments) {
    if (arguments.empty()) throw CliError("Не указана команда. Список команд: tembrel-cli --help.");
    Invocation invocation;
    invocation.Command = arguments[0];
    const CommandRule& rule = RuleOf(invocation.Command);
    bool optionsEnded = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (optionsEnded || argument.size() < 2 || argument.compare(0, 2, "--") != 0) {
            invocation.Operands.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        const std::size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        const OptionRule* option = nullptr;
        for (const OptionRule& candidate : OptionRules)
            if (name == candidate.Name) option = &candidate;
        if (!option || !(rule.Options & option->Flag))
            throw CliError("Команда " + invocation.Command + " не знает параметра \"" + name + "\".");
        std::string value;
        if (equals != std::string::npos) {
            if (!option->TakesValue) throw CliError("Параметр " + name + " не принимает значения.");
            value = argument.substr(equals + 1);
        } else if (option->TakesValue) {
            if (i + 1 >= arguments.size()) throw CliError("Параметру " + name + " нужно значение.");
            value = arguments[++i];
        }
        Store(invocation, option->Flag, std::move(value));
    }
    if (invocation.Operands.size() < rule.MinOperands || invocation.Operands.size() > rule.MaxOperands)
        throw CliError("Команде " + invocation.Command + " нужны: " + rule.Operands + ".");
    if ((rule.Options & Caption) && !invocation.Caption)
        throw CliError("Команде " + invocation.Command + " нужно наименование пресета: --caption ТЕКСТ.");
    return invocation;
}

}  // namespace tembrel::cli
