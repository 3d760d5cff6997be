#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <memory>
#include <sys/resource.h>
#include <csignal>

#include "document/AppSettings.h"
#include "document/ProfileDocument.h"
#include "support/GuiTestMain.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFiles.h"
#include "ui/main/TMainForm.h"

using namespace tembrel;
using namespace tembrel::test;

class TestMainForm : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<ProfileDocument> document_;
    std::unique_ptr<AppSettings> settings_;
    std::unique_ptr<ScriptedPrompter> prompter_;
    std::unique_ptr<TMainForm> form_;

    QString Path(const QString& name) const { return dir_->filePath(name); }
    QAction* Action(const char* name) const { return form_->findChild<QAction*>(QLatin1String(name)); }
    QTabWidget* Pages() const { return form_->findChild<QTabWidget*>(QStringLiteral("PageControl")); }
    QString CurrentPage() const { return Pages()->currentWidget()->objectName(); }
    QStringList VisibleTabs() const {
        QStringList captions;
        for (int i = 0; i < Pages()->count(); ++i)
            if (Pages()->isTabVisible(i)) captions << Pages()->tabText(i);
        return captions;
    }
    QStringList EnabledProfileCommands() const {
        QStringList names;
        for (const char* name : {"NOpenAPF", "NSaveAPF", "NSaveAPFAs", "NCloseAPF", "NExit", "NCancelChanges"})
            if (Action(name)->isEnabled()) names << QLatin1String(name);
        return names;
    }
    void OpenProfile(const QString& path) {
        prompter_->FileNames << path;
        Action("NOpenAPF")->trigger();
    }
    void VerifyNoProfileState() {
        QCOMPARE(form_->windowTitle(), QStringLiteral("Tembrel"));
        QCOMPARE(VisibleTabs(), QStringList{QStringLiteral("О программе")});
        QCOMPARE(CurrentPage(), QStringLiteral("TSAbout"));
        QCOMPARE(EnabledProfileCommands(), (QStringList{"NOpenAPF", "NExit"}));
    }
    void VerifyOpenState(const QString& caption) {
        QCOMPARE(form_->windowTitle(), caption);
        QCOMPARE(VisibleTabs(), (QStringList{"Основные настройки", "АЧХ, фильтры", "Параметры каналов и др.",
                                              "О программе"}));
        QCOMPARE(EnabledProfileCommands(),
                 (QStringList{"NOpenAPF", "NSaveAPF", "NSaveAPFAs", "NCloseAPF", "NExit", "NCancelChanges"}));
    }
    void VerifyFileError() {
        QCOMPARE(prompter_->Messages.size(), 1);
        const RecordedMessage& message = prompter_->Messages.first();
        QCOMPARE(message.Text, QStringLiteral("Ошибка чтения/записи файла!"));
        QCOMPARE(message.Caption, QStringLiteral("Ошибка"));
        QVERIFY(message.Icon == MessageIcon::Error);
        QVERIFY(message.Buttons == MessageButtons::Ok);
        QCOMPARE(message.Owner.data(), form_.get());
    }
    void VerifyInformation(const QString& text) {
        QCOMPARE(prompter_->Messages.size(), 1);
        const RecordedMessage& message = prompter_->Messages.first();
        QCOMPARE(message.Text, text);
        QCOMPARE(message.Caption, QStringLiteral("Информация"));
        QVERIFY(message.Icon == MessageIcon::Information);
    }

