/*
 * Turns the argument list into a CommandLineRequest and touches neither the output streams nor the
 * process. The result is either a request to open the window, perhaps with a profile path, or
 * finished text with an exit code that the caller prints. Every request that opens no window is
 * built by Print, and errors reach it through Error, which adds the program's name and a pointer
 * to --help. UserGuidePath is called first, since its result goes into the help text.
 */
#include "CommandLine.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

#include "core/files/AppFolders.h"
#include "ui/common/NativePath.h"

namespace tembrel {

namespace {

QString FilesText(const AppFolders& folders) {
    const bool installed = folders.Mode == AppFolderMode::Installed;
    QString text = installed ? QStringLiteral("Файлы программы (установленная копия):\n")
                             : QStringLiteral("Файлы программы (переносная копия, рядом с программой):\n");
    // Each path is put into its own literal before it is appended, so a "%1" inside a folder name
    // is not taken for a placeholder by a later arg().
    text += QStringLiteral("  настройки:          %1\n").arg(FromNativePath(folders.SettingsFile));
    text += QStringLiteral("  пресеты:            %1\n").arg(FromNativePath(folders.UserPresetsFolder));
    for (const std::string& folder : folders.SystemPresetsFolders)
        text += QStringLiteral("  пресеты системы:    %1 (только чтение)\n").arg(FromNativePath(folder));
    return text;
}

QString HelpText(const AppFolders& folders, const QString& guidePath) {
    QString text = QStringLiteral(
        "Использование: tembrel [ПРОФИЛЬ]\n"
        "Tembrel — редактор аудиопрофилей apf мобильных телефонов.\n"
        "\n"
        "  ПРОФИЛЬ          файл .apf, который открывается при запуске\n"
        "  -h, --help       показать эту справку и выйти\n"
        "  -v, --version    показать версию и выйти\n"
        "\n");
    text += FilesText(folders);
    text += QStringLiteral("\nРуководство пользователя: %1\n")
                .arg(guidePath.isEmpty() ? QStringLiteral("не найдено") : guidePath);
    return text;
}

CommandLineRequest Print(const QString& output, int exitCode) {
    CommandLineRequest request;
    request.OpenWindow = false;
    request.Output = output;
    request.ExitCode = exitCode;
    return request;
}

CommandLineRequest Error(const QString& message) {
    return Print(QStringLiteral("tembrel: %1\nСправка: tembrel --help\n").arg(message), 2);
}

}  // namespace

CommandLineRequest ParseCommandLine(const QStringList& arguments, const AppFolders& folders,
                                    const QString& guidePath) {
    QCommandLineParser parser;
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);
    parser.addPositionalArgument(QStringLiteral("profile"), QString());
    // parse() reports a bad option by returning false, where process() would print and exit by
    // itself.
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        // The dashes are put back by the length of the name: "x" is shown as "-x", "colour" as
        // "--colour". Other errors, such as a value given to --help, leave this list empty and use
        // Qt's own text.
        if (!unknown.isEmpty())
            return Error(QStringLiteral("неизвестный параметр «%1%2»")
                             .arg(unknown.first().size() == 1 ? QStringLiteral("-") : QStringLiteral("--"),
                                  unknown.first()));
        return Error(parser.errorText());
    }
    // Help comes before version, and both before the count of profiles, so "--help a.apf b.apf"
    // prints the help and exits with 0.
    if (parser.isSet(help)) return Print(HelpText(folders, guidePath), 0);
    if (parser.isSet(version)) return Print(QStringLiteral("tembrel %1\n").arg(QStringLiteral(TEMBREL_VERSION)), 0);
    const QStringList profiles = parser.positionalArguments();
    if (profiles.size() > 1) return Error(QStringLiteral("можно открыть только один профиль"));
    CommandLineRequest request;
    // A relative name is resolved against the current folder now; whether the file exists is not
    // checked here.
    if (!profiles.isEmpty()) request.ProfilePath = QFileInfo(profiles.first()).absoluteFilePath();
    return request;
}

QString UserGuidePath(const QString& executableFolder) {
    // Installed with the program's data, or in a folder beside a portable copy (and a build).
    const QString candidates[] = {
        QDir(executableFolder).filePath(QStringLiteral("../share/tembrel/guide/README.md")),
        QDir(executableFolder).filePath(QStringLiteral("guide/README.md")),
    };
    // The first candidate that exists wins. cleanPath then folds the "..": from /usr/bin the first
    // one becomes /usr/share/tembrel/guide/README.md.
    for (const QString& path : candidates)
        if (QFileInfo::exists(path)) return QDir::cleanPath(path);
    return QString();
}

}  // namespace tembrel
