// Entry: the application, its windows, the event loop.
#include <QDir>

#include "document/AppSettings.h"
#include "document/ProfileDocument.h"
#include "ui/common/EditorContext.h"
#include "ui/common/QtPrompter.h"
#include "ui/common/TembrelApplication.h"
#include "ui/main/TMainForm.h"

int main(int argc, char** argv) {
    tembrel::TembrelApplication app(argc, argv);
    tembrel::QtPrompter prompter;
    app.SetErrorPrompter(&prompter);

    tembrel::ProfileDocument document;
    tembrel::AppSettings settings;
    const std::string appDir =
        QFile::encodeName(QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + QLatin1Char('/')))
            .toStdString();
    tembrel::EditorContext context{appDir, document, settings, prompter};

    tembrel::TMainForm mainForm(context);
    mainForm.show();
    return app.exec();
}
