// The open profile's file changed, replaced or deleted by another program:
// the questions before a save and on return to the window.
#include <QAction>
#include <QFile>
#include <QTest>
#include <memory>

#include "support/OtherWriters.h"
#include "support/GuiTestMain.h"
#include "support/MainFormHarness.h"
#include "support/TestFiles.h"
#include "ui/main/TMainForm.h"

using namespace tembrel;
using namespace tembrel::test;

namespace {

constexpr int EditedOffset = 4000;  // changed in the editor
constexpr int OtherOffset = 100;    // changed by the other program

QByteArray EditorImage() {
    QByteArray image = PatternImage();
    image[EditedOffset] = char(image[EditedOffset] ^ 0xFF);
    return image;
}

QByteArray OtherProgramImage() {
    QByteArray image = PatternImage();
    image[OtherOffset] = char(0xEE);
    return image;
}

}  // namespace

class TestExternalChanges : public QObject {
    Q_OBJECT

    std::unique_ptr<MainFormHarness> h_;

    QString Path(const QString& name) const { return h_->Path(name); }
    QString Voice() const { return Path(QStringLiteral("voice.apf")); }
    QAction* Action(const char* name) const { return h_->Form().findChild<QAction*>(QLatin1String(name)); }

    void OpenAndEdit() {
        h_->OpenProfile(Voice());
        h_->Document.ProfileBuffer[EditedOffset] ^= 0xFF;
        h_->Prompter.Clear();
    }
    void VerifyQuestion(const QString& text) {
        QCOMPARE(h_->Prompter.Messages.size(), 1);
        const RecordedMessage& message = h_->Prompter.Messages.first();
        QCOMPARE(message.Text, text);
        QCOMPARE(message.Caption, QStringLiteral("Вопрос"));
        QVERIFY(message.Icon == MessageIcon::Question);
        QVERIFY(message.Buttons == MessageButtons::YesNo);
        QCOMPARE(message.Owner.data(), &h_->Form());
    }
    // Another window takes the focus, then the main window gets it back.
    void ReturnToWindow() {
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        h_->Form().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&h_->Form()));
        QTest::qWait(10);
    }

