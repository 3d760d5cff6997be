// main() for GUI tests: runs the test object under the program's own
// application class, offscreen unless told otherwise. A test with child
// tasks (ChildTask.h) names them; a task runs before the application object
// is made.
#pragma once

#include <QTest>
#include <initializer_list>

#include "support/ChildTask.h"
#include "ui/common/TembrelApplication.h"

namespace tembrel::test {

template <typename TestObject>
int RunGuiTest(int argc, char** argv, std::initializer_list<ChildTask> tasks = {}) {
    int status = 0;
    if (RunChildTaskOfCommandLine(argc, argv, tasks, status)) return status;
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("offscreen")).toUtf8());
    TembrelApplication app(argc, argv);
    TestObject test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace tembrel::test

#define TEMBREL_GUI_TEST_MAIN(TestObject) \
    int main(int argc, char** argv) { return tembrel::test::RunGuiTest<TestObject>(argc, argv); }
#define TEMBREL_GUI_TEST_MAIN_WITH_CHILD_TASKS(TestObject, ...) \
    int main(int argc, char** argv) { return tembrel::test::RunGuiTest<TestObject>(argc, argv, {__VA_ARGS__}); }