private slots:
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        document_ = std::make_unique<ProfileDocument>();
        settings_ = std::make_unique<AppSettings>();
        prompter_ = std::make_unique<ScriptedPrompter>();
        form_ = std::make_unique<TMainForm>(
            EditorContext{QFile::encodeName(dir_->path() + "/").toStdString(), *document_, *settings_, *prompter_});
        WriteWholeFile(Path("voice.apf"), PatternImage());
        form_->show();
    }
    void cleanup() {
        form_.reset();
        prompter_.reset();
    }

    void startsWithNoProfile() {
        VerifyNoProfileState();
        QCOMPARE(form_->findChild<QLabel*>(QStringLiteral("LHint"))->text(),
                 QStringLiteral("Для открытия apf-файла используйте пункт меню Профиль -> Открыть..."));
        QCOMPARE(form_->ClientArea()->size(), QSize(642, 517));
        QVERIFY(Action("NNoteWindow")->isChecked());
        QVERIFY(prompter_->Messages.isEmpty());
    }

    void openShowsTheProfile() {
        OpenProfile(Path("voice.apf"));
        VerifyOpenState(QStringLiteral("voice.apf - Tembrel"));
        QCOMPARE(CurrentPage(), QStringLiteral("TSBase"));
        QVERIFY(prompter_->Messages.isEmpty());
        QCOMPARE(prompter_->OpenRequests.first().Filter,
                 QStringLiteral("APF-профили (*.apf)|*.apf|Все файлы (*.*)|*.*"));
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(document_->ProfileBuffer.data()), 4828), PatternImage());
    }

    void openKeepsAnActiveParameterPage() {
        OpenProfile(Path("voice.apf"));
        Pages()->setCurrentWidget(form_->findChild<QWidget*>(QStringLiteral("TSData")));
        WriteWholeFile(Path("other.apf"), PatternImage());
        OpenProfile(Path("other.apf"));
        QCOMPARE(CurrentPage(), QStringLiteral("TSData"));
        QCOMPARE(form_->windowTitle(), QStringLiteral("other.apf - Tembrel"));
    }

    void openOfANameThatDoesNotExistCreatesIt() {
        OpenProfile(Path("fresh.apf"));
        VerifyOpenState(QStringLiteral("fresh.apf - Tembrel"));
        QVERIFY(QFile::exists(Path("fresh.apf")));
    }

    void openFailureShowsTheErrorAndNoProfile() {
        OpenProfile(Path("voice.apf"));
        ProfileDocument otherEditor;
        WriteWholeFile(Path("busy.apf"), PatternImage());
        otherEditor.ProfileFileName = QFile::encodeName(Path("busy.apf")).toStdString();
        QVERIFY(otherEditor.OpenProfileFile());
        OpenProfile(Path("busy.apf"));
        VerifyFileError();
        VerifyNoProfileState();
    }

    void saveWritesTheImageAndReports() {
        OpenProfile(Path("voice.apf"));
        document_->ProfileBuffer[0x0AF8] = 0x20;
        Action("NSaveAPF")->trigger();
        VerifyInformation(QStringLiteral("Аудио-профиль voice.apf сохранён."));
        QByteArray expected = PatternImage();
        expected[0x0AF8] = 0x20;
        QCOMPARE(ReadWholeFile(Path("voice.apf")), expected);
        QVERIFY(!document_->ProfileModified());
    }

    void failedSaveIsReportedAndKeepsTheChange() {
        OpenProfile(Path("voice.apf"));
        document_->ProfileBuffer[4000] ^= 0xFF;
        signal(SIGXFSZ, SIG_IGN);
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit limited = saved;
        limited.rlim_cur = 1000;
        setrlimit(RLIMIT_FSIZE, &limited);
        Action("NSaveAPF")->trigger();
        setrlimit(RLIMIT_FSIZE, &saved);
        VerifyFileError();
        QVERIFY(document_->ProfileModified());
        prompter_->Answers << MessageAnswer::No;
        form_->close();
        QCOMPARE(prompter_->Messages.last().Text, QStringLiteral("Сохранить изменения в аудио-профиле?"));
    }

    void saveAsAppendsTheExtension_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::newRow("none") << "voice2" << "voice2.apf";
        QTest::newRow("upper case") << "voice2.APF" << "voice2.APF";
        QTest::newRow("other") << "voice2.txt" << "voice2.txt.apf";
    }
    void saveAsAppendsTheExtension() {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        OpenProfile(Path("voice.apf"));
        document_->ProfileBuffer[9] = 0x01;
        prompter_->FileNames << Path(chosen);
        Action("NSaveAPFAs")->trigger();
        QCOMPARE(prompter_->SaveRequests.first().InitialPath, Path("voice.apf"));
        VerifyOpenState(written + QStringLiteral(" - Tembrel"));
        VerifyInformation(QStringLiteral("Аудио-профиль ") + written + QStringLiteral(" сохранён."));
        QByteArray expected = PatternImage();
        expected[9] = 0x01;
        QCOMPARE(ReadWholeFile(Path(written)), expected);
        QCOMPARE(ReadWholeFile(Path("voice.apf")), PatternImage());
        QVERIFY(!document_->ProfileModified());
    }

    void saveAsOverwritesTheStartOfAnExistingFile() {
        QByteArray longer = QByteArray(5000, 'x');
        WriteWholeFile(Path("long.apf"), longer);
        OpenProfile(Path("voice.apf"));
        prompter_->FileNames << Path("long.apf");
        Action("NSaveAPFAs")->trigger();
        QCOMPARE(ReadWholeFile(Path("long.apf")), PatternImage() + QByteArray(172, 'x'));
    }

    void saveAsOntoAnUnopenableFileKeepsTheProfile() {
        OpenProfile(Path("voice.apf"));
        document_->ProfileBuffer[9] = 0x01;
        prompter_->FileNames << Path("missing/voice.apf");
        Action("NSaveAPFAs")->trigger();
        VerifyFileError();
        VerifyOpenState(QStringLiteral("voice.apf - Tembrel"));
        QVERIFY(document_->ProfileModified());
        prompter_->Clear();
        Action("NSaveAPF")->trigger();
        VerifyInformation(QStringLiteral("Аудио-профиль voice.apf сохранён."));
        QCOMPARE(ReadWholeFile(Path("voice.apf"))[9], char(0x01));
    }

    void saveAsOntoTheOpenFileWorks() {
        OpenProfile(Path("voice.apf"));
        document_->ProfileBuffer[9] = 0x01;
        prompter_->FileNames << Path("voice.apf");
        Action("NSaveAPFAs")->trigger();
        VerifyInformation(QStringLiteral("Аудио-профиль voice.apf сохранён."));
        VerifyOpenState(QStringLiteral("voice.apf - Tembrel"));
        QCOMPARE(ReadWholeFile(Path("voice.apf"))[9], char(0x01));
    }

    void cancelledDialogsChangeNothing() {
        OpenProfile(Path("voice.apf"));
        document_->ProfileBuffer[9] = 0x01;
        prompter_->Answers << MessageAnswer::Yes;
        prompter_->FileNames << QString();
        Action("NOpenAPF")->trigger();  // answers Yes, then cancels the dialog
        QCOMPARE(prompter_->Texts(), (QStringList{"Сохранить изменения в аудио-профиле?",
                                                  "Аудио-профиль voice.apf сохранён."}));
        QCOMPARE(ReadWholeFile(Path("voice.apf"))[9], char(0x01));
        VerifyOpenState(QStringLiteral("voice.apf - Tembrel"));
        prompter_->Clear();
        Action("NSaveAPFAs")->trigger();
        QVERIFY(prompter_->Messages.isEmpty());
        VerifyOpenState(QStringLiteral("voice.apf - Tembrel"));
    }

    void closeAsksOnlyWhenChanged_data() {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<char>("byteOnDisk");
        const char original = PatternImage()[9];
        QTest::newRow("unchanged") << false << -1 << QStringList() << original;
        QTest::newRow("changed, no") << true << int(MessageAnswer::No)
                                     << QStringList{"Сохранить изменения в аудио-профиле?"} << original;
        QTest::newRow("changed, yes") << true << int(MessageAnswer::Yes)
                                      << QStringList{"Сохранить изменения в аудио-профиле?",
                                                     "Аудио-профиль voice.apf сохранён."}
                                      << char(0x01);
    }
    void closeAsksOnlyWhenChanged() {
        QFETCH(bool, changed);
        QFETCH(int, answer);
        QFETCH(QStringList, messages);
        QFETCH(char, byteOnDisk);
        for (const char* command : {"NCloseAPF", "NExit"}) {
            WriteWholeFile(Path("voice.apf"), PatternImage());
            OpenProfile(Path("voice.apf"));
            prompter_->Clear();
            if (changed) document_->ProfileBuffer[9] = 0x01;
            if (answer >= 0) prompter_->Answers << MessageAnswer(answer);
            Action(command)->trigger();
            QCOMPARE(prompter_->Texts(), messages);
            if (changed) {
                const RecordedMessage& question = prompter_->Messages.first();
                QCOMPARE(question.Caption, QStringLiteral("Вопрос"));
                QVERIFY(question.Icon == MessageIcon::Question);
                QVERIFY(question.Buttons == MessageButtons::YesNo);
            }
            QCOMPARE(ReadWholeFile(Path("voice.apf"))[9], byteOnDisk);
            QVERIFY(!document_->IsOpen());
            if (QByteArray(command) == "NCloseAPF") VerifyNoProfileState();
        }
    }

    void exitWithoutProfileAsksNothing() {
        Action("NExit")->trigger();
        QVERIFY(!form_->isVisible());
        QVERIFY(prompter_->Messages.isEmpty());
    }

    void cancelChangesRestoresTheSnapshot() {
        OpenProfile(Path("voice.apf"));
        document_->ProfileBuffer[9] = 0x01;
        document_->ProfileBuffer[4827] = 0x02;
        Action("NCancelChanges")->trigger();
        VerifyInformation(QStringLiteral("Все изменения в аудиопрофиле отменены."));
        QVERIFY(!document_->ProfileModified());
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(document_->ProfileBuffer.data()), 4828), PatternImage());
        VerifyOpenState(QStringLiteral("voice.apf - Tembrel"));
    }

    void hintPanelToggleResizesTheClientArea() {
        Action("NNoteWindow")->trigger();
        QVERIFY(!settings_->HintWindowVisible);
        QVERIFY(!Action("NNoteWindow")->isChecked());
        QCOMPARE(form_->ClientArea()->size(), QSize(642, 434));
        Action("NNoteWindow")->trigger();
        QCOMPARE(form_->ClientArea()->size(), QSize(642, 517));
        QVERIFY(settings_->HintWindowVisible);
    }
};

TEMBREL_GUI_TEST_MAIN(TestMainForm)
#include "test_main_form.moc"
