// The settings file: the hint panel flag in "Tembrel.ini".
#include <QTest>

#include "core/files/DataFileError.h"
#include "core/settings/RecentFiles.h"
#include "core/settings/Settings.h"
#include "support/PresetFixtures.h"

using namespace tembrel;
using namespace tembrel::test;

namespace {
const QString SettingsFile = QStringLiteral("Tembrel.ini");
}

class TestSettings : public QObject {
    Q_OBJECT

private slots:
    // A number other than zero shows the panel, and text that is no number gives the default,
    // which is also shown. Rows that expect false are therefore the ones that prove a value was
    // really parsed.
    void readsTheFlag_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("visible");
        QTest::newRow("1") << QByteArray("[Common]\r\nShowHintWindow=1\r\n") << true;
        QTest::newRow("0") << QByteArray("[Common]\r\nShowHintWindow=0\r\n") << false;
        QTest::newRow("2") << QByteArray("[Common]\r\nShowHintWindow=2\r\n") << true;
        QTest::newRow("abc gives the default") << QByteArray("[Common]\r\nShowHintWindow=abc\r\n") << true;
        QTest::newRow("empty gives the default") << QByteArray("[Common]\r\nShowHintWindow=\r\n") << true;
        QTest::newRow("00") << QByteArray("[Common]\r\nShowHintWindow=00\r\n") << false;
        QTest::newRow("-0") << QByteArray("[Common]\r\nShowHintWindow=-0\r\n") << false;
        // The hexadecimal prefix is understood in either case. If 0x0 were taken for bad text, the
        // default would make this row true.
        QTest::newRow("0x0") << QByteArray("[Common]\r\nShowHintWindow=0x0\r\n") << false;
        QTest::newRow("0X00") << QByteArray("[Common]\r\nShowHintWindow=0X00\r\n") << false;
        QTest::newRow("0x10") << QByteArray("[Common]\r\nShowHintWindow=0x10\r\n") << true;
        QTest::newRow("0x alone is no number") << QByteArray("[Common]\r\nShowHintWindow=0x\r\n") << true;
        // The whole value has to be a number. Reading only the leading 0 would hide the panel.
        QTest::newRow("0 and a letter") << QByteArray("[Common]\r\nShowHintWindow=0a\r\n") << true;
        // Blanks around the key and the value are dropped, and so are the quotes around the value.
        QTest::newRow("blanks and quotes") << QByteArray("[Common]\r\nShowHintWindow = \"0\" \r\n") << false;
        QTest::newRow("other case") << QByteArray("[COMMON]\r\nshowhintwindow=0\r\n") << false;
        QTest::newRow("in another section") << QByteArray("[Other]\r\nShowHintWindow=0\r\n") << true;
        QTest::newRow("empty file") << QByteArray() << true;
    }

    void readsTheFlag() {
        AppFolder folder;
        QFETCH(QByteArray, file);
        folder.Write(SettingsFile, file);
        // Both flags start as false, so a row that expects true passes only if LoadSettings sets
        // them itself, for the default as well as for a value found in the file.
        AppSettings settings{false, false, {}, {}};
        LoadSettings(settings, folder.AppDir());
        QFETCH(bool, visible);
        QCOMPARE(settings.HintWindowVisible, visible);
        QCOMPARE(settings.HintWindowVisibleSaved, visible);
    }

    void missingFileShowsThePanelAndCreatesNothing() {
        AppFolder folder;
        AppSettings settings{false, false, {}, {}};
        LoadSettings(settings, folder.AppDir());
        QVERIFY(settings.HintWindowVisible && settings.HintWindowVisibleSaved);
        // Loading only reads: the file appears with the first save.
        QVERIFY(!folder.Exists(SettingsFile));
    }

    // Each row gives the file before the save, the flag to save and the exact bytes expected
    // afterwards. Line ends, comments, key order and foreign sections are part of the comparison.
    void writesTheFlagAndKeepsTheRest_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<QByteArray>("after");
        // An empty "before" means that no file is written at all, so this row covers the creation
        // of the file.
        QTest::newRow("new file") << QByteArray() << false << QByteArray("[Common]\r\nShowHintWindow=0\r\n");
        QTest::newRow("other sections and keys kept")
            << QByteArray("; mine\r\n[Window]\r\nLeft=10\r\n\r\n[Common]\r\nFont=8\r\nShowHintWindow=0\r\nZoom=2\r\n")
            << true
            << QByteArray("; mine\r\n[Window]\r\nLeft=10\r\n\r\n[Common]\r\nFont=8\r\nShowHintWindow=1\r\nZoom=2\r\n");
        // A missing section goes after the existing text, which stays as it was.
        QTest::newRow("section added") << QByteArray("[Window]\r\nLeft=10\r\n") << false
                                       << QByteArray("[Window]\r\nLeft=10\r\n[Common]\r\nShowHintWindow=0\r\n");
    }

    void writesTheFlagAndKeepsTheRest() {
        AppFolder folder;
        QFETCH(QByteArray, before);
        if (!before.isEmpty()) folder.Write(SettingsFile, before);
        QFETCH(bool, visible);
        // The saved flag starts as the opposite of the current one. That makes the settings differ
        // from their saved state, and the check after the save then shows that SaveSettings
        // brought the two together.
        AppSettings settings{visible, !visible, {}, {}};
        SaveSettings(settings, folder.AppDir());
        QCOMPARE(settings.HintWindowVisibleSaved, visible);
        QFETCH(QByteArray, after);
        QCOMPARE(folder.Read(SettingsFile), after);

        // Starting from the opposite value means the expected flag can only come from the file.
        AppSettings reread{!visible, !visible, {}, {}};
        LoadSettings(reread, folder.AppDir());
        QCOMPARE(reread.HintWindowVisible, visible);
    }

    // The recent files survive the file whatever bytes their names hold,
    // newest first, each once, eight at most.
    void recentFilesRoundTrip() {
        AppFolder folder;
        folder.Write(SettingsFile, "[Common]\r\nShowHintWindow=0\r\n");
        AppSettings settings;
        LoadSettings(settings, folder.AppDir());
        QVERIFY(settings.RecentFiles.empty());
        // These names hold what could break a line of an ini file or its decoding: blanks at both
        // ends, a percent sign, a line break, a control character, bytes that are not UTF-8 and
        // letters of several scripts.
        const std::vector<std::string> odd{
            "/home/user/Профили/voice.apf",  // UTF-8, outside Windows-1251's reach once mixed below
            " /tmp/lead and trail .apf ",
            "/tmp/100%\r\nline\x01.apf",
            "/tmp/\xff\xfe not UTF-8.apf",
            "/tmp/日本.apf",
        };
        // Six fillers and five odd names make eleven additions, so the limit of eight has to push
        // out the oldest: filler0, filler1 and filler2.
        for (int i = 0; i < 6; ++i) AddRecentFile(settings.RecentFiles, "/tmp/filler" + std::to_string(i) + ".apf");
        for (const std::string& path : odd) AddRecentFile(settings.RecentFiles, path);
        AddRecentFile(settings.RecentFiles, odd[0]);  // again: moves to the front
        QCOMPARE(settings.RecentFiles.size(), std::size_t(8));
        QCOMPARE(settings.RecentFiles.front(), odd[0]);
        QVERIFY(settings.Changed());
        SaveSettings(settings, folder.AppDir());
        QVERIFY(!settings.Changed());
        const QByteArray text = folder.Read(SettingsFile);
        // The list of files is added behind the existing section and leaves its text alone.
        QVERIFY(text.startsWith("[Common]\r\nShowHintWindow=0\r\n"));
        // The order is now odd[0], moved to the front, then odd[4], odd[3] and so on, which makes
        // odd[4] the second entry. Its two characters take three UTF-8 bytes each, and each of
        // those bytes is written as a percent sign and two hex digits.
        QVERIFY2(text.contains("File2=/tmp/%E6%97%A5%E6%9C%AC.apf\r\n"), text.constData());

        AppSettings reread;
        LoadSettings(reread, folder.AppDir());
        QCOMPARE(reread.RecentFiles, settings.RecentFiles);
        // Loading also sets the saved state, so a list just read does not count as a change.
        QVERIFY(!reread.Changed());
    }

    // An entry whose name holds a NUL would open the file named by its part
    // before the NUL: it is left out, the others stay.
    void recentFileWithANulIsDropped() {
        AppFolder folder;
        // The first two entries decode to names with a NUL inside or at the end. The last one
        // holds %25, an escaped percent sign, which has to come back as a plain one.
        folder.Write(SettingsFile,
                     "[RecentFiles]\r\nFile1=/tmp/voice.apf%00/etc/passwd\r\nFile2=/tmp/%00\r\n"
                     "File3=/tmp/car.apf\r\nFile4=/tmp/100%25.apf\r\n");
        AppSettings settings;
        LoadSettings(settings, folder.AppDir());
        // The remaining entries move up, so the numbers in the file do not fix positions in the
        // list.
        QCOMPARE(settings.RecentFiles, (std::vector<std::string>{"/tmp/car.apf", "/tmp/100%.apf"}));
    }

    void appDirThatIsAFile() {
        AppFolder folder;
        folder.Write(QStringLiteral("program"), "not a folder");
        AppSettings settings{false, true, {}, {}};
        // The folder path names a regular file, so nothing can be opened beneath it. Loading takes
        // this like a missing file and gives the default without an error.
        LoadSettings(settings, folder.NativePath(QStringLiteral("program")) + "/");
        QVERIFY(settings.HintWindowVisible);
        settings.HintWindowVisible = false;
        // Saving, unlike loading, must report the failure. The saved flag then stays true while
        // the current one is false, so the change still counts as unsaved.
        QVERIFY_THROWS_EXCEPTION(DataFileError,
                                 SaveSettings(settings, folder.NativePath(QStringLiteral("program")) + "/"));
        QVERIFY(settings.HintWindowVisibleSaved);
    }
};

QTEST_APPLESS_MAIN(TestSettings)
#include "test_settings.moc"
