// Replacing a file through symbolic links: the link stays a link and its
// target gets the bytes, made where it does not exist yet.
#include <sys/stat.h>
#include <unistd.h>

#include <QTest>

#include "core/files/DataFileError.h"
#include "core/files/FileAccess.h"
#include "support/PresetFixtures.h"

using namespace tembrel;
using namespace tembrel::test;

// Builds small trees of symbolic links in a temporary folder, calls ReplaceFileContents on a link,
// then checks both the link itself and the bytes behind it. One test is driven by rows, each
// giving a link, its target and the target's earlier bytes; the other closes two links into a loop
// and expects an exception.
class TestFileAccess : public QObject {
    Q_OBJECT

private slots:
    void linksAreWrittenThrough_data() {
        QTest::addColumn<QString>("link");       // what the link holds
        QTest::addColumn<QString>("target");     // the file that gets the bytes
        QTest::addColumn<QByteArray>("before");  // the target's bytes before; empty: none
        QTest::newRow("to a file not yet made") << "shared/DRC.ini"
                                                << "shared/DRC.ini" << QByteArray();
        QTest::newRow("to an existing file") << "shared/DRC.ini"
                                             << "shared/DRC.ini" << QByteArray("old");
        QTest::newRow("through a second link, not yet made") << "second"
                                                             << "shared/DRC.ini" << QByteArray();
    }
    void linksAreWrittenThrough() {
        QFETCH(QString, link);
        QFETCH(QString, target);
        QFETCH(QByteArray, before);
        AppFolder folder;
        QVERIFY(QDir().mkpath(folder.Path(QStringLiteral("Presets"))));
        QVERIFY(QDir().mkpath(folder.Path(QStringLiteral("shared"))));
        // With an empty value the target is not created, so the links dangle until the replacement
        // makes it.
        if (!before.isEmpty()) folder.Write(target, before);
        // Relative links, as a user makes them, and one absolute.
        QCOMPARE(symlink("shared/DRC.ini", folder.NativePath(QStringLiteral("second")).c_str()), 0);
        // A relative link is resolved from the folder that holds it, here Presets, so
        // "../shared/DRC.ini" reaches shared/DRC.ini. The "second" row chains two hops:
        // Presets/DRC.ini to second, then on to shared/DRC.ini.
        const std::string linked =
            link == QLatin1String("second") ? folder.NativePath(QStringLiteral("second")) : "../" + link.toStdString();
        const std::string path = folder.NativePath(QStringLiteral("Presets/DRC.ini"));
        QCOMPARE(symlink(linked.c_str(), path.c_str()), 0);

        ReplaceFileContents(path, "[00000001]\r\n");
        // lstat describes the link itself; stat would follow it and report the target, so S_ISLNK
        // could not hold.
        struct stat info {};
        QCOMPARE(lstat(path.c_str(), &info), 0);
        QVERIFY(S_ISLNK(info.st_mode));
        QCOMPARE(folder.Read(target), QByteArray("[00000001]\r\n"));
        QCOMPARE(folder.Read(QStringLiteral("Presets/DRC.ini")), QByteArray("[00000001]\r\n"));
    }

    void aLoopOfLinksIsRefused() {
        AppFolder folder;
        const std::string a = folder.NativePath(QStringLiteral("a.ini")),
                          b = folder.NativePath(QStringLiteral("b.ini"));
        // symlink does not need its target to exist, so a can point to b before b is made.
        QCOMPARE(symlink(b.c_str(), a.c_str()), 0);
        QCOMPARE(symlink(a.c_str(), b.c_str()), 0);
        QVERIFY_THROWS_EXCEPTION(DataFileError, ReplaceFileContents(a, "x"));
        struct stat info {};
        // The refused call must also leave the link in place.
        QCOMPARE(lstat(a.c_str(), &info), 0);
        QVERIFY(S_ISLNK(info.st_mode));
    }
};

QTEST_APPLESS_MAIN(TestFileAccess)
#include "test_file_access.moc"
