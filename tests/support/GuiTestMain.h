// main() for GUI tests: runs the test object under the program's own
// application class, offscreen unless told otherwise.
#pragma once

#include <QTest>

#include "ui/common/TembrelApplication.h"

#define TEMBREL_GUI_TEST_MAIN(TestObject)                       \
    int main(int argc, char** argv) {                           \
        qputenv("QT_QPA_PLATFORM",                              \
                qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("offscreen")).toUtf8()); \
        tembrel::TembrelApplication app(argc, argv);            \
        TestObject test;                                        \
        return QTest::qExec(&test, argc, argv);                 \
    }
