/*
 * Drives the main window through its menu actions and checks what the user would see (title, tabs,
 * enabled commands, message boxes) together with the bytes in memory and on disk. Each test works
 * on a new harness, which holds the form, the document, the settings and a prompter that answers
 * dialogs from queues. File names and answers therefore have to be queued before the action that
 * asks for them is triggered. Messages pile up in the prompter until it is cleared, and the
 * helpers that check a message expect to find exactly one. Edits are made either straight in the
 * document's buffer or through the session and the fields.
 */
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTextBrowser>
#include <QUrl>
#include <memory>

#include "support/GuiTestMain.h"
#include "support/MainFormHarness.h"
#include "support/TestFiles.h"
#include "support/WritesCutShort.h"
#include "controls/HexSpinEdit.h"
#include "ui/common/GuardedHandler.h"
#include "ui/help/THelpForm.h"
#include "ui/main/TMainForm.h"

using namespace tembrel;
using namespace tembrel::test;

// Qt Test runs the private slots as tests; the helpers above them stay outside that section so
// that they are not run by themselves. A failed QCOMPARE in a helper returns from the helper only,
// and the test that called it goes on.
class TestMainForm : public QObject {
    Q_OBJECT

    std::unique_ptr<MainFormHarness> h_;

    QString Path(const QString& name) const { return h_->Path(name); }
    // Looked up afresh at each call, so it stays right after the form has been closed and created
    // again. An unknown name gives null.
    QAction* Action(const char* name) const { return h_->Form().findChild<QAction*>(QLatin1String(name)); }
    QTabWidget* Pages() const { return h_->Form().findChild<QTabWidget*>(QStringLiteral("PageControl")); }
    QString CurrentPage() const { return Pages()->currentWidget()->objectName(); }
    // count() includes hidden tabs, so visibility is asked of each one. Captions come in tab
    // order, which the comparisons rely on.
    QStringList VisibleTabs() const {
        QStringList captions;
        for (int i = 0; i < Pages()->count(); ++i)
            if (Pages()->isTabVisible(i)) captions << Pages()->tabText(i);
        return captions;
    }
    // The names come out in the order of this array, not of the menu, and expected lists have to
    // follow it. Commands outside the array, such as NNewAPF, are not looked at.
    QStringList EnabledProfileCommands() const {
        QStringList names;
        for (const char* name : {"NOpenAPF", "NSaveAPF", "NSaveAPFAs", "NCloseAPF", "NExit", "NCancelChanges"})
            if (Action(name)->isEnabled()) names << QLatin1String(name);
        return names;
    }
    // Only the file name is queued here. When the open profile has changes, the caller must also
    // queue an answer to the question about saving them.
    void OpenProfile(const QString& path) {
        h_->Prompter.FileNames << path;
        Action("NOpenAPF")->trigger();
    }
    // The state both at start and after a profile is closed: only the About page is left, and of
    // the listed commands only Open and Exit.
    void VerifyNoProfileState() {
        QCOMPARE(h_->Title(), QStringLiteral("Tembrel"));
        QCOMPARE(VisibleTabs(), QStringList{QStringLiteral("О программе")});
        QCOMPARE(CurrentPage(), QStringLiteral("TSAbout"));
        QCOMPARE(EnabledProfileCommands(), (QStringList{"NOpenAPF", "NExit"}));
    }
    // The caption is the whole title, with the star after the file name when changes are to be
    // marked.
    void VerifyOpenState(const QString& caption) {
        QCOMPARE(h_->Title(), caption);
        QCOMPARE(VisibleTabs(),
                 (QStringList{"Основные настройки", "АЧХ, фильтры", "Параметры каналов и др.", "О программе"}));
        QCOMPARE(EnabledProfileCommands(),
                 (QStringList{"NOpenAPF", "NSaveAPF", "NSaveAPFAs", "NCloseAPF", "NExit", "NCancelChanges"}));
    }
    // The error box's text, and the reason on its second line.
    void VerifyFileError(const QString& reason) {
        // Exactly one message: a test that has already met a question has to take it off the list
        // or clear the prompter first.
        QCOMPARE(h_->Prompter.Messages.size(), 1);
        const RecordedMessage& message = h_->Prompter.Messages.first();
        QCOMPARE(message.Text, QStringLiteral("Ошибка чтения/записи файла!\n") + reason);
        QCOMPARE(message.Caption, QStringLiteral("Ошибка"));
        QVERIFY(message.Icon == MessageIcon::Error);
        QVERIFY(message.Buttons == MessageButtons::Ok);
        QCOMPARE(message.Owner.data(), &h_->Form());
    }
    // Also wants a single message, so it proves as well that no question was asked on the way.
    void VerifyInformation(const QString& text) {
        QCOMPARE(h_->Prompter.Messages.size(), 1);
        const RecordedMessage& message = h_->Prompter.Messages.first();
        QCOMPARE(message.Text, text);
        QCOMPARE(message.Caption, QStringLiteral("Информация"));
        QVERIFY(message.Icon == MessageIcon::Information);
    }

private slots:
    // Runs before each test and each data row. The harness comes first because Path() asks it for
    // the folder.
    void init() {
        h_ = std::make_unique<MainFormHarness>();
        WriteWholeFile(Path("voice.apf"), PatternImage());
    }
    // Runs after a failed test too, so no form or open file is carried into the next one.
    void cleanup() { h_.reset(); }

