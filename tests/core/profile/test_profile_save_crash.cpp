// Save of the open profile killed at every step and at random moments: the
// file is the old or the new profile once the next program has opened it.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <random>

#include "core/files/RollbackJournal.h"
#include "core/profile/ProfileDocument.h"
#include "support/ChildProcess.h"
#include "support/TestFiles.h"

using namespace tembrel;
using namespace tembrel::test;

namespace {

RewriteStep KillStep = RewriteStep::JournalStarted;
void KillAtStep(RewriteStep step, std::size_t) {
    if (step == KillStep) ::raise(SIGKILL);
}

QByteArray Image(char fill, int size = 4828) { return QByteArray(size, fill); }

}  // namespace

class TestProfileSaveCrash : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    std::string path_;

    // Saves `image` over the profile in a child: killed at `step`, or, with
    // none, saving A and B in turn until it is killed after `delay`.
    int SaveKilled(const QByteArray& image, std::optional<RewriteStep> step, int delay = 0) {
        int started[2];
        if (pipe(started) != 0) return -1;
        const pid_t child = fork();
        if (child == 0) {
            ProfileDocument document;
            document.ProfilePath = path_;
            if (document.OpenProfileFile(ProfileOpenMode::ExistingOnly) || document.ReadProfile()) _exit(1);
            if (step) {
                KillStep = *step;
                SetRewriteStepHook(KillAtStep);
            }
            for (int round = 0;; ++round) {
                const QByteArray& next = step || round % 2 == 0 ? image : Image('A');
                std::copy(next.begin(), next.end(), document.ProfileBuffer.begin());
                if (document.WriteProfile()) _exit(2);
                if (step) _exit(3);
                if (round == 0) (void)!write(started[1], "s", 1);
            }
        }
        close(started[1]);
        if (!step) {
            // Killed at a random moment once the saves are under way.
            char byte = 0;
            (void)!read(started[0], &byte, 1);
            usleep(delay);
            kill(child, SIGKILL);
        }
        close(started[0]);
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    // The profile as the next editor that opens it reads it.
    QByteArray OpenedAgain() const {
        ProfileDocument document;
        document.ProfilePath = path_;
        if (document.OpenProfileFile(ProfileOpenMode::ExistingOnly) || document.ReadProfile()) return "<failed>";
        return QByteArray(reinterpret_cast<const char*>(document.ProfileBuffer.data()), 4828);
    }

    QStringList Journals() const {
        return QDir(dir_.filePath(QStringLiteral("state/tembrel"))).entryList({QStringLiteral("*.rollback")});
    }

private slots:
    void initTestCase() {
        QDir(dir_.path()).mkpath(QStringLiteral("state"));
        qputenv("XDG_STATE_HOME", dir_.filePath(QStringLiteral("state")).toUtf8());
        path_ = dir_.filePath(QStringLiteral("p.apf")).toStdString();
    }

    void killedAtEveryStep() {
        const RewriteStep steps[] = {RewriteStep::JournalStarted, RewriteStep::JournalWritten, RewriteStep::JournalNamed,
                                     RewriteStep::PieceWritten,   RewriteStep::FileCut,        RewriteStep::FileFlushed};
        for (const RewriteStep step : steps) {
            WriteWholeFile(QString::fromStdString(path_), Image('A'));
            QCOMPARE(SaveKilled(Image('B'), step), 128 + SIGKILL);
            const QByteArray opened = OpenedAgain();
            QVERIFY2(opened == Image('A') || opened == Image('B'), qPrintable(QString::number(int(step))));
            QCOMPARE(ReadWholeFile(QString::fromStdString(path_)), opened);
            QVERIFY(Journals().isEmpty());
        }
    }

    // A save cut short inside the new bytes: the next open puts the old
    // profile back; a longer file keeps its tail.
    void tornSaveIsRolledBackOnOpen() {
        const QByteArray old = Image('A', 12000) + "tail";
        WriteWholeFile(QString::fromStdString(path_), old);
        QCOMPARE(SaveKilled(Image('B'), RewriteStep::JournalNamed), 128 + SIGKILL);
        // What a cut inside the write leaves: the first page new.
        QByteArray torn = old;
        torn.replace(0, 4096, Image('B', 4096));
        WriteWholeFile(QString::fromStdString(path_), torn);
        QCOMPARE(OpenedAgain(), old.left(4828));
        QCOMPARE(ReadWholeFile(QString::fromStdString(path_)), old);
        QVERIFY(Journals().isEmpty());

        ProfileDocument document;
        document.ProfilePath = path_;
        QCOMPARE(document.OpenProfileFile(ProfileOpenMode::ExistingOnly), std::error_code());
        QCOMPARE(document.ReadProfile(), std::error_code());
        document.ProfileBuffer.fill('C');
        QCOMPARE(document.WriteProfile(), std::error_code());
        QCOMPARE(ReadWholeFile(QString::fromStdString(path_)), Image('C') + old.mid(4828));
    }

    // While the editor holds the profile, another program's start leaves
    // its journal alone: the editor's own save is under way.
    void heldProfileKeepsItsJournal() {
        WriteWholeFile(QString::fromStdString(path_), Image('A'));
        ProfileDocument holder;
        holder.ProfilePath = path_;
        QCOMPARE(holder.OpenProfileFile(ProfileOpenMode::ExistingOnly), std::error_code());
        const int status = InChildProcess([&] {
            KillStep = RewriteStep::JournalNamed;
            SetRewriteStepHook(KillAtStep);
            const int fd = ::open(path_.c_str(), O_RDWR);
            return RewriteInPlaceWithJournal(fd, path_, std::string(4828, 'B'), RollbackJournalFolder());
        });
        QCOMPARE(status, 128 + SIGKILL);
        const QByteArray torn = Image('B', 4096) + Image('A', 4828 - 4096);
        WriteWholeFile(QString::fromStdString(path_), torn);
        RecoverInterruptedRewrites(RollbackJournalFolder());
        QCOMPARE(ReadWholeFile(QString::fromStdString(path_)), torn);
        QCOMPARE(Journals().size(), 1);
        holder.CloseProfileFile();
        RecoverInterruptedRewrites(RollbackJournalFolder());
        QCOMPARE(ReadWholeFile(QString::fromStdString(path_)), Image('A'));
    }

    // Without a state folder of the user's the profile is saved all the same.
    void savedWithoutAStateFolder() {
        WriteWholeFile(QString::fromStdString(path_), Image('A'));
        const QByteArray state = qgetenv("XDG_STATE_HOME");
        const QByteArray home = qgetenv("HOME");
        qputenv("XDG_STATE_HOME", "relative");
        qputenv("HOME", "relative");
        ProfileDocument document;
        document.ProfilePath = path_;
        QCOMPARE(document.OpenProfileFile(ProfileOpenMode::ExistingOnly), std::error_code());
        document.ProfileBuffer.fill('D');
        const std::error_code error = document.WriteProfile();
        qputenv("XDG_STATE_HOME", state);
        qputenv("HOME", home);
        QCOMPARE(error, std::error_code());
        QCOMPARE(ReadWholeFile(QString::fromStdString(path_)), Image('D'));
    }

    // Saves killed at random moments, 200 times.
    void killedAtRandom() {
        WriteWholeFile(QString::fromStdString(path_), Image('A'));
        std::mt19937 random(7);
        constexpr int Kills = 200;
        int journals = 0, torn = 0, olds = 0, news = 0;
        for (int round = 0; round < Kills; ++round) {
            SaveKilled(Image('B'), std::nullopt, int(random() % 3000));
            journals += !Journals().isEmpty();
            const QByteArray killed = ReadWholeFile(QString::fromStdString(path_));
            torn += killed != Image('A') && killed != Image('B');
            const QByteArray opened = OpenedAgain();
            QVERIFY2(opened == Image('A') || opened == Image('B'), qPrintable(QString::number(round)));
            olds += opened == Image('A');
            news += opened == Image('B');
            QVERIFY(Journals().isEmpty());
        }
        qInfo("%d saves killed: %d left a journal, %d a torn file; opened again: %d A, %d B, 0 torn", Kills, journals,
              torn, olds, news);
    }
};

QTEST_APPLESS_MAIN(TestProfileSaveCrash)
#include "test_profile_save_crash.moc"
