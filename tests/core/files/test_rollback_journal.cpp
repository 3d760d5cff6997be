// The rollback journal of a file rewritten in place: what it records, when a
// file counts as that rewrite cut short, writers killed at every step, and
// journals, folders and files that must not be trusted.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <mutex>
#include <random>

#include "core/files/Checksum.h"
#include "core/files/DataFileError.h"
#include "core/files/FileAccess.h"
#include "core/files/FileNotices.h"
#include "core/files/FolderWriteLock.h"
#include "core/files/JournalRecord.h"
#include "core/files/RollbackJournal.h"
#include "core/files/UninterruptedWrite.h"
#include "support/ChildProcess.h"

using namespace tembrel;
using namespace tembrel::test;

namespace {

// Notices the file layer gave, in order.
std::mutex NoticesGuard;
std::vector<std::string> Notices;
void CollectNotice(NoticeKind, const std::string& text) {
    const std::lock_guard<std::mutex> lock(NoticesGuard);
    Notices.push_back(text);
}
QString AllNotices() {
    const std::lock_guard<std::mutex> lock(NoticesGuard);
    QString all;
    for (const std::string& notice : Notices) all += QString::fromStdString(notice) + QLatin1Char('\n');
    return all;
}

// The step at which the writer of a test is killed.
RewriteStep KillStep = RewriteStep::JournalStarted;
std::size_t KillIndex = 0;
void KillAtStep(RewriteStep step, std::size_t index) {
    if (step == KillStep && index == KillIndex) ::raise(SIGKILL);
}

std::string Bytes(const QByteArray& bytes) { return std::string(bytes.constData(), std::size_t(bytes.size())); }

// A folder with a file to rewrite and the user's state folder beside it.
class Workspace {
public:
    Workspace() {
        QDir(dir_.path()).mkpath(QStringLiteral("state"));
        qputenv("XDG_STATE_HOME", dir_.filePath(QStringLiteral("state")).toUtf8());
        Notices.clear();
        SetNoticeSink(CollectNotice);
    }
    ~Workspace() {
        qunsetenv("XDG_STATE_HOME");
        SetNoticeSink(nullptr);
        SetRewriteStepHook(nullptr);
    }
    std::string Path(const QString& name) const { return dir_.filePath(name).toStdString(); }
    std::string Journals() const { return Path(QStringLiteral("state/tembrel")); }
    void Write(const QString& name, const QByteArray& bytes) const {
        QFile file(dir_.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    QByteArray Read(const QString& name) const {
        QFile file(dir_.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    QStringList JournalEntries() const {
        return QDir(QString::fromStdString(Journals())).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }
    QStringList LiveJournals() const {
        return QDir(QString::fromStdString(Journals())).entryList({QStringLiteral("*.rollback")});
    }

private:
    QTemporaryDir dir_;
};

// Rewrites the file in place in a child killed at `step`; the child's exit
// status.
int RewriteKilledAt(const std::string& path, const QByteArray& bytes, RewriteStep step, std::size_t index) {
    return InChildProcess([&] {
        KillStep = step;
        KillIndex = index;
        SetRewriteStepHook(KillAtStep);
        const int fd = ::open(path.c_str(), O_RDWR);
        return RewriteInPlaceWithJournal(fd, path, Bytes(bytes), RollbackJournalFolder()) == 0 ? 0 : 1;
    });
}

// A journal left by a writer killed at `step`: once its journal was named
// the file still holds the old bytes; once the first piece was written it is
// torn.
void LeaveJournal(const Workspace& space, const QString& name, const QByteArray& newBytes,
                  RewriteStep step = RewriteStep::JournalNamed) {
    QCOMPARE(RewriteKilledAt(space.Path(name), newBytes, step, 0), 128 + SIGKILL);
    QCOMPARE(space.LiveJournals().size(), 1);
}

QByteArray Pattern(char seed, int size) {
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i) bytes[i] = char(seed + i * 7 + i / 4096);
    return bytes;
}

}  // namespace

class TestRollbackJournal : public QObject {
    Q_OBJECT

private slots:
    void cleanup() {
        SetRewriteStepHook(nullptr);
        SetFolderLockWaitLimit(std::chrono::seconds(10));
    }

    // A journal reads back as written; cut short or with a bit flipped
    // anywhere, in its head or its old bytes, it reads as nothing.
    void journalIsWholeOrNothing() {
        const std::string old = Bytes(Pattern('a', 5000));
        const JournalRecord record = MakeJournalRecord("/home/u/DRC.ini", 64769, 1234567, old, Bytes(Pattern('b', 9000)));
        const std::string stored = EncodeJournal(record);
        const std::optional<JournalRecord> back = DecodeJournal(stored);
        QVERIFY(back);
        QCOMPARE(back->Target, record.Target);
        QCOMPARE(back->Device, record.Device);
        QCOMPARE(back->Inode, record.Inode);
        QVERIFY(back->OldBytes == old);
        QCOMPARE(back->NewLength, std::uint64_t(9000));
        QVERIFY(back->NewBlockSums == record.NewBlockSums);
        for (std::size_t length = 0; length < stored.size(); length += 97)
            QVERIFY2(!DecodeJournal(stored.substr(0, length)), qPrintable(QString::number(length)));
        for (std::size_t at = 0; at < stored.size(); at += 13) {
            std::string flipped = stored;
            flipped[at] = char(flipped[at] ^ 0x10);
            QVERIFY2(!DecodeJournal(flipped), qPrintable(QString::number(at)));
        }
        QVERIFY(!DecodeJournal(EncodeJournal(MakeJournalRecord("relative/DRC.ini", 1, 2, old, old))));
    }

    // Only the old bytes, the new bytes and the new bytes cut short or mixed
    // with the old block by block are that rewrite; anything else is not.
    void fileIsJudgedAgainstTheRewrite() {
        const std::string old = Bytes(Pattern('a', 10000));
        const std::string longer = Bytes(Pattern('b', 14000));
        const std::string shorter = Bytes(Pattern('c', 5000));
        const JournalRecord growing = MakeJournalRecord("/f", 1, 2, old, longer);
        const JournalRecord shrinking = MakeJournalRecord("/f", 1, 2, old, shorter);
        const auto page = [](const std::string& bytes, int from, int to) { return bytes.substr(from * 4096, (to - from) * 4096); };
        struct Case {
            const char* Name;
            const JournalRecord& Record;
            std::string File;
            FileVerdict Verdict;
        } cases[] = {
            {"old", growing, old, FileVerdict::Old},
            {"new", growing, longer, FileVerdict::New},
            {"new, shorter", shrinking, shorter, FileVerdict::New},
            {"first page new", growing, page(longer, 0, 1) + old.substr(4096), FileVerdict::Torn},
            {"two pages new", growing, page(longer, 0, 2) + old.substr(8192), FileVerdict::Torn},
            {"old length passed", growing, page(longer, 0, 3), FileVerdict::Torn},
            {"second page only", growing, page(old, 0, 1) + page(longer, 1, 2) + old.substr(8192), FileVerdict::Torn},
            {"shorter, not yet cut", shrinking, shorter + old.substr(5000), FileVerdict::Torn},
            {"shorter, half written", shrinking, page(shorter, 0, 1) + old.substr(4096), FileVerdict::Torn},
            {"a byte edited", growing, old.substr(0, 100) + "X" + old.substr(101), FileVerdict::Unknown},
            {"new with a byte edited", growing, longer.substr(0, 9000) + "X" + longer.substr(9001), FileVerdict::Unknown},
            {"emptied", growing, std::string(), FileVerdict::Unknown},
            {"old cut short", growing, old.substr(0, 6000), FileVerdict::Unknown},
            {"new cut inside a page", growing, longer.substr(0, 12000), FileVerdict::Unknown},
            {"something longer", growing, longer + "tail", FileVerdict::Unknown},
        };
        for (const Case& c : cases) QVERIFY2(JudgeFile(c.Record, c.File) == c.Verdict, c.Name);
    }

    // A writer killed at every step of a rewrite: after the recovery the next
    // program runs, the file is the old or the new bytes, and no journal and
    // no unfinished journal is left.
    void killedAtEveryStepLeavesOldOrNew() {
        Workspace space;
        const QByteArray old = Pattern('a', 200000);
        const QByteArray next = Pattern('b', 150000);
        const std::string path = space.Path(QStringLiteral("DRC.ini"));
        std::vector<std::pair<RewriteStep, std::size_t>> steps{
            {RewriteStep::JournalStarted, 0}, {RewriteStep::JournalWritten, 0}, {RewriteStep::JournalNamed, 0}};
        for (std::size_t piece = 0; piece < 3; ++piece) steps.emplace_back(RewriteStep::PieceWritten, piece);
        steps.emplace_back(RewriteStep::FileCut, 0);
        steps.emplace_back(RewriteStep::FileFlushed, 0);
        int olds = 0, news = 0, torn = 0;
        for (const auto& [step, index] : steps) {
            space.Write(QStringLiteral("DRC.ini"), old);
            QCOMPARE(RewriteKilledAt(path, next, step, index), 128 + SIGKILL);
            const QByteArray before = space.Read(QStringLiteral("DRC.ini"));
            torn += before != old && before != next;
            RecoverInterruptedRewrites(space.Journals());
            const QByteArray after = space.Read(QStringLiteral("DRC.ini"));
            const QString where = QStringLiteral("step %1.%2").arg(int(step)).arg(index);
            QVERIFY2(after == old || after == next, qPrintable(where));
            olds += after == old;
            news += after == next;
            QVERIFY2(space.JournalEntries().isEmpty(), qPrintable(where + QLatin1Char(' ') + space.JournalEntries().join(' ')));
        }
        QCOMPARE(torn, 3);  // after each piece: torn until recovered
        QCOMPARE(AllNotices(), QString());
        qInfo("%zu steps killed: %d torn before recovery, %d old and %d new after, 0 torn", steps.size(), torn, olds,
              news);
    }

    // A journal whose file changed after the rewrite was cut short (written
    // again in place, replaced, removed) is set aside and never applied, and
    // the user is told once, by the file's name.
    void changedFileKeepsItsNewerBytes() {
        const QByteArray old = Pattern('a', 9000), next = Pattern('b', 9000), newer = Pattern('c', 9000);
        struct Case {
            const char* Name;
            std::function<void(Workspace&)> Change;
            QByteArray After;
        } cases[] = {
            {"edited in place", [&](Workspace& s) { s.Write(QStringLiteral("f.ini"), newer); }, newer},
            {"edited to the old length",
             [&](Workspace& s) { s.Write(QStringLiteral("f.ini"), next.left(4096) + newer.mid(4096)); },
             next.left(4096) + newer.mid(4096)},
            {"replaced",
             [&](Workspace& s) {
                 s.Write(QStringLiteral("g.ini"), newer);
                 QCOMPARE(::rename(s.Path(QStringLiteral("g.ini")).c_str(), s.Path(QStringLiteral("f.ini")).c_str()), 0);
             },
             newer},
            {"removed", [&](Workspace& s) { QCOMPARE(::unlink(s.Path(QStringLiteral("f.ini")).c_str()), 0); },
             QByteArray("<missing>")},
        };
        for (const Case& c : cases) {
            Workspace space;
            space.Write(QStringLiteral("f.ini"), old);
            LeaveJournal(space, QStringLiteral("f.ini"), next);
            c.Change(space);
            RecoverInterruptedRewrites(space.Journals());
            QVERIFY2(space.Read(QStringLiteral("f.ini")) == c.After, c.Name);
            QVERIFY2(space.LiveJournals().isEmpty(), c.Name);
            QVERIFY2(AllNotices().contains(QString::fromStdString(space.Path(QStringLiteral("f.ini")))), c.Name);
            QCOMPARE(space.JournalEntries().filter(QStringLiteral(".set-aside")).size(), 1);
            Notices.clear();
            RecoverInterruptedRewrites(space.Journals());
            QVERIFY2(AllNotices().isEmpty(), c.Name);  // told once
        }
    }

    // A file torn by a writer killed mid-write is put back under the lock
    // that the next writer takes, before that writer reads it.
    void nextWriterRecoversBeforeItReads() {
        Workspace space;
        const QByteArray old = Pattern('a', 300000), next = Pattern('b', 300000);
        space.Write(QStringLiteral("f.ini"), old);
        const std::string path = space.Path(QStringLiteral("f.ini"));
        QCOMPARE(RewriteKilledAt(path, next, RewriteStep::PieceWritten, 1), 128 + SIGKILL);
        QVERIFY(space.Read(QStringLiteral("f.ini")) != old);
        {
            const FolderWriteLock lock(path);
            QCOMPARE(space.Read(QStringLiteral("f.ini")), old);
        }
        QVERIFY(space.JournalEntries().isEmpty());
        // A reader as well.
        QCOMPARE(RewriteKilledAt(path, next, RewriteStep::PieceWritten, 2), 128 + SIGKILL);
        {
            const FolderReadLock lock(path);
            QCOMPARE(space.Read(QStringLiteral("f.ini")), old);
        }
        QVERIFY(space.JournalEntries().isEmpty());
    }

    // The journal names the file by its absolute path with no link on it: a
    // relative name is refused, and a file written through a link into
    // another folder is recovered from anywhere, under the lock of the folder
    // that really holds it.
    void fileIsNamedByItsRealPath() {
        Workspace space;
        QDir(QString::fromStdString(space.Path(QString()))).mkpath(QStringLiteral("real"));
        const QByteArray old = Pattern('a', 100000), next = Pattern('b', 100000);
        space.Write(QStringLiteral("real/f.ini"), old);
        const std::string link = space.Path(QStringLiteral("link.ini"));
        QCOMPARE(::symlink(space.Path(QStringLiteral("real/f.ini")).c_str(), link.c_str()), 0);
        QCOMPARE(ResolvedPath(link), space.Path(QStringLiteral("real/f.ini")));

        const int fd = ::open(link.c_str(), O_RDWR);
        bool noJournal = false;
        QCOMPARE(RewriteInPlaceWithJournal(fd, "real/f.ini", "x", space.Journals(), &noJournal), ENOENT);
        ::close(fd);
        QVERIFY(noJournal);

        const int status = InChildProcess([&] {
            KillStep = RewriteStep::PieceWritten;
            KillIndex = 0;
            SetRewriteStepHook(KillAtStep);
            const FolderWriteLock lock(link);
            const int file = ::open(link.c_str(), O_RDWR);
            return RewriteInPlaceWithJournal(file, ResolvedPath(link), Bytes(next), RollbackJournalFolder());
        });
        QCOMPARE(status, 128 + SIGKILL);
        const QString here = QDir::currentPath();
        QVERIFY(QDir::setCurrent(QDir::tempPath()));
        RecoverInterruptedRewrites(space.Journals());
        QVERIFY(QDir::setCurrent(here));
        QCOMPARE(space.Read(QStringLiteral("real/f.ini")), old);

        SetFolderLockWaitLimit(std::chrono::milliseconds(200));
        const FolderWriteLock lock(link);
        const int other = InChildProcess([&] {
            try {
                const FolderWriteLock second(space.Path(QStringLiteral("real/f.ini")));
                return 1;
            } catch (const DataFileError& error) {
                return QString::fromUtf8(error.what()).contains(QStringLiteral("занята другой программой")) ? 0 : 2;
            }
        });
        QCOMPARE(other, 0);
    }

    // A lock that another process holds is waited for a bounded time, with
    // a notice, then the operation fails with the reason.
    void heldFolderIsWaitedForAWhile() {
        Workspace space;
        space.Write(QStringLiteral("f.ini"), "x");
        int ready[2];
        QCOMPARE(::pipe(ready), 0);
        const pid_t holder = fork();
        if (holder == 0) {
            const int fd = ::open(space.Path(QString()).c_str(), O_RDONLY | O_DIRECTORY);
            ::flock(fd, LOCK_EX);
            (void)!::write(ready[1], "r", 1);
            ::pause();
            _exit(0);
        }
        char byte = 0;
        QCOMPARE(::read(ready[0], &byte, 1), ssize_t(1));
        SetFolderLockWaitLimit(std::chrono::milliseconds(300));
        const auto takeWrite = [&] { const FolderWriteLock lock(space.Path(QStringLiteral("f.ini"))); };
        const auto takeRead = [&] { const FolderReadLock lock(space.Path(QStringLiteral("f.ini"))); };
        for (const std::function<void()>& take : {std::function<void()>(takeWrite), std::function<void()>(takeRead)}) {
            Notices.clear();
            try {
                take();
                QFAIL("the lock was taken");
            } catch (const DataFileError& error) {
                QVERIFY2(QString::fromUtf8(error.what()).contains(QStringLiteral("занята другой программой")), error.what());
            }
            QVERIFY(AllNotices().contains(QStringLiteral("занята другой программой, жду...")));
        }
        ::kill(holder, SIGKILL);
        ::waitpid(holder, nullptr, 0);
        ::close(ready[0]);
        ::close(ready[1]);
        takeWrite();
    }

    // What is odd in the state folder is skipped with a notice: a folder or
    // a pipe under a journal's name, a journal that cannot be read, one that
    // is damaged, one of another user; nothing stops, and the good journal
    // beside them is applied.
    void oddEntriesAreSkipped() {
        Workspace space;
        const QByteArray old = Pattern('a', 100000), next = Pattern('b', 100000);
        space.Write(QStringLiteral("f.ini"), old);
        LeaveJournal(space, QStringLiteral("f.ini"), next, RewriteStep::PieceWritten);
        const QString journals = QString::fromStdString(space.Journals());
        QVERIFY(QDir(journals).mkdir(QStringLiteral("0000000000000001.rollback")));
        QCOMPARE(::mkfifo((space.Journals() + "/0000000000000002.rollback").c_str(), 0600), 0);
        space.Write(QStringLiteral("state/tembrel/0000000000000003.rollback"), "tembrel rollback journal 2\npath 2");
        space.Write(QStringLiteral("state/tembrel/0000000000000004.rollback"), "unreadable");
        const std::string unreadable = space.Journals() + "/0000000000000004.rollback";
        if (RunningAsRoot()) QCOMPARE(::chown(unreadable.c_str(), NobodyId, NobodyId), 0);
        QCOMPARE(::chmod(unreadable.c_str(), 0), 0);
        RecoverInterruptedRewrites(space.Journals());
        QCOMPARE(space.Read(QStringLiteral("f.ini")), old);
        const QString notices = AllNotices();
        for (const char* name : {"01.rollback", "02.rollback", "03.rollback", "04.rollback"})
            QVERIFY2(notices.contains(QLatin1String(name)), qPrintable(notices));
    }

    // A state folder that others may write, or that is another user's (a
    // program run with sudo and the user's environment), is not trusted:
    // its journals are not applied, and no journal is written there.
    void untrustedStateFolderIsNotUsed() {
        Workspace space;
        const QByteArray old = Pattern('a', 100000), next = Pattern('b', 100000);
        space.Write(QStringLiteral("f.ini"), old);
        LeaveJournal(space, QStringLiteral("f.ini"), next, RewriteStep::PieceWritten);
        const QByteArray torn = space.Read(QStringLiteral("f.ini"));
        QCOMPARE(::chmod(space.Journals().c_str(), 0777), 0);
        RecoverInterruptedRewrites(space.Journals());
        QCOMPARE(space.Read(QStringLiteral("f.ini")), torn);
        QVERIFY(AllNotices().contains(QString::fromStdString(space.Journals())));
        const int fd = ::open(space.Path(QStringLiteral("f.ini")).c_str(), O_RDWR);
        bool noJournal = false;
        QCOMPARE(RewriteInPlaceWithJournal(fd, space.Path(QStringLiteral("f.ini")), "x", space.Journals(), &noJournal),
                 EACCES);
        ::close(fd);
        QVERIFY(noJournal);
        QCOMPARE(space.Read(QStringLiteral("f.ini")), torn);
        // Made private again by its owner, it is trusted.
        QCOMPARE(::chmod(space.Journals().c_str(), 0700), 0);
        RecoverInterruptedRewrites(space.Journals());
        QCOMPARE(space.Read(QStringLiteral("f.ini")), old);
    }

    // A journal is applied only to a file of the user who runs the program:
    // root recovering with a journal that names nobody's file leaves it.
    void fileOfAnotherUserIsNotRolledBack() {
        if (!RunningAsRoot()) QSKIP("only root can give a file to another user");
        Workspace space;
        const QByteArray old = Pattern('a', 100000), next = Pattern('b', 100000);
        space.Write(QStringLiteral("f.ini"), old);
        LeaveJournal(space, QStringLiteral("f.ini"), next, RewriteStep::PieceWritten);
        const QByteArray torn = space.Read(QStringLiteral("f.ini"));
        QCOMPARE(::chown(space.Path(QStringLiteral("f.ini")).c_str(), NobodyId, NobodyId), 0);
        RecoverInterruptedRewrites(space.Journals());
        QCOMPARE(space.Read(QStringLiteral("f.ini")), torn);
        QVERIFY(space.LiveJournals().isEmpty());
    }

    // The unfinished journal of a writer killed before naming it is removed
    // by the next start; that of a living writer stays.
    void unfinishedJournalsOfDeadWritersAreRemoved() {
        Workspace space;
        space.Write(QStringLiteral("f.ini"), "old");
        QCOMPARE(RewriteKilledAt(space.Path(QStringLiteral("f.ini")), "new", RewriteStep::JournalWritten, 0),
                 128 + SIGKILL);
        QCOMPARE(space.JournalEntries().filter(QStringLiteral(".rollback-part")).size(), 1);
        const QString living = QStringLiteral("state/tembrel/00000000000000aa.%1.rollback-part").arg(getpid());
        space.Write(living, "being written");
        RecoverInterruptedRewrites(space.Journals());
        QCOMPARE(space.JournalEntries(), QStringList{living.mid(14)});
        QCOMPARE(space.Read(QStringLiteral("f.ini")), QByteArray("old"));
    }

    // SIGTERM, SIGINT or SIGHUP during a write lets the write finish; the
    // process then ends by that signal.
    void terminationWaitsForTheWrite() {
        for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
            Workspace space;
            const QByteArray old = Pattern('a', 200000), next = Pattern('b', 200000);
            space.Write(QStringLiteral("f.ini"), old);
            const int status = InChildProcess([&] {
                DeferTerminationDuringWrites();
                KillStep = RewriteStep::PieceWritten;
                KillIndex = std::size_t(signalNumber);  // any piece but the last
                SetRewriteStepHook([](RewriteStep step, std::size_t) {
                    if (step == RewriteStep::PieceWritten) ::raise(int(KillIndex));
                });
                const int fd = ::open(space.Path(QStringLiteral("f.ini")).c_str(), O_RDWR);
                RewriteInPlaceWithJournal(fd, space.Path(QStringLiteral("f.ini")), Bytes(next), RollbackJournalFolder());
                return 0;  // not reached: the signal ends the process
            });
            QCOMPARE(status, 128 + signalNumber);
            QCOMPARE(space.Read(QStringLiteral("f.ini")), next);
            QVERIFY(space.JournalEntries().isEmpty());
        }
    }
};

QTEST_APPLESS_MAIN(TestRollbackJournal)
#include "test_rollback_journal.moc"