    // F1 opens the user's guide in a window of the program; its links to
    // the other pages are followed there.
    void helpOpensTheGuideOnF1() {
        QTest::keyClick(&h_->Form(), Qt::Key_F1);
        auto* help = h_->Form().findChild<THelpForm*>();
        QVERIFY(help && help->isVisible());
        QVERIFY2(help->Browser->toPlainText().startsWith(QStringLiteral("Руководство пользователя Tembrel")),
                 qPrintable(help->Browser->toPlainText().left(80)));
        QCOMPARE(h_->Action("NHelpGuide")->text().remove(QLatin1Char('&')), QStringLiteral("Руководство пользователя"));
        // A relative name, resolved against the page being shown, as a link in the guide would be.
        help->Browser->setSource(QUrl(QStringLiteral("command-line.md")));
        QVERIFY(help->Browser->toPlainText().startsWith(QStringLiteral("Командная строка")));
        // The browser has moved to the command-line page by now, so it is set to README.md before
        // the picture is taken.
        if (const QString shots = qEnvironmentVariable("TEMBREL_SHOTS_DIR"); !shots.isEmpty()) {
            help->Browser->setSource(QUrl(QStringLiteral("README.md")));
            help->grab().save(shots + QStringLiteral("/help.png"));
        }
        help->close();
    }

    // The link under the logo on the About page opens the same window, by
    // the mouse and from the keyboard.
    void aboutPageLinkOpensTheGuide_data() {
        QTest::addColumn<bool>("byKeyboard");
        QTest::newRow("click") << false;
        QTest::newRow("Tab, Enter") << true;
    }
    void aboutPageLinkOpensTheGuide() {
        QFETCH(bool, byKeyboard);
        auto* link = h_->Form().findChild<QLabel*>(QStringLiteral("LGuideLink"));
        QVERIFY(link && link->isVisible());
        // No help window yet, so the one found below must have been opened by the link.
        QVERIFY(!h_->Form().findChild<THelpForm*>());
        // Taken in the click row only; both rows would write the same file.
        if (const QString shots = qEnvironmentVariable("TEMBREL_SHOTS_DIR"); !shots.isEmpty() && !byKeyboard)
            h_->Form().grab().save(shots + QStringLiteral("/about-page.png"));
        if (byKeyboard) {
            // Focus on the label is not yet focus on its link: Tab selects the link inside the
            // text, and Return then activates it.
            link->setFocus();
            QTest::keyClick(link, Qt::Key_Tab);  // onto the link
            QTest::keyClick(link, Qt::Key_Return);
        } else {
            // The click lands in the middle of the label, so the link text has to cover that
            // point.
            QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
        }
        auto* help = h_->Form().findChild<THelpForm*>();
        QVERIFY(help && help->isVisible());
        QVERIFY(help->Browser->toPlainText().startsWith(QStringLiteral("Руководство пользователя Tembrel")));
        help->close();
    }