private slots:
    void init() {
        TEMBREL_SKIP_WHERE_OTHERS_CANNOT_CHANGE_AN_OPEN_PROFILE();
        h_ = std::make_unique<MainFormHarness>();
        WriteWholeFile(Voice(), PatternImage());
    }
    void cleanup() { h_.reset(); }

    // Changed in place: Yes writes the editor's image over it, No writes
    // nothing and keeps the profile changed.
    void saveAfterAChangeInPlaceAsks_data() {
        QTest::addColumn<bool>("overwrite");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void saveAfterAChangeInPlaceAsks() {
        QFETCH(bool, overwrite);
        OpenAndEdit();
        WriteInPlace(Voice(), OtherProgramImage());
        h_->Prompter.Answers << (overwrite ? MessageAnswer::Yes : MessageAnswer::No);
        Action("NSaveAPF")->trigger();
        QCOMPARE(h_->Prompter.Texts().first(),
                 QStringLiteral("Файл аудио-профиля voice.apf изменён другой программой. Перезаписать его?"));
        if (overwrite) {
            QCOMPARE(h_->Prompter.Texts().last(), QStringLiteral("Аудио-профиль voice.apf сохранён."));
            QCOMPARE(ReadWholeFile(Voice()), EditorImage());
            QVERIFY(!h_->Document.ProfileModified());
        } else {
            QCOMPARE(h_->Prompter.Messages.size(), 1);
            QCOMPARE(ReadWholeFile(Voice()), OtherProgramImage());
            QVERIFY(h_->Document.ProfileModified());
        }
        // The overwrite, once chosen, is what the editor has seen: the next save asks nothing.
        h_->Prompter.Clear();
        if (overwrite) {
            Action("NSaveAPF")->trigger();
            QCOMPARE(h_->Prompter.Texts(), QStringList{"Аудио-профиль voice.apf сохранён."});
        }
    }

    // Replaced by a rename or deleted: the open file is one nobody sees any
    // more. Yes opens the path afresh, locked, and writes there; No leaves the
    // path as the other program left it.
    void saveAfterReplaceOrDeleteAsks_data() {
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<bool>("write");
        QTest::newRow("replaced, yes") << false << true;
        QTest::newRow("replaced, no") << false << false;
        QTest::newRow("deleted, yes") << true << true;
        QTest::newRow("deleted, no") << true << false;
    }
    void saveAfterReplaceOrDeleteAsks() {
        QFETCH(bool, deleted);
        QFETCH(bool, write);
        OpenAndEdit();
        if (deleted)
            QVERIFY(QFile::remove(Voice()));
        else
            ReplaceByRename(Voice(), OtherProgramImage());
        h_->Prompter.Answers << (write ? MessageAnswer::Yes : MessageAnswer::No);
        Action("NSaveAPF")->trigger();
        QCOMPARE(h_->Prompter.Texts().first(),
                 QStringLiteral("Файл аудио-профиля voice.apf удалён или заменён другой программой. "
                                "Записать аудио-профиль в файл с этим именем?"));
        if (write) {
            QCOMPARE(h_->Prompter.Texts().size(), 2);
            QCOMPARE(h_->Prompter.Texts().last(), QStringLiteral("Аудио-профиль voice.apf сохранён."));
            QCOMPARE(ReadWholeFile(Voice()), EditorImage());
            QVERIFY(!h_->Document.ProfileModified());
            // The file at the path is the one held open now: locked, and written by the next save.
            ProfileDocument second;
            second.ProfilePath = (Voice()).toStdString();
            QCOMPARE(second.OpenProfileFile(), make_error_code(FileError::HeldByAnotherProgram));
            h_->Document.ProfileBuffer[EditedOffset + 1] = 0x77;
            h_->Prompter.Clear();
            Action("NSaveAPF")->trigger();
            QCOMPARE(h_->Prompter.Texts(), QStringList{"Аудио-профиль voice.apf сохранён."});
            QCOMPARE(ReadWholeFile(Voice()).at(EditedOffset + 1), char(0x77));
        } else {
            QCOMPARE(h_->Prompter.Messages.size(), 1);
            if (deleted)
                QVERIFY(!QFile::exists(Voice()));
            else
                QCOMPARE(ReadWholeFile(Voice()), OtherProgramImage());
            QVERIFY(h_->Document.ProfileModified());
        }
    }

    // The question before closing runs the same save: No to the overwrite
    // keeps the window open with its changes.
    void closeDoesNotLoseAnotherProgramsChange() {
        OpenAndEdit();
        WriteInPlace(Voice(), OtherProgramImage());
        h_->Prompter.Answers << MessageAnswer::Yes << MessageAnswer::No;
        Action("NCloseAPF")->trigger();
        QCOMPARE(h_->Prompter.Texts(),
                 (QStringList{"Сохранить изменения в аудио-профиле?",
                              "Файл аудио-профиля voice.apf изменён другой программой. Перезаписать его?"}));
        QVERIFY(h_->Document.IsOpen());
        QCOMPARE(ReadWholeFile(Voice()), OtherProgramImage());
    }

    // On return to the window: one question per change; Yes loads the file
    // as Open does, No keeps the image as it is.
    void returnToTheWindowOffersToReload_data() {
        QTest::addColumn<bool>("edited");
        QTest::addColumn<bool>("replaced");
        QTest::addColumn<bool>("reload");
        QTest::addColumn<QString>("question");
        const QString changed = QStringLiteral("Файл аудио-профиля voice.apf изменён другой программой. Загрузить его заново?");
        const QString lost = QStringLiteral("\nНесохранённые изменения в аудио-профиле будут потеряны.");
        QTest::newRow("unchanged profile, yes") << false << false << true << changed;
        QTest::newRow("changed profile, yes") << true << false << true << changed + lost;
        QTest::newRow("changed profile, no") << true << false << false << changed + lost;
        QTest::newRow("replaced, yes")
            << false << true << true
            << QStringLiteral("Файл аудио-профиля voice.apf заменён другой программой. Загрузить его заново?");
    }
    void returnToTheWindowOffersToReload() {
        QFETCH(bool, edited);
        QFETCH(bool, replaced);
        QFETCH(bool, reload);
        QFETCH(QString, question);
        h_->OpenProfile(Voice());
        if (edited) h_->Document.ProfileBuffer[EditedOffset] ^= 0xFF;
        ReturnToWindow();
        h_->Prompter.Clear();
        ReturnToWindow();
        QVERIFY(h_->Prompter.Messages.isEmpty());  // nothing changed on disk: no question

        if (replaced)
            ReplaceByRename(Voice(), OtherProgramImage());
        else
            WriteInPlace(Voice(), OtherProgramImage());
        h_->Prompter.Answers << (reload ? MessageAnswer::Yes : MessageAnswer::No);
        ReturnToWindow();
        VerifyQuestion(question);
        const QByteArray shown(reinterpret_cast<const char*>(h_->Document.ProfileBuffer.data()), 4828);
        QCOMPARE(shown, reload ? OtherProgramImage() : EditorImage());
        QCOMPARE(h_->Document.ProfileModified(), !reload);

        // The same change is not asked about again.
        h_->Prompter.Clear();
        ReturnToWindow();
        QVERIFY(h_->Prompter.Messages.isEmpty());
        if (reload) {
            // A reloaded file is what the editor has seen: saving asks nothing.
            Action("NSaveAPF")->trigger();
            QCOMPARE(h_->Prompter.Texts(), QStringList{"Аудио-профиль voice.apf сохранён."});
        } else {
            // A further change is a new one.
            QByteArray again = OtherProgramImage();
            again[OtherOffset + 1] = char(0xDD);
            WriteInPlace(Voice(), again);
            h_->Prompter.Answers << MessageAnswer::No;
            ReturnToWindow();
            VerifyQuestion(question);
        }
    }

    // A deleted file has nothing to load: no question until it is saved.
    void returnAfterDeleteAsksNothing() {
        h_->OpenProfile(Voice());
        QVERIFY(QFile::remove(Voice()));
        h_->Prompter.Clear();
        ReturnToWindow();
        QVERIFY(h_->Prompter.Messages.isEmpty());
    }
};

TEMBREL_GUI_TEST_MAIN(TestExternalChanges)
#include "test_external_changes.moc"
