/*
 * Keeps one hook for the whole program in a function-local static; ControlBeep calls it, or the Qt
 * beep while it is empty.
 */
#include "controls/ControlBeep.h"

#include <QApplication>
#include <utility>

namespace tembrel {

namespace {

ControlBeepHook& CurrentHook() {
    static ControlBeepHook hook;
    return hook;
}

}  // namespace

void ControlBeep() {
    if (CurrentHook())
        CurrentHook()();
    else
        QApplication::beep();
}

ControlBeepHook SetControlBeepHook(ControlBeepHook hook) {
    return std::exchange(CurrentHook(), std::move(hook));
}

}  // namespace tembrel
