// The open profile's flows without a window: every question answered by the
// scripted prompter, the files looked at on disk.

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <functional>

#include "core/profile/ProfileDocument.h"
#include "support/OtherWriters.h"
#include "support/GuiTestMain.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFiles.h"
#include "ui/session/EditorSession.h"

using namespace tembrel;
using namespace tembrel::test;

namespace {

constexpr int EditedOffset = 4000;

const QString SaveQuestion = QStringLiteral("Сохранить изменения в аудио-профиле?");
const QString ChangedQuestion =
    QStringLiteral("Файл аудио-профиля voice.apf изменён другой программой. Перезаписать его?");
const QString ReplacedQuestion = QStringLiteral(
    "Файл аудио-профиля voice.apf удалён или заменён другой программой. Записать аудио-профиль в файл с этим "
    "именем?");

QByteArray Image(const ProfileImage& image) {
    return QByteArray(reinterpret_cast<const char*>(image.data()), int(image.size()));
}

QByteArray OtherImage() {
    QByteArray image = PatternImage();
    image[100] = char(0xEE);
    return image;
}

}  // namespace

class TestEditorSession : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    ProfileDocument document_;
    ScriptedPrompter prompter_;
    std::unique_ptr<EditorSession> session_;

    QString Path(const char* name) const { return folder_.filePath(QLatin1String(name)); }
    QString Voice() const { return Path("voice.apf"); }

    // voice.apf open with one byte changed, and nothing asked yet.
    void OpenAndEdit() {
        session_->OpenNamed(Voice());
        QVERIFY(session_->IsOpen());
        session_->ApplyEdit([](ProfileImage& image) { image[EditedOffset] ^= 0xFF; });
        QVERIFY(session_->Modified());
        prompter_.Clear();
    }
    QByteArray EditedImage() const {
        QByteArray image = PatternImage();
        image[EditedOffset] = char(image[EditedOffset] ^ 0xFF);
        return image;
    }

