// The editor's command line: tembrel [PROFILE], --help, --version. It is
// read before the application object exists, so that the help and the
// version print without a display.
#pragma once

#include <QString>
#include <QStringList>

namespace tembrel {

struct AppFolders;

struct CommandLineRequest {
    bool OpenWindow = true;
    // OpenWindow: the absolute path of the profile to open at start, or empty.
    QString ProfilePath;
    // Not OpenWindow: what to print (help and version on standard output,
    // an error on standard error) and the exit code (0, or 2 for an error).
    QString Output;
    int ExitCode = 0;
};

// `arguments` as the process got them, the program's name first. `folders`
// and `guidePath` go into the help text.
CommandLineRequest ParseCommandLine(const QStringList& arguments, const AppFolders& folders,
                                    const QString& guidePath);

// The user's guide: installed beside the program, else in the source tree
// the program was built from; empty when neither exists.
QString UserGuidePath(const QString& executableFolder);

}  // namespace tembrel
