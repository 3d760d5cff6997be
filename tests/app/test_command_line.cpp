// The editor's command line, the open at start, and Qt's texts in Russian.
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include "app/CommandLine.h"
#include "app/QtTranslation.h"
#include "core/files/AppFolders.h"
#include "support/GuiTestMain.h"
#include "support/MainFormHarness.h"
#include "support/TestFiles.h"

using namespace tembrel;
using namespace tembrel::test;

namespace {

// An installed copy on Linux, whatever system the test runs on.
AppFolders InstalledFolders() {
    // Every input is fixed here, so that the help test can expect exact paths, such as the
    // settings under the home folder and the system presets under /usr/share.
    AppFolderInputs inputs;
    inputs.Style = PathStyle::Posix;
    inputs.ExecutableFolder = "/usr/bin";
    inputs.ExecutableFolderWritable = false;
    inputs.Home = "/home/anna";
    return ResolveAppFolders(inputs);
}

// ParseCommandLine takes the program's name as the first entry, as in argv, so it is put before
// the arguments under test. The guide's path is the one the help test looks for.
CommandLineRequest Parse(const QStringList& arguments) {
    return ParseCommandLine(QStringList{QStringLiteral("tembrel")} + arguments, InstalledFolders(),
                            QStringLiteral("/usr/share/tembrel/guide/README.md"));
}

}  // namespace

// Qt Test runs a slot once for each row that the slot of the same name ending in _data adds, and
// QFETCH reads the row's columns by name.
class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void opensTheWindow_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("profile");
        // A relative name is expected back as an absolute path, built on the folder the test runs
        // in.
        const QString here = QDir::currentPath();
        QTest::newRow("nothing") << QStringList() << QString();
        QTest::newRow("relative file") << QStringList{"voice.apf"} << here + "/voice.apf";
#ifdef _WIN32
        // An absolute path needs a drive on Windows, so each platform has its own row. The path is
        // expected back unchanged.
        QTest::newRow("absolute file") << QStringList{"C:/data/voice.apf"} << QStringLiteral("C:/data/voice.apf");
#else
        QTest::newRow("absolute file") << QStringList{"/data/voice.apf"} << QStringLiteral("/data/voice.apf");
