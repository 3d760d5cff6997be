// A dialog that can make its controls when it is first needed instead of
// when it is constructed. The program's dialogs are made at start-up and may
// stay hidden for the whole run; made on demand, such a dialog costs the
// start-up only its own window object, and no control of it measures text
// before the main window is up.
#pragma once

#include <QDialog>

#include "ui/common/ControlCreation.h"

namespace tembrel {

class TOnDemandDialog : public QDialog {
    Q_OBJECT
public:
    // Makes the controls, if they are not made yet, before the dialog shows:
    // its first showing is the same however it was constructed.
    void setVisible(bool visible) override;

protected:
    using QDialog::QDialog;

    // Makes the controls unless they are made. A derived constructor calls it
    // for ControlCreation::AtOnce; every public entry that touches a control
    // calls it first.
    void EnsureControls();
    bool ControlsMade() const { return controlsMade_; }

private:
    // Makes the controls; called once.
    virtual void CreateControls() = 0;

    bool controlsMade_ = false;
};

}  // namespace tembrel
