// tembrel-cli where Linux alone makes the setting: outputs that fail (a
// full disk, a pipe nobody reads), /dev/stdin and named pipes, and a copy
// installed with its XDG folders.
#include <QTest>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

#include "core/files/FileErrors.h"
#include "CliRunner.h"

using namespace tembrel;
using namespace tembrel::test;

namespace {

// Runs a copy installed as a package installs it, in prefix/bin with the
// system presets in prefix/share/tembrel/Presets; the user's presets are in
// data/tembrel/Presets.
Result RunInstalled(const Cli& cli, const QStringList& arguments) {
    const QString program = cli.Path(QStringLiteral("prefix/bin/tembrel-cli"));
    if (!QFileInfo::exists(program)) {
        QDir().mkpath(cli.Path(QStringLiteral("prefix/bin")));
        QDir().mkpath(cli.Path(QStringLiteral("prefix/share/tembrel")));
        if (!QFile::copy(QStringLiteral(TEMBREL_CLI_PATH), program)) qFatal("cannot copy tembrel-cli");
    }
    QProcessEnvironment environment = Cli::Environment();
    environment.insert(QStringLiteral("HOME"), cli.Path(QString()));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), cli.Path(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), cli.Path(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_DIRS"), cli.Path(QStringLiteral("none")));
    return Cli::Finish(*cli.StartProgram(program, arguments, environment));
}

// Starts a shell command line in which "$0" is tembrel-cli, without waiting.
std::unique_ptr<QProcess> StartScript(const Cli& cli, const QString& script) {
    return cli.StartProgram(QStringLiteral("/bin/bash"), {QStringLiteral("-c"), script, QStringLiteral(TEMBREL_CLI_PATH)},
                            Cli::Environment());
}

// Runs with the standard output going to a file, such as /dev/full, or with
// ClosedPipe to a pipe nobody reads, SIGPIPE ignored as a shell script may
// leave it.
const QString ClosedPipe = QStringLiteral("closed pipe");
Result RunWithOutputTo(const Cli& cli, const QString& output, const QStringList& arguments) {
    if (output != ClosedPipe) return cli.RunWithOutputTo(output, arguments);
    const auto closedPipe = [](QProcess& process) {
        process.setChildProcessModifier([] {
            int ends[2];
            if (::pipe(ends) != 0 || ::dup2(ends[1], STDOUT_FILENO) < 0) ::_exit(127);
            ::close(ends[0]);
            ::close(ends[1]);
            ::signal(SIGPIPE, SIG_IGN);
        });
    };
    return Cli::Finish(*cli.StartProgram(QStringLiteral(TEMBREL_CLI_PATH), arguments, Cli::Environment(), closedPipe));
}

}  // namespace

class TestCliPosix : public QObject {
    Q_OBJECT

private slots:
    void applyRefusesAnIdThatBothLibrariesHave() {
        Cli cli;
        cli.Write(QStringLiteral("prefix/share/tembrel/Presets/DRC.ini"),
                  "[00000001]\r\nCaption=SysOne\r\nData=33\r\n");
        cli.Write(QStringLiteral("data/tembrel/Presets/DRC.ini"), "[00000001]\r\nCaption=UserOne\r\nData=44\r\n");
        cli.Write(QStringLiteral("voice.apf"), Pattern());
        Result result = RunInstalled(cli, {"apply", "voice.apf", "DRC", "00000001"});
        QCOMPARE(result.Status, 2);
        QCOMPARE(result.Err,
                 QStringLiteral("tembrel-cli: Идентификатор \"00000001\" носят несколько пресетов категории "
                                "DRC: \"UserOne\" (пользовательский), \"SysOne\" (системный). Укажите "
                                "наименование.\n"));
        QCOMPARE(cli.Read(QStringLiteral("voice.apf")), Pattern());
        result = RunInstalled(cli, {"apply", "voice.apf", "DRC", "SysOne"});
        QCOMPARE(result.Status, 0);
        QCOMPARE(cli.Read(QStringLiteral("voice.apf")).mid(int(Drc.MainOffset), 1), QByteArray("\x33"));
    }

    void presetAddSaysWhatItSavedWhenItsOutputFails() {
        Cli cli;
        cli.Write(QStringLiteral("voice.apf"), Pattern());
        const Result result =
            cli.RunWithOutputTo(QStringLiteral("/dev/full"),
                                {"preset-add", "voice.apf", "DRC", "--caption", "Салон", "--presets", cli.Presets()});
        QCOMPARE(result.Status, 2);
        QCOMPARE(result.Err, QStringLiteral("tembrel-cli: Не удалось вывести результат: на диске нет места. Пресет "
                                            "сохранён в категории DRC под идентификатором 00000004.\n"));
        QVERIFY(cli.Read(QStringLiteral("Presets/DRC.ini")).contains("[00000004]"));
    }

