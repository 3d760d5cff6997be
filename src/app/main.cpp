// Entry: the application, its windows, the event loop.
#include <QDir>

#include "document/AppSettings.h"
#include "document/ProfileDocument.h"
#include "presets/PresetTable.h"
#include "ui/common/EditorContext.h"
#include "ui/common/QtPrompter.h"
#include "ui/common/TembrelApplication.h"
#include "ui/hexedit/THexEditForm.h"
#include "ui/main/TMainForm.h"
#include "ui/presets/TPresetsForm.h"

int main(int argc, char** argv) {
    // The application reports errors through the prompter until it is gone,
    // so the prompter is made first and destroyed last.
    tembrel::QtPrompter prompter;
    tembrel::TembrelApplication app(argc, argv);
    app.SetErrorPrompter(&prompter);

    tembrel::ProfileDocument document;
    tembrel::AppSettings settings;
    const std::string appDir =
        QFile::encodeName(QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + QLatin1Char('/')))
            .toStdString();
    tembrel::PresetTable presets(appDir);

    // The two dialogs stay hidden until the main window opens them, and live
    // as long as it does; they are made first so that it can be handed them.
    tembrel::THexEditForm hexEditForm(prompter);
    tembrel::TPresetsForm presetsForm(presets, document, prompter);
    tembrel::EditorContext context{appDir, document, settings, prompter, presets, hexEditForm, presetsForm};

    tembrel::TMainForm mainForm(context);
    mainForm.show();
    return app.exec();
}
