// What the programs that time the windows share: a prompter that answers
// every question with yes and shows nothing, the wait until the events an
// action caused are processed, and the report of the times measured.
#pragma once

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QString>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "ui/common/Prompter.h"

namespace tembrel::bench {

// Every message is taken as read and every question answered yes; no file
// dialog is ever chosen. Nothing is recorded.
class YesPrompter : public Prompter {
public:
    MessageAnswer ShowMessage(QWidget*, const QString&, const QString&, MessageIcon,
                              MessageButtons buttons) override {
        return buttons == MessageButtons::YesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
    }
    QString AskOpenFileName(QWidget*, const FileDialogRequest&) override { return {}; }
    QString AskSaveFileName(QWidget*, const FileDialogRequest&) override { return {}; }
    void Beep() override {}
};

using Clock = std::chrono::steady_clock;

inline double MicrosecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// Processes the events that are waiting, and those they post in turn, until
// a pass finds none (twice, as posted events are not counted by every event
// dispatcher) or 100 passes were made.
inline void ProcessPendingEvents() {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    int idlePasses = 0;
    for (int pass = 0; pass < 100 && idlePasses < 2; ++pass) {
        QCoreApplication::sendPostedEvents();
        idlePasses = dispatcher->processEvents(QEventLoop::AllEvents) ? 0 : idlePasses + 1;
    }
}

// Stops the program with a message: the action timed did not do what it
// should, so its time would mean nothing.
[[noreturn]] inline void Fail(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::exit(1);
}

inline double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The times of each measure over the rounds of one run; printed as
// "name median" lines, one a measure, in microseconds or as a plain ratio.
class Report {
public:
    void Add(const std::string& name, double value) { values_[name].push_back(value); }
    void Print() const {
        for (const auto& [name, values] : values_) std::printf("%s %.1f\n", name.c_str(), Median(values));
        std::fflush(stdout);
    }

private:
    std::map<std::string, std::vector<double>> values_;
};

// The offscreen platform unless the caller chose one: the windows need no
// display.
inline void UseOffscreenPlatformUnlessTold() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

inline int RoundsArgument(int argc, char** argv, int index, int fallback) {
    if (argc <= index) return fallback;
    const int rounds = std::atoi(argv[index]);
    if (rounds < 1) Fail("rounds: a number from 1 up");
    return rounds;
}

}  // namespace tembrel::bench