    // A pipe such as /dev/stdin reads as a file.
    void standardInputByItsPath() {
        Cli cli;
        cli.Write(QStringLiteral("voice.apf"), Profile());
        cli.Write(QStringLiteral("other.apf"), Pattern());
        const Result piped =
            cli.RunWithInput(Profile(), {"diff", "/dev/stdin", "other.apf", "--presets", cli.Presets()});
        QCOMPARE(piped.Status, 1);
        QCOMPARE(piped.Out, cli.Run({"diff", "voice.apf", "other.apf"}).Out);
    }

    // A named pipe that no program writes to fails every command that reads
    // a profile or a text instead of hanging it; a pipe with a writer is
    // read, the shell's <(...) by import as by the other commands, however
    // long its writer takes.
    void pipesWithAndWithoutAWriter() {
        Cli cli;
        cli.Write(QStringLiteral("voice.apf"), Profile());
        cli.Write(QStringLiteral("b.apf"), Pattern());
        cli.Write(QStringLiteral("patch.txt"), "tembrel profile text 1\nRXVOL1 = 0A\n");
        for (const char* name : {"silent.fifo", "late.fifo"})
            QVERIFY(::mkfifo(QFile::encodeName(cli.Path(QLatin1String(name))).constData(), 0600) == 0);
        const QList<QStringList> silent{{"dump", "silent.fifo"},
                                        {"export", "silent.fifo"},
                                        {"diff", "voice.apf", "silent.fifo"},
                                        {"preset-add", "silent.fifo", "DRC", "--caption", "x"}};
        std::vector<std::unique_ptr<QProcess>> waiting;
        for (const QStringList& command : silent) waiting.push_back(cli.Start(command + QStringList{"--presets", "Presets"}));
        waiting.push_back(cli.Start({"import", "b.apf", "silent.fifo"}));
        const std::unique_ptr<QProcess> imported = StartScript(cli, QStringLiteral("\"$0\" import b.apf <(cat patch.txt)"));
        const std::unique_ptr<QProcess> slow =
            StartScript(cli, QStringLiteral("\"$0\" dump <(sleep 4; cat voice.apf) --presets Presets"));
        const std::unique_ptr<QProcess> late = StartScript(cli,
            QStringLiteral("(sleep 1; cat voice.apf > late.fifo) & \"$0\" dump late.fifo --presets Presets"));

        for (const std::unique_ptr<QProcess>& process : waiting) {
            const Result result = Cli::Finish(*process);
            QCOMPARE(result.Err, QStringLiteral("tembrel-cli: Не удалось прочитать файл \"silent.fifo\": в канал никто "
                                                "не пишет.\n"));
            QCOMPARE(result.Status, 2);
        }
        const Result importResult = Cli::Finish(*imported);
        QCOMPARE(importResult.Err, QString());
        QCOMPARE(importResult.Status, 0);
        QByteArray patched = Pattern();
        patched[0x0AF8] = 0x0A;
        QCOMPARE(cli.Read(QStringLiteral("b.apf")), patched);
        const QString dumped = cli.Run({"dump", "voice.apf"}).Out;
        for (QProcess* process : {slow.get(), late.get()}) {
            const Result result = Cli::Finish(*process);
            QCOMPARE(result.Err, QString());
            QCOMPARE(result.Status, 0);
            QCOMPARE(result.Out, dumped);
        }
    }

    // An output that cannot be written is an error with its reason, for the
    // help and the version as for a command's result.
    void failedOutputNamesItsReason_data() {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("reason");
        QTest::newRow("--help, full disk") << "/dev/full" << QStringList{"--help"} << ENOSPC;
        QTest::newRow("--version, full disk") << "/dev/full" << QStringList{"--version"} << ENOSPC;
        QTest::newRow("help dump, full disk") << "/dev/full" << QStringList{"help", "dump"} << ENOSPC;
        QTest::newRow("--help, closed pipe") << ClosedPipe << QStringList{"--help"} << EPIPE;
        QTest::newRow("dump, closed pipe") << ClosedPipe << QStringList{"dump", "voice.apf", "--presets", "Presets"}
                                             << EPIPE;
    }
    void failedOutputNamesItsReason() {
        QFETCH(QString, output);
        QFETCH(QStringList, arguments);
        QFETCH(int, reason);
        Cli cli;
        cli.Write(QStringLiteral("voice.apf"), Profile());
        const Result result = RunWithOutputTo(cli, output, arguments);
        QCOMPARE(result.Status, 2);
        QCOMPARE(result.Err, QStringLiteral("tembrel-cli: Не удалось вывести результат: %1.\n")
                                 .arg(QString::fromStdString(SystemErrorReason(reason))));
    }
};

QTEST_APPLESS_MAIN(TestCliPosix)
#include "test_cli_posix.moc"
