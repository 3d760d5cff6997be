#include "MainFormHarness.h"

#include <QFile>
#include <QTest>

namespace tembrel::test {

MainFormHarness::MainFormHarness() { CreateForm(); }

MainFormHarness::~MainFormHarness() { form_.reset(); }

std::string MainFormHarness::AppDir() const {
    return QFile::encodeName(folder_.path() + QLatin1Char('/')).toStdString();
}

TMainForm& MainFormHarness::CreateForm() {
    form_.reset();
    form_ = std::make_unique<TMainForm>(EditorContext{AppDir(), Document, Settings, Prompter});
    form_->show();
    form_->activateWindow();
    if (!QTest::qWaitForWindowActive(form_.get())) qWarning("the main window did not become active");
    return *form_;
}

void MainFormHarness::CloseForm() {
    form_->close();
    form_.reset();
}

void MainFormHarness::OpenProfile(const QString& path) {
    Prompter.FileNames << path;
    Action("NOpenAPF")->trigger();
}

}  // namespace tembrel::test
