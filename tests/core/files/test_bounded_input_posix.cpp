// Reading a profile or a text from a stream or a named pipe: a stream stops
// at the limit, and a named pipe fails when no program writes to it but
// waits for one that does.
#include <QTest>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "core/files/BoundedInput.h"
#include "core/files/FileErrors.h"
#include "support/PresetFixtures.h"

using namespace tembrel;
using test::AppFolder;

namespace {

std::string MakeFifo(const AppFolder& folder, const QString& name) {
    const std::string path = folder.NativePath(name);
    if (::mkfifo(path.c_str(), 0600) != 0) qFatal("cannot make the pipe %s", path.c_str());
    return path;
}

// Writes `bytes` into the pipe after `delay`, then closes it; `holdFirst`
// opens the pipe before the delay, as a slow program at its other end does.
std::thread WriterOf(const std::string& path, std::string bytes, std::chrono::milliseconds delay, bool holdFirst) {
    return std::thread([=] {
        int fd = holdFirst ? ::open(path.c_str(), O_WRONLY | O_CLOEXEC) : -1;
        std::this_thread::sleep_for(delay);
        if (!holdFirst) fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            qFatal("cannot write the pipe");
        ::close(fd);
    });
}

}  // namespace

class TestBoundedInputPosix : public QObject {
    Q_OBJECT

private slots:
    // A stream that does not end is read to the limit and no further.
    void endlessStreamStopsAtTheLimit() {
        int ends[2];
        QVERIFY(::pipe2(ends, O_CLOEXEC) == 0);
        std::signal(SIGPIPE, SIG_IGN);
        std::thread writer([fd = ends[1]] {
            const std::string chunk(65536, 'y');
            while (::write(fd, chunk.data(), chunk.size()) > 0) {
            }
            ::close(fd);
        });
        std::string bytes;
        const std::error_code error = ReadWholeInput(ends[0], bytes);
        ::close(ends[0]);
        writer.join();
        QCOMPARE(error, make_error_code(FileError::TooLongInput));
        QVERIFY(bytes.size() <= InputByteLimit);
    }

    void namedPipes() {
        AppFolder folder;
        std::string bytes;
        // Nobody writes: a clear failure, not a hang.
        const std::string silent = MakeFifo(folder, QStringLiteral("silent"));
        QCOMPARE(ReadWholeInput(silent, bytes), make_error_code(FileError::NoPipeWriter));
        QCOMPARE(ErrorReasonText(FileError::NoPipeWriter), std::string("в канал никто не пишет"));
        // A window reads no pipe at all.
        QCOMPARE(ReadWholeInput(silent, bytes, InputKinds::RegularFileOnly), make_error_code(FileError::NotARegularFile));

        // A writer that comes a little later is read.
        const std::string late = MakeFifo(folder, QStringLiteral("late"));
        std::thread lateWriter = WriterOf(late, "profile", std::chrono::milliseconds(300), false);
        const std::error_code lateError = ReadWholeInput(late, bytes);
        lateWriter.join();
        QCOMPARE(lateError, std::error_code());
        QCOMPARE(bytes, std::string("profile"));

        // A writer that holds the pipe is waited for, however long it takes.
        const std::string slow = MakeFifo(folder, QStringLiteral("slow"));
        std::thread slowWriter = WriterOf(slow, "text", PipeWriterWait + std::chrono::milliseconds(500), true);
        InputStart start;
        const std::error_code slowError = ReadInputStart(slow, 2, start);
        slowWriter.join();
        QCOMPARE(slowError, std::error_code());
        QCOMPARE(start.Bytes, std::string("te"));
        QCOMPARE(start.Length, std::uint64_t(4));
    }
};

QTEST_APPLESS_MAIN(TestBoundedInputPosix)
#include "test_bounded_input_posix.moc"
