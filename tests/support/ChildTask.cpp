/*
 * Runs parts of a test in a second process by starting the test executable again with a marker
 * option. RunChildTaskOfCommandLine has to come first in main(): in the parent it stores the path
 * that StartChildTask launches, and in the child it finds the named task and runs it. The task's
 * result travels back as the exit code, which FinishChildTask collects.
 */
#include "ChildTask.h"

#include <QDir>
#include <QFileInfo>
#include <cstring>

namespace tembrel::test {

namespace {

const char* const TaskOption = "--child-task";

// The test executable, as main() found it, before any test changes the
// working folder.
QString& ThisExecutable() {
    static QString path;
    return path;
}

}  // namespace

std::unique_ptr<QProcess> StartChildTask(const char* name, const QStringList& arguments) {
    auto child = std::make_unique<QProcess>();
    child->setProcessChannelMode(QProcess::ForwardedChannels);
    child->start(ThisExecutable(), QStringList{QLatin1String(TaskOption), QLatin1String(name)} + arguments);
    return child;
}

int FinishChildTask(QProcess& child) {
    if (!child.waitForFinished(60000)) {
        child.kill();
        // Waits again so that the killed process has ended before its QProcess is destroyed.
        child.waitForFinished();
        return -1;
    }
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
}

// The temporary pointer lives until the end of the full expression, so the process object outlasts
// the wait.
int RunChildTask(const char* name, const QStringList& arguments) { return FinishChildTask(*StartChildTask(name, arguments)); }

bool RunChildTaskOfCommandLine(int argc, char** argv, std::initializer_list<ChildTask> tasks, int& status) {
    ThisExecutable() = QFileInfo(QString::fromLocal8Bit(argv[0])).absoluteFilePath();
    if (argc < 3 || std::strcmp(argv[1], TaskOption) != 0) return false;
    QStringList arguments;
    for (int i = 3; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    for (const ChildTask& task : tasks) {
        if (std::strcmp(task.Name, argv[2]) == 0) {
            status = task.Run(arguments);
            return true;
        }
    }
    // qFatal ends the process, so no return value is needed.
    qFatal("no child task %s", argv[2]);
}

}  // namespace tembrel::test
