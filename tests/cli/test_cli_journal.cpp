// tembrel-cli beside rollback journals and folder locks that it must not
// trust or wait for without end: a journal forged by a user, odd entries in
// the state folder, a presets folder that another program holds.
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "core/files/JournalRecord.h"
#include "support/ChildProcess.h"
#include "support/TestFiles.h"

using namespace tembrel;
using namespace tembrel::test;

namespace {

struct Result {
    int Status;
    QString Err;
};

class Workspace {
public:
    Workspace() {
        QDir(dir_.path()).mkpath(QStringLiteral("state/tembrel"));
        QDir(dir_.path()).mkpath(QStringLiteral("Presets"));
        chmod(Path("state/tembrel").c_str(), 0700);
        WriteWholeFile(QString::fromStdString(Path("p.apf")), QByteArray(4828, '\x11'));
    }
    std::string Path(const char* name) const { return dir_.filePath(QLatin1String(name)).toStdString(); }

    Result Run(const QStringList& arguments) const {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_STATE_HOME"), dir_.filePath(QStringLiteral("state")));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(TEMBREL_CLI_PATH),
                      QStringList(arguments) << QStringLiteral("--presets") << dir_.filePath(QStringLiteral("Presets")));
        if (!process.waitForFinished(60000)) qFatal("tembrel-cli did not finish");
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardError())};
    }
    Result Dump() const { return Run({QStringLiteral("dump"), QString::fromStdString(Path("p.apf"))}); }

private:
    QTemporaryDir dir_;
};

std::string Bytes(const QByteArray& bytes) { return std::string(bytes.constData(), std::size_t(bytes.size())); }

}  // namespace

class TestCliJournal : public QObject {
    Q_OBJECT

private slots:
    // A user's state folder seen by root (sudo with the user's environment):
    // a journal there that names root's file, made to look like that file's
    // rewrite cut short, leaves the file untouched. The same journal in
    // root's own folder would have been applied.
    void forgedJournalLeavesRootsFileAlone() {
        if (geteuid() != 0) QSKIP("runs the tool as root");
        Workspace space;
        const std::string target = space.Path("root.ini");
        const QByteArray usersText = QByteArray(8192, 'u');
        const QByteArray rootsFile = QByteArray(4096, 'r') + usersText.mid(4096);
        WriteWholeFile(QString::fromStdString(target), rootsFile);
        struct stat info {};
        QCOMPARE(stat(target.c_str(), &info), 0);
        const std::string forged = EncodeJournal(
            MakeJournalRecord(target, info.st_dev, info.st_ino, Bytes(usersText), Bytes(rootsFile.left(4096))));
        const QString journal = QString::fromStdString(space.Path("state/tembrel/0123456789abcdef.rollback"));
        WriteWholeFile(journal, QByteArray::fromStdString(forged));
        for (const char* owned : {"state", "state/tembrel", "state/tembrel/0123456789abcdef.rollback"})
            QCOMPARE(chown(space.Path(owned).c_str(), NobodyId, NobodyId), 0);

        const Result result = space.Dump();
        QCOMPARE(result.Status, 0);
        QCOMPARE(ReadWholeFile(QString::fromStdString(target)), rootsFile);
        QVERIFY2(result.Err.contains(QStringLiteral("не принадлежит пользователю")), qPrintable(result.Err));

        for (const char* owned : {"state", "state/tembrel", "state/tembrel/0123456789abcdef.rollback"})
            QCOMPARE(chown(space.Path(owned).c_str(), 0, 0), 0);
        QCOMPARE(space.Dump().Status, 0);
        QCOMPARE(ReadWholeFile(QString::fromStdString(target)), usersText);
    }

    // Entries of the state folder that cannot be journals stop no command:
    // each is skipped with a warning.
    void oddEntriesStopNoCommand() {
        Workspace space;
        QVERIFY(QDir().mkdir(QString::fromStdString(space.Path("state/tembrel/a.rollback"))));
        QCOMPARE(mkfifo(space.Path("state/tembrel/b.rollback").c_str(), 0600), 0);
        WriteWholeFile(QString::fromStdString(space.Path("state/tembrel/c.rollback")), "damaged");
        WriteWholeFile(QString::fromStdString(space.Path("state/tembrel/d.rollback")), "unreadable");
        if (geteuid() == 0) QCOMPARE(chown(space.Path("state/tembrel/d.rollback").c_str(), NobodyId, NobodyId), 0);
        QCOMPARE(chmod(space.Path("state/tembrel/d.rollback").c_str(), 0), 0);
        const Result result = space.Dump();
        QCOMPARE(result.Status, 0);
        for (const char* name : {"a.rollback", "b.rollback", "c.rollback", "d.rollback"})
            QVERIFY2(result.Err.contains(QLatin1String(name)), qPrintable(result.Err));
    }

    // A presets folder that another program keeps locked makes a command
    // wait, say so, and fail with the reason after a bounded time.
    void heldPresetsFolderFailsInBoundedTime() {
        Workspace space;
        WriteWholeFile(QString::fromStdString(space.Path("Presets/DRC.ini")), "[00000001]\r\nCaption=A\r\nData=11\r\n");
        const int fd = ::open(space.Path("Presets").c_str(), O_RDONLY | O_DIRECTORY);
        QCOMPARE(::flock(fd, LOCK_EX), 0);
        QElapsedTimer timer;
        timer.start();
        const Result result = space.Run({QStringLiteral("presets"), QStringLiteral("DRC")});
        ::close(fd);
        QCOMPARE(result.Status, 2);
        QVERIFY(timer.elapsed() < 30000);
        QVERIFY2(result.Err.contains(QStringLiteral("занята другой программой, жду...")), qPrintable(result.Err));
        QVERIFY2(result.Err.contains(QStringLiteral("Не удалось прочитать файл")), qPrintable(result.Err));
        QCOMPARE(space.Run({QStringLiteral("presets"), QStringLiteral("DRC")}).Status, 0);
    }
};

QTEST_APPLESS_MAIN(TestCliJournal)
#include "test_cli_journal.moc"
