// The settings file where Linux alone can make the obstacle: a write cut
// short by a file size limit.
#include <QTest>
#include <csignal>
#include <sys/resource.h>

#include "core/files/DataFileError.h"
#include "core/settings/Settings.h"
#include "support/ChildProcess.h"
#include "support/PresetFixtures.h"

using namespace tembrel;
using namespace tembrel::test;

namespace {
const QString SettingsFile = QStringLiteral("Tembrel.ini");
}

class TestSettingsPosix : public QObject {
    Q_OBJECT

private slots:
    // The size limit and the ignored signal hold for the whole process that sets them, so the save
    // runs in a child and reports by its result: 0 for success, 1 when no exception came, 2 for a
    // wrong message or a changed saved flag.
    void failedWriteKeepsTheFileAndTheSavedFlag() {
        AppFolder folder;
        const QByteArray original("[Common]\r\nShowHintWindow=1\r\n");
        folder.Write(SettingsFile, original);
        AppSettings settings{false, true, {}, {}};
        const int result = InChildProcess([&] {
            // By default SIGXFSZ ends the process. When it is ignored, the write fails with an
            // error that SaveSettings can report.
            std::signal(SIGXFSZ, SIG_IGN);
            // A limit of zero lets no byte be written to a file.
            const rlimit limit{0, 0};
            setrlimit(RLIMIT_FSIZE, &limit);
            try {
                SaveSettings(settings, folder.AppDir());
                return 1;
            } catch (const DataFileError& error) {
                const bool named = QString::fromUtf8(error.what()) ==
                                   QStringLiteral("Не удалось записать файл \"%1\": файл превысил допустимый размер.")
                                       .arg(folder.Path(SettingsFile));
                return named && settings.HintWindowVisibleSaved ? 0 : 2;
            }
        });
        QCOMPARE(result, 0);
        QCOMPARE(folder.Read(SettingsFile), original);
    }
};

QTEST_APPLESS_MAIN(TestSettingsPosix)
#include "test_settings_posix.moc"