    void startsWithNoProfile() {
        VerifyNoProfileState();
        QCOMPARE(h_->Form().findChild<QLabel*>(QStringLiteral("LHint"))->text(),
                 QStringLiteral("Для открытия apf-файла используйте пункт меню Профиль -> Открыть..."));
        // The size with the hint panel shown; hintPanelToggleResizesTheClientArea has the other
        // one.
        QCOMPARE(h_->Form().ClientArea()->size(), QSize(642, 517));
        QVERIFY(Action("NNoteWindow")->isChecked());
        QVERIFY(h_->Prompter.Messages.isEmpty());
    }

    void openShowsTheProfile() {
        OpenProfile(Path("voice.apf"));
        VerifyOpenState(QStringLiteral("voice.apf - Tembrel"));
        QCOMPARE(CurrentPage(), QStringLiteral("TSBase"));
        QVERIFY(h_->Prompter.Messages.isEmpty());
        // Captions and masks alternate, separated by bars: two filters here, the profiles first.
        QCOMPARE(h_->Prompter.OpenRequests.first().Filter,
                 QStringLiteral("APF-профили (*.apf)|*.apf|Все файлы (*.*)|*.*"));
        // The whole image is compared, 4828 bytes, so a file of the right length must arrive in
        // memory unchanged.
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(h_->Document.ProfileBuffer.data()), 4828), PatternImage());
    }

    // The first open moves from the About page to TSBase; a later one must leave the user on the
    // page chosen since. Nothing was edited, so the second open asks no question.
    void openKeepsAnActiveParameterPage() {
        OpenProfile(Path("voice.apf"));
        Pages()->setCurrentWidget(h_->Form().findChild<QWidget*>(QStringLiteral("TSData")));
        WriteWholeFile(Path("other.apf"), PatternImage());
        OpenProfile(Path("other.apf"));
        QCOMPARE(CurrentPage(), QStringLiteral("TSData"));
        QCOMPARE(h_->Title(), QStringLiteral("other.apf - Tembrel"));
    }

    // A name that names no file begins a new profile of zero bytes when the
    // user agrees, `.apf` added; its file is made by Save, never before.
    void openOfAMissingNameBeginsANewProfile_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("Открыть") << "NOpenAPF";
        QTest::newRow("Новый") << "NNewAPF";
    }
    void openOfAMissingNameBeginsANewProfile() {
        QFETCH(QString, command);
        h_->Prompter.FileNames << Path("fresh");
        // Only Open asks whether to create the file. An answer queued for New would be left over
        // and taken by the closing question below.
        if (command == QLatin1String("NOpenAPF")) h_->Prompter.Answers << MessageAnswer::Yes;
        Action(qPrintable(command))->trigger();
        if (command == QLatin1String("NOpenAPF"))
            QCOMPARE(h_->Prompter.Texts(), QStringList{"Файл fresh не найден. Создать новый аудио-профиль?"});
        // Starred from the beginning, since no file holds the new profile yet.
        VerifyOpenState(QStringLiteral("fresh.apf* - Tembrel"));
        // Both names are checked, as typed and with the extension added, so that neither is
        // created early.
        QVERIFY(!QFile::exists(Path("fresh.apf")));
        QVERIFY(!QFile::exists(Path("fresh")));

        h_->Prompter.Answers << MessageAnswer::No;  // closing asks, and nothing is left on disk
        Action("NCloseAPF")->trigger();
        QCOMPARE(h_->Prompter.Texts().last(), QStringLiteral("Сохранить изменения в аудио-профиле?"));
        VerifyNoProfileState();
        QVERIFY(!QFile::exists(Path("fresh.apf")));
    }

    // The file must come out at full length, 4828 zero bytes, and the star must go. The single
    // message shows that neither New nor the first save asked anything.
    void newProfileIsWrittenByItsFirstSave() {
        h_->Prompter.FileNames << Path("fresh.apf");
        Action("NNewAPF")->trigger();
        Action("NSaveAPF")->trigger();
        QCOMPARE(ReadWholeFile(Path("fresh.apf")), QByteArray(4828, '\0'));
        VerifyOpenState(QStringLiteral("fresh.apf - Tembrel"));
        VerifyInformation(QStringLiteral("Аудио-профиль fresh.apf сохранён."));
    }

    // A profile that cannot be opened leaves the one that is open as it was,
    // with its edits.
    void openFailureKeepsTheOpenProfile() {
        OpenProfile(Path("voice.apf"));
        // Edited through the session, and the title checked below carries the star.
        h_->Session.SetByte(0x20, 0x42);
        // A second document in the same process plays the other program. It must stay alive until
        // the form has tried to open the file, because it is what keeps the file busy.
        ProfileDocument otherEditor;
        WriteWholeFile(Path("busy.apf"), PatternImage());
        otherEditor.ProfilePath = (Path("busy.apf")).toStdString();
        QCOMPARE(otherEditor.OpenProfileFile(), std::error_code());
        h_->Prompter.Answers << MessageAnswer::No;  // the edits need not be saved for the other file
        OpenProfile(Path("busy.apf"));
        QCOMPARE(h_->Prompter.Texts().first(), QStringLiteral("Сохранить изменения в аудио-профиле?"));
        // The question is taken off so that VerifyFileError finds the error box alone.
        h_->Prompter.Messages.removeFirst();
        VerifyFileError(QStringLiteral("файл открыт другой программой"));
        VerifyOpenState(QStringLiteral("voice.apf* - Tembrel"));
        // The edit survives even though the user answered No: the answer gives up the changes only
        // if the other file really opens.
        QCOMPARE(h_->Session.Image()[0x20], std::uint8_t(0x42));
    }

    // A file of another length than an image's opens with a remark on what
    // Save will do with it.
    void fileOfAnotherLengthIsRemarkedOn_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("remark");
        // 47 bytes are read and the other 4781 count as zero.
        QTest::newRow("short") << 47
                               << "Файл odd.apf короче 4828 байт (47 байт): недостающие байты считаются нулевыми. "
                                  "Сохранение допишет их в файл.";
        // Here 12000 - 4828 = 7172 bytes lie beyond the image.
        QTest::newRow("long") << 12000
                              << "Файл odd.apf длиннее 4828 байт (12000 байт): лишние байты не учитываются. "
                                 "Сохранение запишет первые 4828 байт, остальные останутся в файле как есть.";
    }
    void fileOfAnotherLengthIsRemarkedOn() {
        QFETCH(int, length);
        QFETCH(QString, remark);
        WriteWholeFile(Path("odd.apf"), PatternImage(length));
        OpenProfile(Path("odd.apf"));
        VerifyInformation(remark);
        // No star: a different length alone does not count as a change.
        VerifyOpenState(QStringLiteral("odd.apf - Tembrel"));
    }

    // A file that opens but cannot be read (this process's own memory at
    // address 0) is not shown, and so can never be saved over.
    void unreadableFileShowsTheErrorAndNoProfile() {
#ifdef _WIN32
        // QSKIP returns from the test, so nothing below it runs on Windows.
        QSKIP("a file that opens but cannot be read is /proc/self/mem, which Windows has not");
#endif
        OpenProfile(QStringLiteral("/proc/self/mem"));
        VerifyFileError(QStringLiteral("ошибка ввода-вывода"));
        // The file did open, yet the form must look as if no profile had been chosen, with Save
        // disabled.
        VerifyNoProfileState();
    }

    void saveWritesTheImageAndReports() {
        OpenProfile(Path("voice.apf"));
        // Written straight into the buffer, past the session: Save has to take the bytes from the
        // buffer itself.
        h_->Document.ProfileBuffer[0x20] = 0x20;
        Action("NSaveAPF")->trigger();
        VerifyInformation(QStringLiteral("Аудио-профиль voice.apf сохранён."));
        QByteArray expected = PatternImage();
        expected[0x20] = 0x20;
        QCOMPARE(ReadWholeFile(Path("voice.apf")), expected);
        // Saving also renews what the image is compared with, so the document no longer counts as
        // changed.
        QVERIFY(!h_->Document.ProfileModified());
    }

    void failedSaveIsReportedAndKeepsTheChange() {
        OpenProfile(Path("voice.apf"));
        // XOR with FF flips every bit, so the byte is sure to differ whatever the pattern holds
        // there.
        h_->Document.ProfileBuffer[4000] ^= 0xFF;
        // The macro runs the command while writes are cut short, or skips the test where that
        // cannot be arranged.
        TEMBREL_WITH_WRITES_CUT_SHORT_OR_SKIP(Action("NSaveAPF")->trigger());
        VerifyFileError(QStringLiteral("файл превысил допустимый размер"));
        QVERIFY(h_->Document.ProfileModified());
        // The change is still unsaved, so closing must ask again; No lets the form go.
        h_->Prompter.Answers << MessageAnswer::No;
        h_->Form().close();
        QCOMPARE(h_->Prompter.Messages.last().Text, QStringLiteral("Сохранить изменения в аудио-профиле?"));
    }

    // Yes to the question, and a save that fails: the command that asked
    // stops, and the changed profile stays open to be saved again.
    void failedSaveAtTheQuestionKeepsTheProfileOpen_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("close") << "NCloseAPF";
        QTest::newRow("exit") << "NExit";
        QTest::newRow("open") << "NOpenAPF";
    }
    void failedSaveAtTheQuestionKeepsTheProfileOpen() {
        QFETCH(QString, command);
        WriteWholeFile(Path("other.apf"), QByteArray(4828, '\x11'));
        OpenProfile(Path("voice.apf"));
        // Shown explicitly, because the test later checks that the window is still visible after a
        // failed Exit.
        h_->Form().show();
        h_->Prompter.Clear();
        h_->Document.ProfileBuffer[4000] ^= 0xFF;
        h_->Prompter.Answers << MessageAnswer::Yes;
        // Queued for Open alone. The first attempt stops at the failed save before any file is
        // chosen, so the name is still waiting when the command is repeated below.
        if (command == "NOpenAPF") h_->Prompter.FileNames << Path("other.apf");
        TEMBREL_WITH_WRITES_CUT_SHORT_OR_SKIP(Action(command.toLatin1().constData())->trigger());
        // The order matters: first the question, then the error of the save it led to, and no file
        // dialog or second question after that.
        QCOMPARE(h_->Prompter.Texts(),
                 (QStringList{"Сохранить изменения в аудио-профиле?",
                              "Ошибка чтения/записи файла!\nфайл превысил допустимый размер"}));
        QVERIFY(h_->Document.IsOpen());
        QVERIFY(h_->Document.ProfileModified());
        QVERIFY(h_->Form().isVisible());
        VerifyOpenState(QStringLiteral("voice.apf* - Tembrel"));

        // Once the disk takes it, the same command goes through.
        h_->Prompter.Answers << MessageAnswer::Yes;
        Action(command.toLatin1().constData())->trigger();
        QByteArray expected = PatternImage();
        // The same flip as in the buffer, done on a char; the cast brings the int result of the
        // XOR back to one byte.
        expected[4000] = char(expected[4000] ^ 0xFF);
        QCOMPARE(ReadWholeFile(Path("voice.apf")), expected);
        // Open ends with the other profile shown, while Close and Exit end with none.
        if (command == "NOpenAPF")
            VerifyOpenState(QStringLiteral("other.apf - Tembrel"));
        else
            QVERIFY(!h_->Document.IsOpen());
    }

    void saveAsAppendsTheExtension_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::newRow("none") << "voice2"
                              << "voice2.apf";
        // The extension is recognised in either case and kept as typed, so no second one is added.
        QTest::newRow("upper case") << "voice2.APF"
                                    << "voice2.APF";
        // Another extension is kept as part of the name: voice2.txt becomes voice2.txt.apf.
        QTest::newRow("other") << "voice2.txt"
                               << "voice2.txt.apf";
        QTest::newRow("cyrillic name") << "голос"
                                       << "голос.apf";
    }
    void saveAsAppendsTheExtension() {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        OpenProfile(Path("voice.apf"));
        h_->Document.ProfileBuffer[30] = 0x01;
        h_->Prompter.FileNames << Path(chosen);
        Action("NSaveAPFAs")->trigger();
        // The dialog starts from the file that is open.
        QCOMPARE(h_->Prompter.SaveRequests.first().InitialPath, Path("voice.apf"));
        // The document moves to the new file, so the title and later saves follow it. The file it
        // came from keeps its old bytes, as checked below.
        VerifyOpenState(written + QStringLiteral(" - Tembrel"));
        VerifyInformation(QStringLiteral("Аудио-профиль ") + written + QStringLiteral(" сохранён."));
        QByteArray expected = PatternImage();
        expected[30] = 0x01;
        QCOMPARE(ReadWholeFile(Path(written)), expected);
        QCOMPARE(ReadWholeFile(Path("voice.apf")), PatternImage());
        QVERIFY(!h_->Document.ProfileModified());
    }

    void saveAsOverwritesTheStartOfAnExistingFile() {
        QByteArray longer = QByteArray(5000, 'x');
        WriteWholeFile(Path("long.apf"), longer);
        OpenProfile(Path("voice.apf"));
        h_->Prompter.FileNames << Path("long.apf");
        // Queued for the question about a file that already exists.
        h_->Prompter.Answers << MessageAnswer::Yes;
        Action("NSaveAPFAs")->trigger();
        // Only the first 4828 bytes are replaced; of the 5000 the last 172 stay as they were.
        QCOMPARE(ReadWholeFile(Path("long.apf")), PatternImage() + QByteArray(172, 'x'));
    }

    void saveAsOntoAnUnopenableFileKeepsTheProfile() {
        OpenProfile(Path("voice.apf"));
        h_->Document.ProfileBuffer[30] = 0x01;
        // The folder does not exist, so the file can be neither opened nor created.
        h_->Prompter.FileNames << Path("missing/voice.apf");
        Action("NSaveAPFAs")->trigger();
        VerifyFileError(QStringLiteral("файл или папка не найдены"));
        // The failed attempt must not leave the new path behind: title and document stay with
        // voice.apf, and the Save below goes there.
        VerifyOpenState(QStringLiteral("voice.apf - Tembrel"));
        QVERIFY(h_->Document.ProfileModified());
        // The error box is dropped so that VerifyInformation finds only the message of the next
        // save.
        h_->Prompter.Clear();
        Action("NSaveAPF")->trigger();
        VerifyInformation(QStringLiteral("Аудио-профиль voice.apf сохранён."));
        QCOMPARE(ReadWholeFile(Path("voice.apf"))[30], char(0x01));
    }

    void saveAsOntoTheOpenFileWorks() {
        OpenProfile(Path("voice.apf"));
        h_->Document.ProfileBuffer[30] = 0x01;
        h_->Prompter.FileNames << Path("voice.apf");
        Action("NSaveAPFAs")->trigger();
        // One message only: writing onto the file that is already open raises no question about
        // replacing it.
        VerifyInformation(QStringLiteral("Аудио-профиль voice.apf сохранён."));
        VerifyOpenState(QStringLiteral("voice.apf - Tembrel"));
        QCOMPARE(ReadWholeFile(Path("voice.apf"))[30], char(0x01));
    }

    void cancelledDialogsChangeNothing() {
        OpenProfile(Path("voice.apf"));
        h_->Document.ProfileBuffer[30] = 0x01;
        h_->Prompter.Answers << MessageAnswer::Yes;
        // An empty name stands for a cancelled dialog.
        h_->Prompter.FileNames << QString();
        Action("NOpenAPF")->trigger();  // answers Yes, then cancels the dialog
        QCOMPARE(h_->Prompter.Texts(),
                 (QStringList{"Сохранить изменения в аудио-профиле?", "Аудио-профиль voice.apf сохранён."}));
        // The save agreed to came before the dialog, so cancelling the dialog does not take it
        // back.
        QCOMPARE(ReadWholeFile(Path("voice.apf"))[30], char(0x01));
        VerifyOpenState(QStringLiteral("voice.apf - Tembrel"));
        h_->Prompter.Clear();
        // No name is queued this time; the command must end without any message.
        Action("NSaveAPFAs")->trigger();
        QVERIFY(h_->Prompter.Messages.isEmpty());
        VerifyOpenState(QStringLiteral("voice.apf - Tembrel"));
    }

    void closeAsksOnlyWhenChanged_data() {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<char>("byteOnDisk");
        // The rows with a change write 01 at this place, so the pattern must hold something else
        // there or no question would come.
        const char original = PatternImage()[30];
        // -1 means that no answer is queued, because no question is expected.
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
            // Written anew for each command, since the "yes" row has left 01 in the file after the
            // first pass.
            WriteWholeFile(Path("voice.apf"), PatternImage());
            OpenProfile(Path("voice.apf"));
            // Cleared before the answer is queued, so that the messages compared are those of this
            // command alone.
            h_->Prompter.Clear();
            if (changed) h_->Document.ProfileBuffer[30] = 0x01;
            if (answer >= 0) h_->Prompter.Answers << MessageAnswer(answer);
            Action(command)->trigger();
            QCOMPARE(h_->Prompter.Texts(), messages);
            if (changed) {
                const RecordedMessage& question = h_->Prompter.Messages.first();
                QCOMPARE(question.Caption, QStringLiteral("Вопрос"));
                QVERIFY(question.Icon == MessageIcon::Question);
                // The box offers Cancel as well, though the rows here try only No and Yes.
                QVERIFY(question.Buttons == MessageButtons::YesNoCancel);
            }
            QCOMPARE(ReadWholeFile(Path("voice.apf"))[30], byteOnDisk);
            QVERIFY(!h_->Document.IsOpen());
            // Only Close leaves a window to look at; Exit closes it, which is why it comes last in
            // the loop.
            if (QByteArray(command) == "NCloseAPF") VerifyNoProfileState();
        }
    }

    // The title marks unsaved changes; undoing back to the saved image or
    // saving clears the mark.
    void titleMarksUnsavedChanges() {
        OpenProfile(Path("voice.apf"));
        auto* field = h_->Find<THexSpinEdit>(QStringLiteral("HSE_RXVOL1"));
        // Flipping the lowest bit gives a different value whatever the field shows.
        field->SetValue(field->Value() ^ 0x01);
        // An edit in the field may reach the title only after events have been processed, so this
        // waits. Undo, redo and save must update it at once, and the checks after them do not
        // wait.
        QTRY_COMPARE(h_->Title(), QStringLiteral("voice.apf* - Tembrel"));
        Action("NUndo")->trigger();
        QCOMPARE(h_->Title(), QStringLiteral("voice.apf - Tembrel"));
        Action("NRedo")->trigger();
        QCOMPARE(h_->Title(), QStringLiteral("voice.apf* - Tembrel"));
        Action("NSaveAPF")->trigger();
        QCOMPARE(h_->Title(), QStringLiteral("voice.apf - Tembrel"));
    }

    // A save chosen at the close question that breaks off with an error
    // leaves the window open with the changes.
    void closeKeepsTheWindowWhenTheSaveBreaksOff() {
        OpenProfile(Path("voice.apf"));
        h_->Form().show();
        h_->Document.ProfileBuffer[30] = 0x01;
        h_->Prompter.Clear();
        // Throws from inside the question, so closing is broken off by an exception and not by an
        // answer.
        h_->Prompter.WhileAsking = [](const QString&) { throw std::bad_alloc(); };
        // close() returns false when the close event is refused; the exception must end as a
        // refusal and not get out of the handler.
        QVERIFY(!h_->Form().close());
        // Taken away before anything else can ask, or the next question would throw as well.
        h_->Prompter.WhileAsking = nullptr;
        QVERIFY(h_->Form().isVisible());
        QVERIFY(h_->Document.IsOpen());
        QCOMPARE(h_->Document.ProfileBuffer[30], std::uint8_t(0x01));
        QCOMPARE(h_->Prompter.Texts().last(), OutOfMemoryText());
        // The profile is still changed, so an answer is left ready for the question that closing
        // it at cleanup brings.
        h_->Prompter.Answers << MessageAnswer::No;
    }

    // Профиль > Недавние файлы lists the profiles opened, newest first, from
    // one run to the next; one that is gone is taken off with a message;
    // Очистить список empties it for good.
    void recentFilesOpenAgainAndForgetMissingOnes() {
        WriteWholeFile(Path("other.apf"), PatternImage());
        OpenProfile(Path("voice.apf"));
        OpenProfile(Path("other.apf"));
        // Closing and creating the form within one harness acts as the next run of the program, so
        // the list has to come back from what was stored.
        h_->CloseForm();
        h_->CreateForm();
        // Finds the menu at each call, since the form is replaced in this test. Separators and the
        // clearing command are left out, so only file entries are compared.
        auto recentTexts = [this] {
            QStringList texts;
            for (QAction* action : h_->Find<QMenu>(QStringLiteral("NRecentFiles"))->actions())
                if (!action->isSeparator() && action->objectName() != QLatin1String("NClearRecentFiles"))
                    texts << action->text();
            return texts;
        };
        // Each entry is its number, with & making the digit a shortcut, followed by the full path.
        QCOMPARE(recentTexts(), (QStringList{"&1 " + Path("other.apf"), "&2 " + Path("voice.apf")}));

        // Index 1 is the second entry, voice.apf. Opening it moves it to the front and does not
        // list it twice.
        h_->Find<QMenu>(QStringLiteral("NRecentFiles"))->actions()[1]->trigger();
        VerifyOpenState(QStringLiteral("voice.apf - Tembrel"));
        QCOMPARE(recentTexts(), (QStringList{"&1 " + Path("voice.apf"), "&2 " + Path("other.apf")}));

        QVERIFY(QFile::remove(Path("other.apf")));
        // After the move the second entry is other.apf, the file just removed.
        h_->Find<QMenu>(QStringLiteral("NRecentFiles"))->actions()[1]->trigger();
        QCOMPARE(h_->Prompter.Texts(),
                 QStringList{"Файл " + Path("other.apf") + " не найден. Он убран из списка недавних файлов."});
        QCOMPARE(recentTexts(), QStringList{"&1 " + Path("voice.apf")});
        // Failing to find the file does not disturb the profile that is open.
        VerifyOpenState(QStringLiteral("voice.apf - Tembrel"));

        h_->Find<QAction>(QStringLiteral("NClearRecentFiles"))->trigger();
        QCOMPARE(recentTexts(), QStringList());
        QVERIFY(!h_->Find<QMenu>(QStringLiteral("NRecentFiles"))->isEnabled());
        // Created once more to show that the emptied list was stored, not just cleared in the
        // menu.
        h_->CloseForm();
        h_->CreateForm();
        QCOMPARE(recentTexts(), QStringList());
    }

    void exitWithoutProfileAsksNothing() {
        Action("NExit")->trigger();
        QVERIFY(!h_->Form().isVisible());
        QVERIFY(h_->Prompter.Messages.isEmpty());
    }

    // One byte near the start and the very last one, 4827, are changed, so a restore that stops
    // short of the end would be noticed. The command reports what it did and asks nothing.
    void cancelChangesRestoresTheSnapshot() {
        OpenProfile(Path("voice.apf"));
        h_->Document.ProfileBuffer[30] = 0x01;
        h_->Document.ProfileBuffer[4827] = 0x02;
        Action("NCancelChanges")->trigger();
        VerifyInformation(QStringLiteral("Все изменения в аудиопрофиле отменены."));
        QVERIFY(!h_->Document.ProfileModified());
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(h_->Document.ProfileBuffer.data()), 4828), PatternImage());
        VerifyOpenState(QStringLiteral("voice.apf - Tembrel"));
    }

    // The hint panel accounts for 517 - 434 = 83 pixels of height and none of the width. The
    // action's check mark, the stored setting and the size have to change together, and a second
    // trigger restores them.
    void hintPanelToggleResizesTheClientArea() {
        Action("NNoteWindow")->trigger();
        QVERIFY(!h_->Settings.HintWindowVisible);
        QVERIFY(!Action("NNoteWindow")->isChecked());
        QCOMPARE(h_->Form().ClientArea()->size(), QSize(642, 434));
        Action("NNoteWindow")->trigger();
        QCOMPARE(h_->Form().ClientArea()->size(), QSize(642, 517));
        QVERIFY(h_->Settings.HintWindowVisible);
    }
};

// Supplies main() for this class. The .moc include after it is needed because a class with
// Q_OBJECT is defined in a .cpp file.
TEMBREL_GUI_TEST_MAIN(TestMainForm)
#include "test_main_form.moc"
