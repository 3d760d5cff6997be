// The rule that names the settings file and the preset folders.
#include <pwd.h>
#include <unistd.h>

#include <QTest>

#include "core/files/AppFolders.h"
#include "core/presets/PresetTable.h"
#include "core/settings/Settings.h"
#include "support/PresetFixtures.h"

using namespace tembrel;
using namespace tembrel::test;

// Checks how the program picks the places for its settings file and its preset folders. The table
// tests fill an AppFolderInputs by hand, pass it to ResolveAppFolders and compare the resulting
// paths, so a POSIX machine can check the Windows rules too; the metatype declaration lets that
// struct travel through a QTest column. The later tests work with real folders and the process
// environment: they save into a home made by AppFolder and let ReadAppFolderInputs look at a small
// installation prefix. HOME and XDG_STATE_HOME are shared by the whole process, so a test that
// changes them has to put them back before the next one runs.
Q_DECLARE_METATYPE(tembrel::AppFolderInputs)

namespace {

// The XDG fields stay unset, so a row built from this alone shows the defaults under Home. Home is
// a fixed name, which lets the expected paths be written out as literals.
AppFolderInputs Inputs(const std::string& folder, bool writable, bool dataBeside) {
    AppFolderInputs inputs;
    inputs.ExecutableFolder = folder;
    inputs.ExecutableFolderWritable = writable;
    inputs.InstalledDataBeside = dataBeside;
    inputs.Home = "/home/anna";
    inputs.Style = PathStyle::Posix;
    return inputs;
}

// What ReadAppFolderInputs gives on Windows: APPDATA as both homes.
AppFolderInputs WindowsInputs(const std::string& folder, bool writable, bool dataBeside,
                              const std::string& appData = "C:/Users/anna/AppData/Roaming") {
    // The POSIX values come first and are then overwritten; Inputs sets Style and Home itself, so
    // the order cannot be turned round.
    AppFolderInputs inputs = Inputs(folder, writable, dataBeside);
    inputs.Style = PathStyle::Windows;
    inputs.Home = "C:/Users/anna";
    inputs.XdgConfigHome = appData;
    inputs.XdgDataHome = appData;
    return inputs;
}

// Sets an environment variable for the life of the object.
class ScopedVariable {
public:
    // The old value is taken in the initializer list, before the body overwrites it. had_ is kept
    // apart because qgetenv returns an empty array both for an unset variable and for one set to
    // nothing.
    ScopedVariable(const char* name, const QByteArray& value)
        : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name)) {
        qputenv(name, value);
    }
    ~ScopedVariable() {
        // A variable that was not there is removed again, not left behind as an empty one.
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }
    // A copy would restore the variable a second time, perhaps over a value set in between.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the callers pass string
    // literals.
    const char* name_;
    QByteArray old_;
    bool had_;
};

// Keeps the order, so the comparison also checks which system folder comes first.
QStringList ToList(const std::vector<std::string>& folders) {
    QStringList list;
    for (const std::string& folder : folders) list << QString::fromStdString(folder);
    return list;
}

}  // namespace