#endif
        // After -- nothing is an option any more, so a file name may begin with a dash.
        QTest::newRow("name with a dash after --") << QStringList{"--", "-x.apf"} << here + "/-x.apf";
    }
    void opensTheWindow() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, profile);
        const CommandLineRequest request = Parse(arguments);
        QVERIFY(request.OpenWindow);
        QCOMPARE(request.ProfilePath, profile);
    }

    // Output that was asked for goes with exit code 0, refused arguments with 2. Either way no
    // window is to open.
    void printsAndExits_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("start");
        QTest::newRow("--help") << QStringList{"--help"} << 0 << QStringLiteral("Использование: tembrel [ПРОФИЛЬ]\n");
        // A request for help wins over a file named beside it.
        QTest::newRow("-h with a file") << QStringList{"-h", "voice.apf"} << 0
                                        << QStringLiteral("Использование: tembrel [ПРОФИЛЬ]\n");
        QTest::newRow("--version") << QStringList{"--version"} << 0 << QStringLiteral("tembrel 1.0.0\n");
        // The message names the unknown option, not the file that follows it.
        QTest::newRow("bad option") << QStringList{"--open", "voice.apf"} << 2
                                    << QStringLiteral("tembrel: неизвестный параметр «--open»\n");
        QTest::newRow("bad short option") << QStringList{"-q"} << 2
                                          << QStringLiteral("tembrel: неизвестный параметр «-q»\n");
        QTest::newRow("two files") << QStringList{"a.apf", "b.apf"} << 2
                                   << QStringLiteral("tembrel: можно открыть только один профиль\n");
    }
    void printsAndExits() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, start);
        const CommandLineRequest request = Parse(arguments);
        QVERIFY(!request.OpenWindow);
        QCOMPARE(request.ExitCode, exitCode);
        // Only the beginning is compared, so the rest of the help can change without touching
        // these rows.
        QCOMPARE(request.Output.left(start.size()), start);
    }

    // The help says where the files are and where the guide is.
    void helpNamesTheFilesAndTheGuide() {
        // Each expected line is looked for together with its line break, so extra text at the end
        // of a line fails the test too.
        const QString help = Parse({QStringLiteral("--help")}).Output;
        for (const char* line : {"Файлы программы (установленная копия):",
                                 "  настройки:          /home/anna/.config/tembrel/Tembrel.ini",
                                 "  пресеты:            /home/anna/.local/share/tembrel/Presets",
                                 "  пресеты системы:    /usr/share/tembrel/Presets (только чтение)",
                                 "Руководство пользователя: /usr/share/tembrel/guide/README.md"})
            QVERIFY2(help.contains(QString::fromUtf8(line) + QLatin1Char('\n')), line);
    }

    // The guide the editor opens: the installed one with the program's data
    // (never under share/doc, which an installation may leave out), else the
    // copy beside a portable copy or a build; none names no path.
    void guideIsFoundBesideTheProgram_data() {
        // Both columns are relative to a temporary prefix. An empty "found" means that no guide
        // may be found.
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("found");
        // Both places hold a guide in this row, which proves the order of preference and not just
        // that the installed one is found.
        QTest::newRow("installed") << QStringList{"share/tembrel/guide/README.md", "bin/guide/README.md"}
                                   << "share/tembrel/guide/README.md";
        QTest::newRow("portable") << QStringList{"bin/guide/README.md"} << "bin/guide/README.md";
        QTest::newRow("only under share/doc") << QStringList{"share/doc/tembrel/guide/README.md"} << "";
    }
    void guideIsFoundBesideTheProgram() {
        QFETCH(QStringList, files);
        QFETCH(QString, found);
        QTemporaryDir prefix;
        // The bin folder stands for the program's own and has to exist even in the row that puts
        // no file there.
        QDir(prefix.path()).mkpath(QStringLiteral("bin"));
        for (const QString& file : files) {
            QDir(prefix.path()).mkpath(QFileInfo(file).path());
            WriteWholeFile(prefix.filePath(file), "# Руководство\n");
        }
        const QString guide = UserGuidePath(prefix.filePath(QStringLiteral("bin")));
        // filePath of an empty name would give the prefix folder itself, so the row without a
        // guide compares with an empty string instead.
        QCOMPARE(guide, found.isEmpty() ? QString() : prefix.filePath(found));
        // The path just found, empty or not, goes on into the help, so the search and the line
        // that reports it are tested together.
        const QString help = ParseCommandLine({QStringLiteral("tembrel"), QStringLiteral("--help")},
                                              InstalledFolders(), guide)
                                 .Output;
        QVERIFY(help.contains(QStringLiteral("Руководство пользователя: ") +
                              (found.isEmpty() ? QStringLiteral("не найдено") : guide) + QLatin1Char('\n')));
    }

    // The program itself prints the help and the version with no display at all.
    void theProgramPrintsWithoutADisplay_data() {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("start");
        QTest::newRow("--help") << "--help" << 0 << QStringLiteral("Использование: tembrel [ПРОФИЛЬ]\n");
        QTest::newRow("--version") << "--version" << 0 << QStringLiteral("tembrel 1.0.0\n");
        // The empty start matches any output; for this row the check that something was printed at
        // all does the work.
        QTest::newRow("bad option") << "--bogus" << 2 << QString();
    }
    void theProgramPrintsWithoutADisplay() {
        QFETCH(QString, argument);
        QFETCH(int, exitCode);
        QFETCH(QString, start);
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // QT_QPA_PLATFORM goes too, since a value such as offscreen would let the program start
        // without a display and hide a failure.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(QLatin1String(name));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(TEMBREL_EXECUTABLE), {argument});
        QVERIFY(program.waitForFinished(60000));
        // The exit code means something only after a normal exit, so a crash is ruled out first.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), exitCode);
        // Help and version are expected on the standard output, complaints about the arguments on
        // the standard error.
        const QString output = QString::fromUtf8(exitCode == 0 ? program.readAllStandardOutput()
                                                                 : program.readAllStandardError());
        QVERIFY2(output.startsWith(start), qPrintable(output));
        QVERIFY(!output.isEmpty());
    }

    // The profile named on the command line opens as Open opens it, and a
    // file that cannot be opened gives Open's error box.
    void opensTheProfileAtStart() {
        MainFormHarness h;
        WriteWholeFile(h.Path("voice.apf"), PatternImage());
        const QString startFolder = QDir::currentPath();
        // Parse resolves voice.apf against the current folder, so the test moves to the harness's
        // folder, where the file was written.
        QDir::setCurrent(h.Path(QString()));
        h.Form().Session().OpenNamed(Parse({QStringLiteral("voice.apf")}).ProfilePath);
        QCOMPARE(h.Title(), QStringLiteral("voice.apf - Tembrel"));
        QCOMPARE(h.Find<QTabWidget>(QStringLiteral("PageControl"))->currentWidget()->objectName(),
                 QStringLiteral("TSBase"));
        // The buffer is compared byte for byte with what was written, over the 4828 bytes of a
        // profile.
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(h.Document.ProfileBuffer.data()), 4828), PatternImage());
        QVERIFY(h.Prompter.Messages.isEmpty());

        // A folder with a profile's name exists but cannot be opened as a file, which brings about
        // the error without any change of access rights.
        QVERIFY(QDir().mkpath(h.Path("folder.apf")));
        h.Form().Session().OpenNamed(Parse({QStringLiteral("folder.apf")}).ProfilePath);
        // No message had come before, so this also shows that the failed open gives exactly one
        // box.
        QCOMPARE(h.Prompter.Texts(), QStringList{QStringLiteral("Ошибка чтения/записи файла!\nпо этому пути находится папка")});
        QCOMPARE(h.Title(), QStringLiteral("voice.apf - Tembrel"));  // the open profile stays
        QDir::setCurrent(startFolder);
    }

    void qtDialogsSpeakRussian() {
        // The translation has to be in place before the button box is made, as the standard
        // buttons take their texts when they are created.
        QVERIFY(InstallQtTranslation(*qApp));
        QDialogButtonBox buttons(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel);
        QCOMPARE(buttons.button(QDialogButtonBox::Yes)->text(), QStringLiteral("&Да"));
        QCOMPARE(buttons.button(QDialogButtonBox::No)->text(), QStringLiteral("&Нет"));
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Отмена"));
        // Sizes and dates as a Russian reader expects them, whatever the system's locale.
        QCOMPARE(QLocale().language(), QLocale::Russian);
        // 4823 / 1024 is about 4.71, written with a decimal comma in Russian. Five characters take
        // in the number and the space and leave the unit out.
        QCOMPARE(QLocale().formattedDataSize(4823).left(5), QStringLiteral("4,71 "));
        // The standalone form is the nominative; within a date the month would read «декабря».
        QCOMPARE(QLocale().standaloneMonthName(12), QStringLiteral("декабрь"));
    }
};

TEMBREL_GUI_TEST_MAIN(TestCommandLine)
#include "test_command_line.moc"
