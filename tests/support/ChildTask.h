// Pieces of a test that must run in another process, such as a second
// editor that opens a file the test holds: the test executable is run again
// with "--child-task NAME ARGUMENT...", and its main() runs the task of that
// name instead of the tests. Works wherever Qt starts processes.
#pragma once

#include <QProcess>
#include <QStringList>
#include <initializer_list>
#include <memory>

namespace tembrel::test {

struct ChildTask {
    const char* Name;
    int (*Run)(const QStringList& arguments);  // its result is the child's exit code
};

// Starts the task `name` of this executable in a child process, for tasks
// that run side by side; FinishChildTask waits for it.
std::unique_ptr<QProcess> StartChildTask(const char* name, const QStringList& arguments = {});
// The child's exit code, or -1 when it could not start, crashed or did not
// finish in a minute.
int FinishChildTask(QProcess& child);
// Both: runs the task and waits for it.
int RunChildTask(const char* name, const QStringList& arguments = {});

// For main(): true when this process was started for a task, which then has
// been run with its result in `status`; false for a run of the tests.
bool RunChildTaskOfCommandLine(int argc, char** argv, std::initializer_list<ChildTask> tasks, int& status);

}  // namespace tembrel::test

// main() of a test without an application object that has child tasks.
#define TEMBREL_TEST_MAIN_WITH_CHILD_TASKS(TestObject, ...)                                           \
    int main(int argc, char** argv) {                                                               \
        int status = 0;                                                                             \
        if (tembrel::test::RunChildTaskOfCommandLine(argc, argv, {__VA_ARGS__}, status)) return status; \
        TestObject test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                     \
    }