private slots:
    void init() {
        document_.CloseProfileFile();
        prompter_ = ScriptedPrompter();
        session_ = std::make_unique<EditorSession>(document_, prompter_);
        WriteWholeFile(Voice(), PatternImage());
        QFile::remove(Path("other.apf"));
        QFile::remove(Path("missing.apf"));
    }
    void cleanup() { QVERIFY2(prompter_.Answers.isEmpty(), "a scripted answer was not asked for"); }

    // Every command that lets the open profile go asks with three buttons:
    // Отмена (and Escape) stops the command and keeps the edits, Нет drops
    // them, Да saves first.
    void theSaveQuestionCanCancelEveryCommand_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("stillOpen");  // voice.apf open afterwards
        QTest::addColumn<bool>("saved");
        enum { Close, Exit, Open, OpenNamed };
        const int Cancel = int(MessageAnswer::Cancel), No = int(MessageAnswer::No), Yes = int(MessageAnswer::Yes);
        for (auto [name, command] : {std::pair{"close", int(Close)},
                                     {"exit", int(Exit)},
                                     {"open", int(Open)},
                                     {"open named", int(OpenNamed)}}) {
            QTest::addRow("%s, Отмена", name) << command << Cancel << true << false;
            QTest::addRow("%s, Нет", name) << command << No << false << false;
            QTest::addRow("%s, Да", name) << command << Yes << false << true;
        }
    }
    void theSaveQuestionCanCancelEveryCommand() {
        QFETCH(int, command);
        QFETCH(int, answer);
        QFETCH(bool, stillOpen);
        QFETCH(bool, saved);
        WriteWholeFile(Path("other.apf"), OtherImage());
        OpenAndEdit();
        prompter_.Answers << MessageAnswer(answer);
        prompter_.FileNames << Path("other.apf");
        const std::function<void()> commands[] = {
            [&] { session_->Close(); },
            [&] { session_->CloseForExit(); },
            [&] { session_->Open(); },
            [&] { session_->OpenNamed(Path("other.apf")); },
        };
        commands[command]();
        QCOMPARE(prompter_.Messages.first().Text, SaveQuestion);
        QVERIFY(prompter_.Messages.first().Buttons == MessageButtons::YesNoCancel);
        const bool voiceOpen = session_->IsOpen() && session_->ProfileName() == QStringLiteral("voice.apf");
        QCOMPARE(voiceOpen, stillOpen);
        if (stillOpen) QCOMPARE(Image(document_.ProfileBuffer), EditedImage());
        QCOMPARE(ReadWholeFile(Voice()), saved ? EditedImage() : PatternImage());
        prompter_.FileNames.clear();
    }

    // A name from the command line or a drop that names nothing is created
    // only when the user agrees; Нет creates nothing and opens nothing.
    void aMissingNamedFileIsCreatedOnlyWhenAgreed() {
        prompter_.Answers << MessageAnswer::No;
        session_->OpenNamed(Path("missing.apf"));
        QCOMPARE(prompter_.Texts(),
                 QStringList{QStringLiteral("Файл missing.apf не найден. Создать новый аудио-профиль?")});
        QVERIFY(!session_->IsOpen());
        QVERIFY(!QFile::exists(Path("missing.apf")));

        prompter_.Answers << MessageAnswer::Yes;
        session_->OpenNamed(Path("missing.apf"));
        QVERIFY(session_->IsOpen());
        QVERIFY(session_->Modified());
        QVERIFY(!QFile::exists(Path("missing.apf")));  // made by Save alone
        QVERIFY(session_->Save());
        QCOMPARE(ReadWholeFile(Path("missing.apf")), QByteArray(4828, '\0'));
        QVERIFY(!session_->Modified());
    }

    // Save as onto another existing file asks first; Нет returns to the
    // dialog with the name chosen, and the other file stays as it was.
    void saveAsAsksBeforeReplacingAnotherFile() {
        WriteWholeFile(Path("other.apf"), OtherImage());
        OpenAndEdit();
        prompter_.FileNames << Path("other") << Path("third.apf");
        prompter_.Answers << MessageAnswer::No;
        QVERIFY(session_->SaveAs());
        QCOMPARE(prompter_.Texts(), (QStringList{QStringLiteral("Файл other.apf уже существует. Заменить его?"),
                                                 QStringLiteral("Аудио-профиль third.apf сохранён.")}));
        QCOMPARE(prompter_.SaveRequests.size(), 2);
        QCOMPARE(prompter_.SaveRequests[1].InitialPath, Path("other"));
        QCOMPARE(ReadWholeFile(Path("other.apf")), OtherImage());
        QCOMPARE(ReadWholeFile(Path("third.apf")), EditedImage());

        // Да replaces it; the open file itself is saved without a question.
        prompter_.Clear();
        prompter_.FileNames << Path("other.apf") << Path("other.apf");
        prompter_.Answers << MessageAnswer::Yes;
        QVERIFY(session_->SaveAs());
        QVERIFY(session_->SaveAs());
        QCOMPARE(prompter_.Texts(), (QStringList{QStringLiteral("Файл other.apf уже существует. Заменить его?"),
                                                 QStringLiteral("Аудио-профиль other.apf сохранён."),
                                                 QStringLiteral("Аудио-профиль other.apf сохранён.")}));
        QCOMPARE(ReadWholeFile(Path("other.apf")), EditedImage());
    }

    // The disk is looked at again after every answer: a file replaced or
    // deleted while the question was open is asked about anew, never
    // written into a file that has lost its name.
    void theDiskIsCheckedAgainAfterEveryAnswer_data() {
        QTest::addColumn<bool>("deleteIt");
        QTest::addColumn<bool>("writeAnyway");
        QTest::newRow("replaced, then written") << false << true;
        QTest::newRow("deleted, then written") << true << true;
        QTest::newRow("replaced, then kept") << false << false;
    }
    void theDiskIsCheckedAgainAfterEveryAnswer() {
        TEMBREL_SKIP_WHERE_OTHERS_CANNOT_CHANGE_AN_OPEN_PROFILE();
        QFETCH(bool, deleteIt);
        QFETCH(bool, writeAnyway);
        OpenAndEdit();
        WriteInPlace(Voice(), OtherImage());
        prompter_.WhileAsking = [&](const QString& question) {
            if (question != ChangedQuestion) return;
            if (deleteIt)
                QVERIFY(QFile::remove(Voice()));
            else
                ReplaceByRename(Voice(), PatternImage());
        };
        prompter_.Answers << MessageAnswer::Yes << (writeAnyway ? MessageAnswer::Yes : MessageAnswer::No);
        QCOMPARE(session_->Save(), writeAnyway);
        QStringList expected{ChangedQuestion, ReplacedQuestion};
        if (writeAnyway) expected << QStringLiteral("Аудио-профиль voice.apf сохранён.");
        QCOMPARE(prompter_.Texts(), expected);
        QCOMPARE(ReadWholeFile(Voice()), writeAnyway ? EditedImage() : (deleteIt ? QByteArray() : PatternImage()));
        QCOMPARE(session_->Modified(), !writeAnyway);
    }

    // A change answered before a save is not asked about again on return
    // to the window; a later change is.
    void oneQuestionPerChange() {
        TEMBREL_SKIP_WHERE_OTHERS_CANNOT_CHANGE_AN_OPEN_PROFILE();
        OpenAndEdit();
        WriteInPlace(Voice(), OtherImage());
        prompter_.Answers << MessageAnswer::No;
        QVERIFY(!session_->Save());
        session_->OfferReload();
        QCOMPARE(prompter_.Texts(), QStringList{ChangedQuestion});

        QByteArray again = OtherImage();
        again[200] = char(0xDD);
        WriteInPlace(Voice(), again);
        prompter_.Answers << MessageAnswer::No;
        session_->OfferReload();
        QCOMPARE(prompter_.Messages.size(), 2);
    }

    // The error box keeps its text and says why on a second line.
    void fileErrorsSayWhy() {
        ProfileDocument otherEditor;
        otherEditor.ProfilePath = (Voice()).toStdString();
        QVERIFY(!otherEditor.OpenProfileFile());
        session_->OpenNamed(Voice());
        QCOMPARE(prompter_.Texts(),
                 QStringList{QStringLiteral("Ошибка чтения/записи файла!\nфайл открыт другой программой")});
        QVERIFY(!session_->IsOpen());
    }

    // Taking a difference over is one step of the history.
    void aTakeOverIsOneStep() {
        WriteWholeFile(Path("other.apf"), OtherImage());
        session_->OpenNamed(Voice());
        prompter_.FileNames << Path("other.apf");
        QVERIFY(session_->ChooseCompared());
        QCOMPARE(session_->Compared()->FileLength, std::uint64_t(4828));
        session_->TakeFromCompared({ImageRange{100, 1}});
        QCOMPARE(Image(document_.ProfileBuffer), OtherImage());
        QVERIFY(session_->History()->canUndo());
        session_->Undo();
        QCOMPARE(Image(document_.ProfileBuffer), PatternImage());
        QVERIFY(!session_->Modified());
    }

    // Edits of one run make one step until the run ends; a run that ends
    // where it began makes none; every step is reported as it is made.
    void editsOfARunMakeOneStep_data() {
        QTest::addColumn<QList<int>>("values");  // set in turn at EditedOffset; -1 ends the run
        QTest::addColumn<int>("steps");
        QTest::newRow("two digits typed") << QList<int>{0x07, 0x7F} << 1;
        QTest::newRow("typed, Enter, typed") << QList<int>{0x07, -1, 0x7F} << 2;
        QTest::newRow("back where it began") << QList<int>{0x07, int(PatternImage().at(EditedOffset)) & 0xFF} << 0;
        QTest::newRow("the same byte again") << QList<int>{int(PatternImage().at(EditedOffset)) & 0xFF} << 0;
    }
    void editsOfARunMakeOneStep() {
        QFETCH(QList<int>, values);
        QFETCH(int, steps);
        session_->OpenNamed(Voice());
        int reported = 0;
        connect(session_.get(), &EditorSession::ImageChanged, this, [&](ImageRange changed) {
            QCOMPARE(changed.Offset, std::size_t(EditedOffset));
            ++reported;
        });
        const int field = 0;  // any address names the run
        int changes = 0;
        for (int value : values) {
            if (value < 0) {
                session_->EndEditRun();
                continue;
            }
            const bool differs = session_->Image()[EditedOffset] != value;
            session_->SetByte(EditedOffset, std::uint8_t(value), &field);
            changes += differs;
        }
        QCOMPARE(reported, changes);
        QCOMPARE(session_->History()->count(), steps);
        while (session_->History()->canUndo()) session_->Undo();
        QCOMPARE(Image(session_->Image()), PatternImage());
        QVERIFY(!session_->Modified());
    }
};

TEMBREL_GUI_TEST_MAIN(TestEditorSession)
#include "test_editor_session.moc"
