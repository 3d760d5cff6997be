// Entry: the command line, the application, its windows, the event loop.
#include <QDir>
#include <cstdio>

#include "app/CommandLine.h"
#include "app/EndOfSession.h"
#include "app/FileNoticeBox.h"
#include "app/QtTranslation.h"
#include "core/files/AppFolders.h"
#include "core/files/ProgramArguments.h"
#include "core/files/RollbackJournal.h"
#include "core/presets/PresetTable.h"
#include "core/profile/ProfileDocument.h"
#include "core/settings/AppSettings.h"
#include "ui/common/AppLogo.h"
#include "ui/common/EditorContext.h"
#include "ui/common/NativePath.h"
#include "ui/common/QtPrompter.h"
#include "ui/common/TembrelApplication.h"
#include "ui/hexedit/THexEditForm.h"
#include "ui/main/TMainForm.h"
#include "ui/presets/TPresetsForm.h"
#include "ui/session/EditorSession.h"

int main(int argc, char** argv) {
    // The command line is read before the application exists, so that the
    // help and the version need no display.
    tembrel::PrepareStandardStreams();
    const tembrel::AppFolders folders = tembrel::ResolveAppFolders(tembrel::ReadAppFolderInputs());
    QStringList arguments;
    for (const std::string& argument : tembrel::ProgramArguments(argc, argv))
        arguments << QString::fromStdString(argument);
    const QString executable = tembrel::FromNativePath(tembrel::RunningExecutablePath());
    const QString guidePath = tembrel::UserGuidePath(QFileInfo(executable).path());
    const tembrel::CommandLineRequest request = tembrel::ParseCommandLine(arguments, folders, guidePath);
    if (!request.OpenWindow) {
        std::fputs(request.Output.toUtf8().constData(), request.ExitCode == 0 ? stdout : stderr);
        return request.ExitCode;
    }

    // The application reports errors through the prompter until it is gone,
    // so the prompter is made first and destroyed last.
    tembrel::QtPrompter prompter;
    tembrel::TembrelApplication app(argc, argv);
    app.SetErrorPrompter(&prompter);
    app.setWindowIcon(tembrel::AppIcon());
    app.setDesktopFileName(QStringLiteral("org.tembrel.Tembrel"));
    tembrel::InstallQtTranslation(app);

    // A rewrite in place that a crash cut short is undone before anything is
    // read; what it finds odd is told once the window shows.
    tembrel::CollectFileNotices();
    tembrel::RecoverInterruptedRewrites(tembrel::RollbackJournalFolder());
    tembrel::ProfileDocument document;
    tembrel::EditorSession session(document, prompter);
    tembrel::AppSettings settings;
    tembrel::PresetTable presets(tembrel::PresetTable::Folder{folders.UserPresetsFolder}, folders.SystemPresetsFolders);

    // The two dialogs stay hidden until the main window opens them, and live
    // as long as it does; they are made first so that it can be handed them.
    tembrel::THexEditForm hexEditForm(prompter, tembrel::ControlCreation::WhenFirstNeeded);
    tembrel::TPresetsForm presetsForm(presets, session, prompter, tembrel::ControlCreation::WhenFirstNeeded);
    tembrel::EditorContext context{folders.SettingsFolder,
                                   session,
                                   settings,
                                   prompter,
                                   presets,
                                   hexEditForm,
                                   presetsForm,
                                   true,
                                   tembrel::ControlCreation::WhenFirstNeeded,
                                   tembrel::ToNativePath(guidePath)};
    tembrel::TMainForm mainForm(context);
    tembrel::CloseOnSessionEnd(mainForm);
    mainForm.show();
    tembrel::ShowFileNoticesIn(mainForm, prompter);
    if (!request.ProfilePath.isEmpty()) mainForm.Session().OpenNamed(request.ProfilePath);
    return app.exec();
}
