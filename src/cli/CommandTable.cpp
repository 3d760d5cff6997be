/*
 * Keeps the commands and options in two constant tables and lets other code walk or search them.
 * RowsOf exposes an array as a pair of pointers for range-for, while the Find functions scan for
 * an exact name. The pointers handed out lead into static tables, so they stay valid while the
 * program runs, and the argument parser keeps them in its options.
 */
#include "CommandTable.h"

#include <iterator>
#include <limits>

namespace tembrel::cli {

namespace {

// No operand count can exceed this value, so the upper check in ParseArguments never fails for
// such a command.
constexpr std::size_t Many = std::numeric_limits<std::size_t>::max();

// The usage lines are read by the shell completion's generator: each must
// stay on one line of at most 80 columns, hence the short placeholder T.
constexpr CommandRule Commands[] = {
    {"dump", 1, 1, Json | Presets, "PROFILE", "файл профиля", "все поля, ячейки маршрутизации и блоки данных профиля",
     DumpCommand},
    {"set", 2, Many, 0, "PROFILE NAME=HH [NAME=HH ...]", "файл профиля и присваивания ИМЯ=ЗНАЧЕНИЕ",
     "записать значения полей или ячеек (одна или две шестнадцатеричные цифры)", SetCommand},
    {"apply", 3, 3, Presets, "PROFILE CATEGORY PRESET", "файл профиля, категорию и пресет",
     "записать в блок данных пресет (идентификатор или наименование)", ApplyCommand},
    {"diff", 2, 2, Json | Presets, "PROFILE_A PROFILE_B", "два файла профилей",
     "различия двух профилей; код выхода 0 - равны, 1 - различаются, 2 - ошибка", DiffCommand},
    {"presets", 0, 1, Json | Presets, "[CATEGORY]", "не больше одной категории",
     "категории пресетов или пресеты одной категории", PresetsCommand},
    {"preset-add", 2, 2, Presets | Caption | Note, "PROFILE CATEGORY", "файл профиля и категорию",
     "сохранить блок данных профиля как новый пресет", PresetAddCommand},
    {"export", 1, 1, Presets, "PROFILE", "файл профиля",
     "профиль в текстовом виде: все поля, ячейки, блоки и прочие байты", ExportCommand},
    {"import", 2, 2, 0, "PROFILE TEXT", "файл профиля и файл текста (- для стандартного ввода)",
     "записать в профиль значения из текста (- для стандартного ввода)", ImportCommand},
};

// Flag links a row here to the Options mask of a command. "--caption" is shown without brackets
// because ParseArguments demands it wherever it is accepted.
constexpr OptionRule Options[] = {
    {"--caption", Caption, true, "--caption T"},
    {"--note", Note, true, "[--note T]"},
    {"--json", Json, false, "[--json]"},
    {"--presets", Presets, true, "[--presets DIR]"},
};

// N is deduced from the array, so the range follows the table when rows are added. Only pointers
// are kept, so the table must outlive the range.
template <typename Row, std::size_t N>
TableRows<Row> RowsOf(const Row (&table)[N]) {
    return {std::begin(table), std::end(table)};
}

}  // namespace

TableRows<CommandRule> CommandRules() { return RowsOf(Commands); }
TableRows<OptionRule> OptionRules() { return RowsOf(Options); }

const CommandRule* FindCommand(std::string_view name) {
    for (const CommandRule& rule : Commands)
        if (name == rule.Name) return &rule;
    return nullptr;
}

// Expects the bare name, without "=value". "--help", "-h" and "--version" have no row, because
// Sort handles them before it looks here.
const OptionRule* FindOption(std::string_view name) {
    for (const OptionRule& rule : Options)
        if (name == rule.Name) return &rule;
    return nullptr;
}

}  // namespace tembrel::cli