class TestAppFolders : public QObject {
    Q_OBJECT

private slots:
    void namesTheFolders_data() {
        QTest::addColumn<AppFolderInputs>("inputs");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("settingsFile");
        QTest::addColumn<QString>("userPresets");
        QTest::addColumn<QStringList>("systemPresets");

        QTest::newRow("writable build tree: beside the executable")
            << Inputs("/src/tembrel/build/release/src", true, false) << false
            << "/src/tembrel/build/release/src/Tembrel.ini" << "/src/tembrel/build/release/src/Presets"
            << QStringList();
        // The share folder next to bin comes first: /usr/bin gives /usr/share. The defaults
        // follow, /usr/local/share and then /usr/share, and the latter is dropped as already
        // listed.
        QTest::newRow("read-only folder: the user's folders")
            << Inputs("/usr/bin", false, true) << true << "/home/anna/.config/tembrel/Tembrel.ini"
            << "/home/anna/.local/share/tembrel/Presets"
            << QStringList{"/usr/share/tembrel/Presets", "/usr/local/share/tembrel/Presets"};
        // A folder that cannot be written is enough for the installed mode, even with no data
        // beside it. The trailing slash adds no level: one step up from /media/stick/tembrel/ is
        // /media/stick.
        QTest::newRow("read-only portable copy without installed data")
            << Inputs("/media/stick/tembrel/", false, false) << true << "/home/anna/.config/tembrel/Tembrel.ini"
            << "/home/anna/.local/share/tembrel/Presets"
            << QStringList{"/media/stick/share/tembrel/Presets", "/usr/local/share/tembrel/Presets",
                           "/usr/share/tembrel/Presets"};
        // root may write into /usr/bin, yet the installed copy must not keep its files there.
        QTest::newRow("writable but installed (root, a prefix of one's own)")
            << Inputs("/opt/tembrel/bin", true, true) << true << "/home/anna/.config/tembrel/Tembrel.ini"
            << "/home/anna/.local/share/tembrel/Presets"
            << QStringList{"/opt/tembrel/share/tembrel/Presets", "/usr/local/share/tembrel/Presets",
                           "/usr/share/tembrel/Presets"};

        AppFolderInputs xdg = Inputs("/usr/bin", false, true);
        xdg.XdgConfigHome = "/cfg";
        xdg.XdgDataHome = "/data/";
        // Traced through: /usr/share is already there from /usr/bin, relative/share and the empty
        // entry are skipped, and /site/share/ stays, its closing slash not doubled.
        xdg.XdgDataDirs = "/usr/share:relative/share::/site/share/";
        QTest::newRow("XDG variables; relative and empty entries ignored, no folder twice")
            << xdg << true << "/cfg/tembrel/Tembrel.ini" << "/data/tembrel/Presets"
            << QStringList{"/usr/share/tembrel/Presets", "/site/share/tembrel/Presets"};

        AppFolderInputs homeAmongDirs = Inputs("/usr/bin", false, true);
        homeAmongDirs.XdgDataHome = "/site/share";
        // The closing slash differs from XdgDataHome above, yet both must count as the same
        // folder; otherwise the user's presets would be listed twice.
        homeAmongDirs.XdgDataDirs = "/usr/share:/site/share/";
        QTest::newRow("XDG_DATA_HOME among XDG_DATA_DIRS: the user's own, not a system folder")
            << homeAmongDirs << true << "/home/anna/.config/tembrel/Tembrel.ini" << "/site/share/tembrel/Presets"
            << QStringList{"/usr/share/tembrel/Presets"};

        AppFolderInputs relative = Inputs("/usr/bin", false, true);
        relative.XdgConfigHome = "cfg";
        relative.XdgDataHome = "data";
        QTest::newRow("relative XDG homes fall back to HOME")
            << relative << true << "/home/anna/.config/tembrel/Tembrel.ini"
            << "/home/anna/.local/share/tembrel/Presets"
            << QStringList{"/usr/share/tembrel/Presets", "/usr/local/share/tembrel/Presets"};

        AppFolderInputs driveLetters = Inputs("/usr/bin", false, true);
        // Windows would take this value as absolute; Style decides, not the look of the path.
        driveLetters.XdgConfigHome = "C:/cfg";
        QTest::newRow("a drive letter is a relative name on POSIX systems")
            << driveLetters << true << "/home/anna/.config/tembrel/Tembrel.ini"
            << "/home/anna/.local/share/tembrel/Presets"
            << QStringList{"/usr/share/tembrel/Presets", "/usr/local/share/tembrel/Presets"};

        // Without a home there is nowhere else to go, so even a read-only folder with installed
        // data gives the portable mode.
        AppFolderInputs homeless = Inputs("/usr/bin", false, true);
        homeless.Home.clear();
        QTest::newRow("no home folder: beside the executable")
            << homeless << false << "/usr/bin/Tembrel.ini" << "/usr/bin/Presets" << QStringList();

        QTest::newRow("Windows, installed: APPDATA, and the presets installed with the program alone")
            << WindowsInputs("C:/Program Files/Tembrel/bin", false, true) << true
            << "C:/Users/anna/AppData/Roaming/Tembrel/Tembrel.ini"
            << "C:/Users/anna/AppData/Roaming/Tembrel/Presets"
            << QStringList{"C:/Program Files/Tembrel/share/tembrel/Presets"};
        QTest::newRow("Windows, unpacked copy: beside the executable")
            << WindowsInputs("E:/Tembrel/", true, false) << false << "E:/Tembrel/Tembrel.ini"
            << "E:/Tembrel/Presets" << QStringList();
        // The two leading slashes name the server and must survive the joining of the path.
        QTest::newRow("Windows, roaming profile on a server")
            << WindowsInputs("C:/Program Files/Tembrel/bin", false, true, "//server/profiles/anna") << true
            << "//server/profiles/anna/Tembrel/Tembrel.ini"
            << "//server/profiles/anna/Tembrel/Presets"
            << QStringList{"C:/Program Files/Tembrel/share/tembrel/Presets"};
        // The share's root has no parent, so the result is //server/tools/share and not
        // //server/share. Backslashes come out as slashes.
        QTest::newRow("Windows, on a share's root: \"..\" stays in the share")
            << WindowsInputs("\\\\server\\tools", false, true) << true
            << "C:/Users/anna/AppData/Roaming/Tembrel/Tembrel.ini"
            << "C:/Users/anna/AppData/Roaming/Tembrel/Presets"
            << QStringList{"//server/tools/share/tembrel/Presets"};
        // "/AppData" names no drive, so it is not absolute here; AppData/Roaming under Home takes
        // its place and gives the usual path again.
        QTest::newRow("Windows, APPDATA unset or not absolute: under the profile folder")
            << WindowsInputs("C:/Program Files/Tembrel/bin", false, true, "/AppData") << true
            << "C:/Users/anna/AppData/Roaming/Tembrel/Tembrel.ini"
            << "C:/Users/anna/AppData/Roaming/Tembrel/Presets"
            << QStringList{"C:/Program Files/Tembrel/share/tembrel/Presets"};
        AppFolderInputs windowsHomeless = WindowsInputs("C:/Program Files/Tembrel/bin", false, true, "");
        windowsHomeless.Home.clear();
        QTest::newRow("Windows, neither APPDATA nor a profile folder: beside the executable")
            << windowsHomeless << false << "C:/Program Files/Tembrel/bin/Tembrel.ini"
            << "C:/Program Files/Tembrel/bin/Presets" << QStringList();
    }

