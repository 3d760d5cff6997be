// tembrel-cli: the profile and preset commands without a window.
#include <cstdio>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "CliArguments.h"
#include "CliError.h"
#include "Commands.h"
#include "core/files/AppFolders.h"
#include "core/files/DataFileError.h"
#include "core/files/RollbackJournal.h"

namespace {

// Each command's usage and what it does: the whole help, and a command's own
// for `COMMAND --help`.
struct CommandHelp {
    const char* Name;
    const char* Usage;
    const char* Description;
};

constexpr CommandHelp CommandHelps[] = {
    {"dump", "tembrel-cli dump PROFILE [--json] [--presets DIR]",
     "все поля, ячейки маршрутизации и блоки данных профиля"},
    {"set", "tembrel-cli set PROFILE NAME=HH [NAME=HH ...]",
     "записать значения полей или ячеек (одна или две шестнадцатеричные цифры)"},
    {"apply", "tembrel-cli apply PROFILE CATEGORY PRESET [--presets DIR]",
     "записать в блок данных пресет (идентификатор или наименование)"},
    {"diff", "tembrel-cli diff PROFILE_A PROFILE_B [--json] [--presets DIR]",
     "различия двух профилей; код выхода 0 - равны, 1 - различаются, 2 - ошибка"},
    {"presets", "tembrel-cli presets [CATEGORY] [--json] [--presets DIR]",
     "категории пресетов или пресеты одной категории"},
    {"preset-add", "tembrel-cli preset-add PROFILE CATEGORY --caption TEXT [--note TEXT] [--presets DIR]",
     "сохранить блок данных профиля как новый пресет"},
    {"export", "tembrel-cli export PROFILE [--presets DIR]",
     "профиль в текстовом виде: все поля, ячейки, блоки и прочие байты"},
    {"import", "tembrel-cli import PROFILE TEXT", "записать в профиль значения из текста (- для стандартного ввода)"},
};

const char* const NamesText =
    "Поля называются как в редакторе (RXVOL1, Version1, ...), ячейки маршрутизации - ABL.<строка>.<столбец>\n"
    "и MUX.<строка>.<столбец> (ABL.AUXO1.GAIN, MUX.MUX2.INSEL), категории - по имени файла пресетов\n"
    "(DRC, AC_TX_16, ...). --presets DIR - папка с файлами категорий вместо папки редактора.\n"
    "В текстовом выводе идентификаторы, наименования и описания пресетов экранируются, чтобы запись\n"
    "занимала одну строку: \\\\ - обратная косая черта, \\\" - кавычка, \\t - табуляция, \\xHH - другой\n"
    "управляющий символ.\n";

std::string UsageLines(const CommandHelp& help) {
    return std::string("  ") + help.Usage + "\n      " + help.Description + "\n";
}

// The help of every command, or of the one named.
std::string HelpText(const std::string& command = {}) {
    std::string text = "Использование:\n";
    for (const CommandHelp& help : CommandHelps)
        if (command.empty() || command == help.Name) text += UsageLines(help);
    if (command.empty()) text += "  tembrel-cli --help | --version\n";
    return text + "\n" + NamesText;
}

// The command whose help the arguments ask for (COMMAND --help or -h), or empty.
std::string HelpAskedFor(const std::vector<std::string>& arguments) {
    if (arguments.size() < 2) return {};
    for (const CommandHelp& help : CommandHelps) {
        if (arguments[0] != help.Name) continue;
        for (std::size_t i = 1; i < arguments.size() && arguments[i] != "--"; ++i)
            if (arguments[i] == "--help" || arguments[i] == "-h") return help.Name;
    }
    return {};
}

int Dispatch(const tembrel::cli::Invocation& invocation, const tembrel::cli::CommandContext& context) {
    using Command = int (*)(const tembrel::cli::Invocation&, const tembrel::cli::CommandContext&);
    const struct {
        const char* Name;
        Command Run;
    } commands[] = {
        {"dump", tembrel::cli::DumpCommand},       {"set", tembrel::cli::SetCommand},
        {"apply", tembrel::cli::ApplyCommand},     {"diff", tembrel::cli::DiffCommand},
        {"presets", tembrel::cli::PresetsCommand}, {"preset-add", tembrel::cli::PresetAddCommand},
        {"export", tembrel::cli::ExportCommand},   {"import", tembrel::cli::ImportCommand},
    };
    for (const auto& command : commands)
        if (invocation.Command == command.Name) return command.Run(invocation, context);
    return tembrel::cli::ExitError;  // not reached: the arguments named a known command
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        std::cout << HelpText();
        return 0;
    }
    if (const std::string command = HelpAskedFor(arguments); !command.empty()) {
        std::cout << HelpText(command);
        return 0;
    }
    if (arguments.size() == 1 && arguments[0] == "--version") {
        std::cout << "tembrel-cli " TEMBREL_VERSION "\n";
        return 0;
    }
    std::string out, done;
    int status = tembrel::cli::ExitError;
    try {
        const tembrel::cli::Invocation invocation = tembrel::cli::ParseArguments(arguments);
        // The editor's folders: beside the program, or the user's and the system's when installed.
        const tembrel::AppFolders folders = tembrel::ResolveAppFolders(tembrel::ReadAppFolderInputs());
        // A rewrite in place that a crash cut short is undone before anything is read.
        tembrel::RecoverInterruptedRewrites(tembrel::RollbackJournalFolder());
        status = Dispatch(invocation, {folders.UserPresetsFolder, folders.SystemPresetsFolders, out, std::cerr, done});
    } catch (const tembrel::cli::CliError& error) {
        std::cerr << "tembrel-cli: " << error.what() << '\n';
        return tembrel::cli::ExitError;
    } catch (const tembrel::DataFileError& error) {
        std::cerr << "tembrel-cli: " << error.what() << '\n';
        return tembrel::cli::ExitError;
    } catch (const std::bad_alloc&) {
        std::cerr << "tembrel-cli: Не хватает памяти.\n";
        return tembrel::cli::ExitError;
    }
    if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0) {
        std::cerr << "tembrel-cli: Не удалось вывести результат." << (done.empty() ? "" : " ") << done << '\n';
        return tembrel::cli::ExitError;
    }
    return status;
}
