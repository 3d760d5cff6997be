/*
 * Builds the help from the command and option tables, so a new row appears without a change here.
 * HelpText picks the rows, UsageLines formats each one, and the fixed notes close the text.
 */
#include "HelpText.h"

#include "CommandTable.h"

namespace tembrel::cli {

namespace {

const char* const NotesText =
    "Поля называются как в редакторе (RXVOL1, Version1, ...), ячейки маршрутизации -\n"
    "ABL.<строка>.<столбец> и MUX.<строка>.<столбец> (ABL.AUXO1.GAIN,\n"
    "MUX.MUX2.INSEL), категории - по имени файла пресетов (DRC, AC_TX_16, ...).\n"
    "Параметр --presets DIR - папка с файлами категорий вместо папки редактора.\n"
    "T у preset-add - наименование (--caption) и описание (--note) нового пресета.\n"
    "Параметры пишутся и до команды, и после неё. Аргументы после -- не считаются\n"
    "параметрами, даже если начинаются с минуса, а минус сам по себе вместо файла -\n"
    "стандартный ввод.\n"
    "В текстовом выводе идентификаторы, наименования и описания пресетов\n"
    "экранируются, чтобы запись занимала одну строку: \\\\ - обратная косая черта,\n"
    "\\\" - кавычка, \\t - табуляция, \\xHH - другой управляющий символ. Так же\n"
    "пишутся управляющие символы в сообщениях об ошибках.\n";

// "  tembrel-cli dump PROFILE [--json] [--presets DIR]" and its description.
std::string UsageLines(const CommandRule& command) {
    // Options follow in the order of the option table, not of the command's mask: preset-add ends
    // with "--caption T [--note T] [--presets DIR]".
    std::string usage = std::string("  tembrel-cli ") + command.Name + ' ' + command.OperandUsage;
    for (const OptionRule& option : OptionRules())
        if (command.Options & option.Flag) usage += std::string(" ") + option.Usage;
    return usage + "\n      " + command.Description + "\n";
}

}  // namespace

// A name that matches no row would leave just the heading and the notes; HelpInvocation has
// already rejected unknown names by then.
std::string HelpText(const std::string& command) {
    std::string text = "Использование:\n";
    for (const CommandRule& rule : CommandRules())
        if (command.empty() || command == rule.Name) text += UsageLines(rule);
    if (command.empty()) text += "  tembrel-cli --help [COMMAND] | help [COMMAND] | --version\n";
    return text + "\n" + NotesText;
}

}  // namespace tembrel::cli
