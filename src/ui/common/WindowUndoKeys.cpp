#include "ui/common/WindowUndoKeys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace tembrel {

namespace {

bool IsUndoKey(const QKeyEvent* key) {
    return key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
           key->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y) ||
           key->keyCombination() == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z);
}

class UndoKeysFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress) return false;
        if (!IsUndoKey(static_cast<QKeyEvent*>(event))) return false;
        // Not claimed as an override, the key goes to the window's shortcuts;
        // a press that still arrives (the action disabled) does nothing.
        event->ignore();
        return true;
    }
};

}  // namespace

void LeaveUndoKeysToWindow(QWidget* field) { field->installEventFilter(new UndoKeysFilter(field)); }

}  // namespace tembrel
