// A profile that may be read but not written, in the window made as main()
// makes it: it opens read only and the title says so, its pages can be
// edited and compared, Save asks where to save it, and while it is open no
// other editor may write the file, though others may read it.
#include <QAction>
#include <QTreeWidget>
#include <memory>

#include "controls/HexSpinEdit.h"
#include "core/profile/ProfileFileEdit.h"
#include "support/ChildTask.h"
#include "support/GuiTestMain.h"
#include "support/MainFormHarness.h"
#include "support/TestFiles.h"
#include "support/UnwritableFile.h"
#include "ui/compare/TCompareForm.h"

using namespace tembrel;
using namespace tembrel::test;

namespace {

constexpr std::size_t RxVol2 = 0x0AF7;

std::string Native(const QString& path) { return (path).toStdString(); }

void SetRxVol2(ProfileImage& image) { image[RxVol2] = 0x09; }

// Another editor in a process of its own changes the profile (argument: its
// path): 0 when it was refused because another program holds the file.
int EditTask(const QStringList& arguments) {
    return EditProfileFile(Native(arguments.at(0)), SetRxVol2) == FileError::HeldByAnotherProgram ? 0 : 1;
}

}  // namespace

class TestReadOnlyProfile : public QObject {
    Q_OBJECT

    std::unique_ptr<MainFormHarness> h_;
    std::unique_ptr<UnwritableFile> unwritable_;

    QString Voice() const { return h_->Path(QStringLiteral("voice.apf")); }
    void PressKey(Qt::Key key) { QTest::keyClick(&h_->Form(), key, Qt::ControlModifier); }
    // Types a value into RXVOL2 and confirms it with Enter.
    void EditRxVol2(const QString& digits) {
        auto* field = h_->Find<THexSpinEdit>(QStringLiteral("HSE_RXVOL2"));
        field->setFocus(Qt::TabFocusReason);
        field->selectAll();
        QTest::keyClicks(field, digits);
        QTest::keyClick(field, Qt::Key_Return);
    }

private slots:
    void init() {
        QByteArray car = PatternImage();
        car[int(RxVol2)] = 0x07;
        h_ = std::make_unique<MainFormHarness>(QMap<QString, QByteArray>{
            {"voice.apf", PatternImage()},
            {"car.apf", car},
        });
        unwritable_ = std::make_unique<UnwritableFile>(Voice());
        if (!unwritable_->Made()) QSKIP("this system does not let the test make a file that root cannot write");
        h_->Prompter.FileNames << Voice();
        PressKey(Qt::Key_O);
        QVERIFY(h_->Session.IsOpen());
        QVERIFY(h_->Prompter.Messages.isEmpty());
    }
    void cleanup() {
        unwritable_.reset();  // first: the folder goes with the harness
        h_.reset();
    }

