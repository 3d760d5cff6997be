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

Q_DECLARE_METATYPE(tembrel::AppFolderInputs)

namespace {

AppFolderInputs Inputs(const std::string& folder, bool writable, bool dataBeside) {
    AppFolderInputs inputs;
    inputs.ExecutableFolder = folder;
    inputs.ExecutableFolderWritable = writable;
    inputs.InstalledDataBeside = dataBeside;
    inputs.Home = "/home/anna";
    return inputs;
}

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
        QTest::newRow("read-only folder: the user's folders")
            << Inputs("/usr/bin", false, true) << true << "/home/anna/.config/tembrel/Tembrel.ini"
            << "/home/anna/.local/share/tembrel/Presets"
            << QStringList{"/usr/share/tembrel/Presets", "/usr/local/share/tembrel/Presets"};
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
        xdg.XdgDataDirs = "/usr/share:relative/share::/site/share/";
        QTest::newRow("XDG variables; relative and empty entries ignored, no folder twice")
            << xdg << true << "/cfg/tembrel/Tembrel.ini" << "/data/tembrel/Presets"
            << QStringList{"/usr/share/tembrel/Presets", "/site/share/tembrel/Presets"};

        AppFolderInputs homeAmongDirs = Inputs("/usr/bin", false, true);
        homeAmongDirs.XdgDataHome = "/site/share";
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

        AppFolderInputs homeless = Inputs("/usr/bin", false, true);
        homeless.Home.clear();
        QTest::newRow("no home folder: beside the executable")
            << homeless << false << "/usr/bin/Tembrel.ini" << "/usr/bin/Presets" << QStringList();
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
        QCOMPARE(QString::fromStdString(folders.UserDataFolder + "Presets"), userPresets);
    }

    // The folders named are those the settings and the presets really go to,
    // and a user's configuration folder that does not exist yet is made.
    void settingsAndPresetsGoToTheNamedFolders() {
        AppFolder home;
        AppFolderInputs inputs = Inputs("/usr/bin", false, true);
        inputs.Home = home.AppDir();
        const AppFolders folders = ResolveAppFolders(inputs);

        AppSettings settings;
        settings.HintWindowVisible = false;
        SaveSettings(settings, folders.SettingsFolder);
        QCOMPARE(home.Read(".config/tembrel/Tembrel.ini"), QByteArray("[Common]\r\nShowHintWindow=0\r\n"));

        PresetTable presets(PresetTable::Folder{folders.UserPresetsFolder});
        presets.AddPreset(BlockKind::DRC, "Тише", "", {"00", ""});
        QVERIFY(QFileInfo::exists(home.Path(".local/share/tembrel/Presets/DRC.ini")));
    }

    // What the process reports about itself: a writable folder without
    // installed data beside it is portable; with "../share/tembrel" it is not.
    void readsTheProcessInputs() {
        AppFolder prefix;
        prefix.Write("bin/tembrel", "");
        AppFolderInputs inputs = ReadAppFolderInputs(prefix.NativePath("bin/tembrel"));
        QCOMPARE(QString::fromStdString(inputs.ExecutableFolder), prefix.Path("bin"));
        QVERIFY(!inputs.InstalledDataBeside);
        QCOMPARE(inputs.ExecutableFolderWritable, ::access(prefix.NativePath("bin").c_str(), W_OK) == 0);
        QCOMPARE(QString::fromStdString(inputs.Home), qEnvironmentVariable("HOME"));
        // Without HOME, the user's entry in the password database: an
        // installed copy does not take itself for a portable one.
        const QByteArray home = qgetenv("HOME");
        qunsetenv("HOME");
        const std::string fromPasswd = ReadAppFolderInputs(prefix.NativePath("bin/tembrel")).Home;
        qputenv("HOME", home);
        QCOMPARE(fromPasswd, std::string(getpwuid(getuid())->pw_dir));

        QVERIFY(QDir().mkpath(prefix.Path("share/tembrel")));
        inputs = ReadAppFolderInputs(prefix.NativePath("bin/tembrel"));
        QVERIFY(inputs.InstalledDataBeside);
        QCOMPARE(ResolveAppFolders(inputs).SystemPresetsFolders.front(),
                 prefix.NativePath("share/tembrel/Presets"));
    }
};

QTEST_APPLESS_MAIN(TestAppFolders)
#include "test_app_folders.moc"