    void namesTheFolders() {
        QFETCH(AppFolderInputs, inputs);
        QFETCH(bool, installed);
        QFETCH(QString, settingsFile);
        QFETCH(QString, userPresets);
        QFETCH(QStringList, systemPresets);
        const AppFolders folders = ResolveAppFolders(inputs);
        QCOMPARE(folders.Mode == AppFolderMode::Installed, installed);
        QCOMPARE(QString::fromStdString(folders.SettingsFile), settingsFile);
        QCOMPARE(QString::fromStdString(folders.UserPresetsFolder), userPresets);
        QCOMPARE(ToList(folders.SystemPresetsFolders), systemPresets);
        // The folders the settings routines and the preset table take hold those files.
        QCOMPARE(QString::fromStdString(folders.SettingsFolder + "Tembrel.ini"), settingsFile);
        // The name is appended with no separator, so both folder strings must end in a slash.
        QCOMPARE(QString::fromStdString(folders.UserDataFolder + "Presets"), userPresets);
    }

    // Each path is judged under both styles, whatever system the test runs on.
    void absolutePaths_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("posix");
        QTest::addColumn<bool>("windows");
        QTest::newRow("root") << "/usr/share" << true << false;
        QTest::newRow("relative") << "share/tembrel" << false << false;
        QTest::newRow("empty") << "" << false << false;
        QTest::newRow("drive, slash") << "C:/Users" << false << true;
        QTest::newRow("drive, backslash") << "d:\\Users" << false << true;
        QTest::newRow("drive root") << "C:/" << false << true;
        // A drive letter counts only with a separator after it; without one the path depends on
        // the drive's current folder.
        QTest::newRow("relative to a drive's current folder") << "C:Users" << false << false;
        QTest::newRow("drive alone") << "C:" << false << false;
        QTest::newRow("not a drive letter") << "1:/Users" << false << false;
        // Absolute under both styles: POSIX needs just the first slash, Windows takes the pair as
        // a server name.
        QTest::newRow("server, slashes") << "//server/share" << true << true;
        QTest::newRow("server, backslashes") << "\\\\server\\share" << false << true;
        // For POSIX a backslash is an ordinary character in a name; for Windows this path leaves
        // the drive open.
        QTest::newRow("backslash alone") << "\\Users" << false << false;
    }

    void absolutePaths() {
        QFETCH(QString, path);
        QFETCH(bool, posix);
        QFETCH(bool, windows);
        QCOMPARE(IsAbsolutePath(path.toStdString(), PathStyle::Posix), posix);
        QCOMPARE(IsAbsolutePath(path.toStdString(), PathStyle::Windows), windows);
    }

    // The journals of rewrites cut short: XDG_STATE_HOME when absolute, else
    // under HOME; nowhere when neither is absolute.
    void programStateFolder() {
        {
            const ScopedVariable state("XDG_STATE_HOME", "/var/state/");
            QCOMPARE(ProgramStateFolder(), std::string("/var/state/tembrel"));
        }
        // Stays in force to the end of the function, so both checks below have to look at HOME.
        const ScopedVariable state("XDG_STATE_HOME", "relative");
        {
            const ScopedVariable home("HOME", "/home/anna");
            QCOMPARE(ProgramStateFolder(), std::string("/home/anna/.local/state/tembrel"));
        }
        const ScopedVariable home("HOME", "relative");
        QCOMPARE(ProgramStateFolder(), std::string());
    }

    // The folders named are those the settings and the presets really go to,
    // and a user's configuration folder that does not exist yet is made.
    void settingsAndPresetsGoToTheNamedFolders() {
        AppFolder home;
        // Read-only and with installed data, so the files must go under Home and not beside the
        // executable.
        AppFolderInputs inputs = Inputs("/usr/bin", false, true);
        inputs.Home = home.AppDir();
        const AppFolders folders = ResolveAppFolders(inputs);

        AppSettings settings;
        // The one value changed is the one key expected in the file: false is written as 0, and
        // the lines end in CR LF.
        settings.HintWindowVisible = false;
        SaveSettings(settings, folders.SettingsFolder);
        QCOMPARE(home.Read(".config/tembrel/Tembrel.ini"), QByteArray("[Common]\r\nShowHintWindow=0\r\n"));

        PresetTable presets(PresetTable::Folder{folders.UserPresetsFolder});
        // The file is looked for while the table still exists, so AddPreset itself must have
        // written it, folders included.
        presets.AddPreset(BlockKind::DRC, "Тише", "", {"00", ""});
        QVERIFY(QFileInfo::exists(home.Path(".local/share/tembrel/Presets/DRC.ini")));
    }

    // What the process reports about itself: a writable folder without
    // installed data beside it is portable; with "../share/tembrel" it is not.
    void readsTheProcessInputs() {
        AppFolder prefix;
        // An empty file is enough to stand for the executable; the inputs are worked out from the
        // path passed in.
        prefix.Write("bin/tembrel", "");
        AppFolderInputs inputs = ReadAppFolderInputs(prefix.NativePath("bin/tembrel"));
        QCOMPARE(QString::fromStdString(inputs.ExecutableFolder), prefix.Path("bin"));
        QVERIFY(!inputs.InstalledDataBeside);
        // The system is asked again instead of expecting true, so the check holds whatever rights
        // the test runs with.
        QCOMPARE(inputs.ExecutableFolderWritable, ::access(prefix.NativePath("bin").c_str(), W_OK) == 0);
        QCOMPARE(QString::fromStdString(inputs.Home), qEnvironmentVariable("HOME"));
        // Without HOME, the user's entry in the password database: an
        // installed copy does not take itself for a portable one.
        const QByteArray home = qgetenv("HOME");
        qunsetenv("HOME");
        const std::string fromPasswd = ReadAppFolderInputs(prefix.NativePath("bin/tembrel")).Home;
        // HOME is put back before the comparison, because a failing QCOMPARE leaves the function
        // at once and later tests would run without it.
        qputenv("HOME", home);
        QCOMPARE(fromPasswd, std::string(getpwuid(getuid())->pw_dir));

        QVERIFY(QDir().mkpath(prefix.Path("share/tembrel")));
        // The inputs are a snapshot, so they are read anew after the data folder appears. The
        // executable's path is the same; only share/tembrel turns the copy into an installed one.
        inputs = ReadAppFolderInputs(prefix.NativePath("bin/tembrel"));
        QVERIFY(inputs.InstalledDataBeside);
        QCOMPARE(ResolveAppFolders(inputs).SystemPresetsFolders.front(),
                 prefix.NativePath("share/tembrel/Presets"));
    }
};

QTEST_APPLESS_MAIN(TestAppFolders)
#include "test_app_folders.moc"