    // The title says the file is read only; the pages show and take edits,
    // and the profile is compared with another one.
    void opensReadOnlyForLookingAndComparing() {
        QCOMPARE(h_->Title(), QStringLiteral("voice.apf (только чтение) - Tembrel"));
        QVERIFY(h_->Action("NSaveAPF")->isEnabled());
        EditRxVol2(QStringLiteral("03"));
        QCOMPARE(h_->Session.Image()[RxVol2], std::uint8_t(0x03));
        QCOMPARE(h_->Title(), QStringLiteral("voice.apf* (только чтение) - Tembrel"));

        h_->Prompter.FileNames << h_->Path(QStringLiteral("car.apf"));
        h_->Action("NCompareAPF")->trigger();
        auto* compare = h_->Form().findChild<TCompareForm*>();
        QVERIFY(compare && compare->isVisible());
        auto* list = compare->findChild<QTreeWidget*>(QStringLiteral("LVDifferences"));
        QCOMPARE(list->topLevelItemCount(), 1);
        QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("RXVOL2"));
        QCOMPARE(list->topLevelItem(0)->text(1), QStringLiteral("03"));
        QCOMPARE(list->topLevelItem(0)->text(2), QStringLiteral("07"));
    }

    // Ctrl+S asks where to save, as Save as does; the copy is the profile's
    // file from then on, written by the next Ctrl+S without a question.
    void saveAsksWhereToSave() {
        EditRxVol2(QStringLiteral("03"));
        const QString copy = h_->Path(QStringLiteral("copy.apf"));
        h_->Prompter.FileNames << copy;
        PressKey(Qt::Key_S);
        QCOMPARE(h_->Prompter.SaveRequests.size(), 1);
        QCOMPARE(h_->Prompter.SaveRequests.first().InitialPath, Voice());
        QCOMPARE(h_->Prompter.Texts(), QStringList{QStringLiteral("Аудио-профиль copy.apf сохранён.")});
        QCOMPARE(h_->Title(), QStringLiteral("copy.apf - Tembrel"));
        QCOMPARE(ReadWholeFile(Voice()), PatternImage());
        QCOMPARE(ReadWholeFile(copy).at(int(RxVol2)), char(0x03));

        EditRxVol2(QStringLiteral("04"));
        PressKey(Qt::Key_S);
        QCOMPARE(h_->Prompter.SaveRequests.size(), 1);
        QCOMPARE(ReadWholeFile(copy).at(int(RxVol2)), char(0x04));
    }

    // Saving over the file that cannot be written is refused with its reason,
    // and the profile stays open read only with its edit.
    void saveOverTheFileItselfIsRefused() {
        EditRxVol2(QStringLiteral("03"));
        h_->Prompter.FileNames << Voice();
        PressKey(Qt::Key_S);
        const QStringList reasons{QStringLiteral("Ошибка чтения/записи файла!\nнет доступа"),
                                  QStringLiteral("Ошибка чтения/записи файла!\nдиск доступен только для чтения")};
        QCOMPARE(h_->Prompter.Messages.size(), 1);
        QVERIFY2(reasons.contains(h_->Prompter.Messages.first().Text), qPrintable(h_->Prompter.Messages.first().Text));
        QCOMPARE(h_->Title(), QStringLiteral("voice.apf* (только чтение) - Tembrel"));
        QCOMPARE(h_->Session.Image()[RxVol2], std::uint8_t(0x03));
        QCOMPARE(ReadWholeFile(Voice()), PatternImage());
    }

    // Another editor may open the file to read while the window has it; one
    // that would write it is refused, in this process and in another, even
    // once the file may be written again. Then the window's save over the
    // file itself writes it, and the profile is no longer read only.
    void othersMayReadButNotWrite() {
        const std::string path = Native(Voice());
        ProfileDocument reader;
        QCOMPARE(reader.OpenAndReadProfile(path), std::error_code());
        QVERIFY(reader.IsReadOnly());
        reader.CloseProfileFile();

        unwritable_->MakeWritable();
        QCOMPARE(EditProfileFile(path, SetRxVol2), make_error_code(FileError::HeldByAnotherProgram));
        QCOMPARE(RunChildTask("edit", {Voice()}), 0);
        QCOMPARE(ReadWholeFile(Voice()), PatternImage());

        EditRxVol2(QStringLiteral("03"));
        h_->Prompter.FileNames << Voice();
        PressKey(Qt::Key_S);
        QCOMPARE(h_->Prompter.Texts(), QStringList{QStringLiteral("Аудио-профиль voice.apf сохранён.")});
        QCOMPARE(h_->Title(), QStringLiteral("voice.apf - Tembrel"));
        QCOMPARE(ReadWholeFile(Voice()).at(int(RxVol2)), char(0x03));
    }
};

TEMBREL_GUI_TEST_MAIN_WITH_CHILD_TASKS(TestReadOnlyProfile, ChildTask{"edit", EditTask})
#include "test_read_only_profile.moc"
