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

const char* const HelpText =
    "Использование:\n"
    "  tembrel-cli dump PROFILE [--json] [--presets DIR]\n"
    "      все поля, ячейки маршрутизации и блоки данных профиля\n"
    "  tembrel-cli set PROFILE NAME=HH [NAME=HH ...]\n"
    "      записать значения полей или ячеек (две шестнадцатеричные цифры)\n"
    "  tembrel-cli apply PROFILE CATEGORY PRESET [--presets DIR]\n"
    "      записать в блок данных пресет (идентификатор или наименование)\n"
    "  tembrel-cli diff PROFILE_A PROFILE_B [--json] [--presets DIR]\n"
    "      различия двух профилей; код выхода 0 - равны, 1 - различаются, 2 - ошибка\n"
    "  tembrel-cli presets [CATEGORY] [--json] [--presets DIR]\n"
    "      категории пресетов или пресеты одной категории\n"
    "  tembrel-cli preset-add PROFILE CATEGORY --caption TEXT [--note TEXT] [--presets DIR]\n"
    "      сохранить блок данных профиля как новый пресет\n"
    "  tembrel-cli export PROFILE [--presets DIR]\n"
    "      профиль в текстовом виде: все поля, ячейки, блоки и прочие байты\n"
    "  tembrel-cli import PROFILE TEXT\n"
    "      записать в профиль значения из текста (- для стандартного ввода)\n"
    "  tembrel-cli --help | --version\n"
    "\n"
    "Поля называются как в редакторе (RXVOL1, Version1, ...), ячейки маршрутизации - ABL.<строка>.<столбец>\n"
    "и MUX.<строка>.<столбец> (ABL.AUXO1.GAIN, MUX.MUX2.INSEL), категории - по имени файла пресетов\n"
    "(DRC, AC_TX_16, ...). --presets DIR - папка с файлами категорий вместо папки редактора.\n";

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
        std::cout << HelpText;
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
