// The presets window: the kind list, showing a preset, creating a preset
// from the open profile, new captions and notes, deleting, the refusals, the
// errors of the preset files, the main window's selector kept in step, a
// typed text kept until the user drops it, system presets, the filter and
// the window's sizes.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QWindow>
#include <memory>

#include "support/GuiTestMain.h"
#include "support/MainFormHarness.h"
#include "support/TestFiles.h"

using namespace tembrel;
using namespace tembrel::test;

Q_DECLARE_METATYPE(tembrel::ControlCreation)
Q_DECLARE_METATYPE(tembrel::MessageAnswer)

namespace {

const int DrcOffset = 0x0A31;
const int AcRx8Main = 0x0321;
const int AcRx8Add = 0x0FF8;

std::string Hex(const QByteArray& bytes) { return bytes.toHex().toUpper().toStdString(); }
QByteArray PatternPart(int offset, int size) { return PatternImage().mid(offset, size); }

std::vector<PresetRecord> ThreeDrcPresets() {
    return {
        {"00000001", "Первый", "Описание первого.", Hex(QByteArray(48, '\x01')), ""},
        {"00000002", "Второй", "Описание второго.", Hex(QByteArray(48, '\x02')), ""},
        {"00000003", "Третий", "", Hex(PatternPart(DrcOffset, 48)), ""},
    };
}

}  // namespace

class TestPresetsForm : public QObject {
    Q_OBJECT
    std::unique_ptr<MainFormHarness> h_;

    TPresetsForm& Form() { return h_->PresetsForm; }
    template <typename T>
    T* Child(const char* name) {
        return Form().findChild<T*>(QLatin1String(name));
    }
    QComboBox* Types() { return Child<QComboBox>("CBPresetsType"); }
    QListWidget* List() { return Child<QListWidget>("LBPresets"); }
    QLineEdit* Caption() { return Child<QLineEdit>("ECaption"); }
    QLineEdit* Note() { return Child<QLineEdit>("ENote"); }
    QLineEdit* Filter() { return Child<QLineEdit>("EFilter"); }
    QStringList ListItems() {
        QStringList items;
        for (int i = 0; i < List()->count(); ++i) items << List()->item(i)->text();
        return items;
    }
    QStringList ComboItems(const char* name) {
        auto* combo = h_->Find<QComboBox>(QLatin1String(name));
        QStringList items;
        for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
        return items;
    }
    int ComboIndex(const char* name) { return h_->Find<QComboBox>(QLatin1String(name))->currentIndex(); }
    QByteArray PresetFile(const char* name) { return ReadWholeFile(h_->Path(QStringLiteral("Presets/") + name)); }
    QList<QByteArray> PresetLines(const char* name) {
        QList<QByteArray> lines = PresetFile(name).split('\n');
        for (QByteArray& line : lines)
            if (line.endsWith('\r')) line.chop(1);
        if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
        return lines;
    }
    // Reads the DRC category anew, as the Presets window does after a change.
    void ReloadDrc() {
        emit h_->PresetsForm.CategoryAboutToChange(BlockKind::DRC);
        h_->Presets.LoadPresetCategory(BlockKind::DRC);
        emit h_->PresetsForm.CategoryChanged(BlockKind::DRC);
    }
    // Shows the window as the button of the main window does and runs
    // `whileOpen` in it.
    void InWindow(const std::function<void()>& whileOpen) {
        QVERIFY(MainFormHarness::WhileModal(
            Form(), [&] { QTest::mouseClick(h_->Find<QPushButton>(QStringLiteral("BPresets")), Qt::LeftButton); },
            whileOpen));
    }
    void PickKind(int kind) { MainFormHarness::PickItem(Types(), kind); }
    void Click(const char* button) { QTest::mouseClick(Child<QPushButton>(button), Qt::LeftButton); }
    void Type(QLineEdit* edit, const QString& text) {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        MainFormHarness::TypeText(edit, text);
    }
    int RowOf(const QString& text) { return ListItems().indexOf(text); }
    void ClickRow(int row) {
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, List()->visualItemRect(List()->item(row)).center());
    }
    // Installs a system folder whose DRC file holds `system`, read after the
    // user's presets as an installed program reads it.
    void AddSystemDrc(const QByteArray& system) {
        QVERIFY(QDir().mkpath(h_->Path("system")));
        WriteWholeFile(h_->Path("system/DRC.ini"), system);
        emit Form().CategoryAboutToChange(BlockKind::DRC);
        h_->Presets = PresetTable(PresetTable::Folder{h_->Presets.FolderPath()},
                                  {(h_->Path("system")).toStdString()});
        h_->Presets.LoadAllPresets();
        emit Form().CategoryChanged(BlockKind::DRC);
    }
    void VerifyQuestion(int message, const QString& text, MessageButtons buttons) {
        QVERIFY(h_->Prompter.Messages.size() > message);
        const RecordedMessage& question = h_->Prompter.Messages.at(message);
        QCOMPARE(question.Text, text);
        QCOMPARE(question.Caption, QStringLiteral("Вопрос"));
        QVERIFY(question.Buttons == buttons);
        QCOMPARE(question.Owner.data(), static_cast<QWidget*>(&Form()));
    }
    // With TEMBREL_SHOTS_DIR naming a folder, the window as a picture to look at.
    void Shot(const char* name) {
        const QString shots = qEnvironmentVariable("TEMBREL_SHOTS_DIR");
        if (!shots.isEmpty()) QVERIFY(Form().grab().save(QDir(shots).filePath(QLatin1String(name))));
    }
    void VerifyOnlyMessage(const QString& text, const QString& caption) {
        QCOMPARE(h_->Prompter.Texts(), QStringList{text});
        QCOMPARE(h_->Prompter.Messages.first().Caption, caption);
        QCOMPARE(h_->Prompter.Messages.first().Owner.data(), static_cast<QWidget*>(&Form()));
    }

    // The main window over three DRC presets, with the profile open.
    void Start(ControlCreation dialogControls) {
        h_.reset();
        h_ = std::make_unique<MainFormHarness>(
            QMap<QString, QByteArray>{
                {"Presets/DRC.ini", MainFormHarness::PresetFile(ThreeDrcPresets(), false)},
                {"voice.apf", PatternImage()},
            },
            dialogControls);
        h_->OpenProfile(h_->Path("voice.apf"));
        h_->Prompter.Clear();
    }
    void VerifyWindowLayout() {
        QCOMPARE(Form().windowTitle(), QStringLiteral("Пресеты"));
        QCOMPARE(Form().size(), QSize(497, 316));
        QCOMPARE(Types()->count(), 13);
        QCOMPARE(Types()->itemText(0), QStringLiteral("AcousticCompensation_TX_8"));
        QCOMPARE(Types()->itemText(6), QStringLiteral("UNKNOWN_02"));
        QCOMPARE(Types()->itemText(12), QStringLiteral("EnhancedEchoCanceller"));
        QCOMPARE(Types()->currentIndex(), 0);
        const struct {
            const char* name;
            const char* text;
        } labels[] = {{"LPresetsType", "Тип пресета:"}, {"LPresets", "Пресеты:"},
                      {"LCaption", "Наименование:"}, {"LNote", "Описание:"}};
        for (const auto& label : labels) {
            auto* widget = Child<QLabel>(label.name);
            QCOMPARE(widget->text(), QString::fromUtf8(label.text));
            QVERIFY2(widget->width() >= widget->sizeHint().width(), label.name);
        }
        // The labels beside the kind list and the filter leave them clear;
        // the list under the filter ends where the designed one does.
        for (const auto& [label, control] : {std::pair{"LPresetsType", "CBPresetsType"}, {"LPresets", "EFilter"}}) {
            QVERIFY2(Child<QLabel>(label)->geometry().right() < Child<QWidget>(control)->x(), label);
            QCOMPARE(Child<QWidget>(control)->geometry().right(), 384);
        }
        QCOMPARE(List()->geometry().left(), Child<QWidget>("EFilter")->geometry().left());
        QCOMPARE(List()->geometry().right(), 384);
        QVERIFY(List()->geometry().top() > Child<QWidget>("EFilter")->geometry().bottom());
        QCOMPARE(List()->geometry().bottom(), 200);
        const struct {
            const char* name;
            const char* caption;
            QRect geometry;
        } buttons[] = {{"BDelete", "Удалить", {414, 200, 75, 25}},
                       {"BSave", "Сохранить", {414, 232, 75, 25}},
                       {"BClose", "Закрыть", {414, 280, 75, 25}}};
        for (const auto& button : buttons) {
            QCOMPARE(Child<QPushButton>(button.name)->text(), QString::fromUtf8(button.caption));
            QCOMPARE(Child<QPushButton>(button.name)->geometry(), button.geometry);
        }
        QVERIFY(Child<QPushButton>("BClose")->isDefault());
    }

private slots:
    void init() { Start(ControlCreation::AtOnce); }
    void cleanup() { h_.reset(); }

    // Made when first needed, the controls are checked in the window's first
    // showing: it must look as one made at once.
    void windowLayout_data() {
        QTest::addColumn<ControlCreation>("controls");
        QTest::newRow("made at once") << ControlCreation::AtOnce;
        QTest::newRow("made when first needed") << ControlCreation::WhenFirstNeeded;
    }
    void windowLayout() {
        QFETCH(ControlCreation, controls);
        if (controls == ControlCreation::AtOnce) {
            VerifyWindowLayout();
            return;
        }
        Start(controls);
        InWindow([&] { VerifyWindowLayout(); });
    }

    // The main window tells the presets window that the library is being
    // read before the window has controls; the first showing keeps Save and
    // Delete locked until the library is in, and lists the kind's presets.
    void loadingStateGivenBeforeTheControlsAreMade_data() {
        QTest::addColumn<QList<bool>>("states");  // given in turn before the first showing
        QTest::newRow("loading") << QList<bool>{true};
        QTest::newRow("loading, then loaded") << QList<bool>{true, false};
    }
    void loadingStateGivenBeforeTheControlsAreMade() {
        QFETCH(QList<bool>, states);
        Start(ControlCreation::WhenFirstNeeded);
        QCOMPARE(Form().findChildren<QWidget*>(), QList<QWidget*>());
        for (const bool loading : states) Form().SetLibraryLoading(loading);
        const bool locked = states.last();
        InWindow([&] {
            PickKind(8);
            QStringList items{"-= Ручная правка =-", "Первый", "Второй", "Третий"};
            if (locked) items << QStringLiteral("Библиотека пресетов загружается...");  // why nothing can be saved
            QCOMPARE(ListItems(), items);
            QCOMPARE(Child<QPushButton>("BSave")->isEnabled(), !locked);
            QCOMPARE(Caption()->isReadOnly(), locked);
            List()->setCurrentRow(1);
            QCOMPARE(Child<QPushButton>("BDelete")->isEnabled(), !locked);
            if (locked)
                Form().SetLibraryLoading(false);  // the library arrives: the manual-edit entry chosen again
            else
                List()->setCurrentRow(0);
            QVERIFY(Child<QPushButton>("BSave")->isEnabled() && !Caption()->isReadOnly());
            QCOMPARE(List()->currentRow(), 0);
            Type(Caption(), QStringLiteral("Новый"));
            Click("BSave");
            VerifyOnlyMessage(QStringLiteral("Пресет сохранён."), QStringLiteral("Информация"));
            QCOMPARE(ListItems().last(), QStringLiteral("Новый"));
        });
        QCOMPARE(ComboItems("CBox_DRC").last(), QStringLiteral("Новый"));
    }

    void showingStartsFromTheKindLastChosen() {
        InWindow([&] {
            // Kind 0 has no presets: the list says where they would be.
            QCOMPARE(ListItems().mid(0, 2),
                     (QStringList{"-= Ручная правка =-", "Пресетов этой категории нет. Их файл:"}));
            QCOMPARE(ListItems().mid(2).join(QString()),
                     QString::fromStdString(h_->Presets.FilePath(BlockKind::AC_TX_8)));
            QCOMPARE(Form().windowHandle()->transientParent(), h_->Form().windowHandle());  // kept above
            PickKind(8);
            QCOMPARE(ListItems(), (QStringList{"-= Ручная правка =-", "Первый", "Второй", "Третий"}));
            List()->setCurrentRow(2);
            QCOMPARE(Caption()->text(), QStringLiteral("Второй"));
            QCOMPARE(Note()->text(), QStringLiteral("Описание второго."));
            QCOMPARE(Note()->cursorPosition(), 0);  // shown from its beginning
            Click("BClose");  // nothing typed: nothing to ask
            QVERIFY(!Form().isVisible());
        });
        InWindow([&] {
            QCOMPARE(Types()->currentIndex(), 8);
            QCOMPARE(List()->currentRow(), 0);
            QCOMPARE(Caption()->text(), QString());
            QCOMPARE(Note()->text(), QString());
            // Changing the kind clears both fields and selects item 0.
            List()->setCurrentRow(1);
            QCOMPARE(Caption()->text(), QStringLiteral("Первый"));
            PickKind(9);
            QCOMPARE(List()->currentRow(), 0);
            QCOMPARE(Caption()->text(), QString());
            QCOMPARE(Note()->text(), QString());
        });
        QCOMPARE(PresetFile("DRC.ini"), MainFormHarness::PresetFile(ThreeDrcPresets(), false));
        QVERIFY(h_->Prompter.Messages.isEmpty());
    }

    void blankCaptionIsRefused_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("messageCaption");
        const QString create = QStringLiteral(
            "Внимание! Функция сохранения для этого пресета фактически выполняет создание нового пресета с указанным "
            "наименованием и описанием. При этом поле наименования, которое сейчас пусто, является обязательным к "
            "заполнению!");
        QTest::newRow("new preset, blanks only") << 0 << "   " << create << "Информация";
        QTest::newRow("new preset, empty") << 0 << "" << create << "Информация";
        QTest::newRow("existing preset, emptied") << 2 << "" << "Не заполнено поле наименования!" << "Ошибка";
        QTest::newRow("existing preset, blanks and a tab")
            << 2 << " \t " << "Не заполнено поле наименования!" << "Ошибка";
    }
    void blankCaptionIsRefused() {
        QFETCH(int, item);
        QFETCH(QString, caption);
        QFETCH(QString, message);
        QFETCH(QString, messageCaption);
        h_->Prompter.Answers << MessageAnswer::No;  // the text typed is dropped when the window closes
        InWindow([&] {
            PickKind(8);
            List()->setCurrentRow(item);
            Caption()->setText(caption);
            Type(Note(), QStringLiteral("Новое описание"));
            Click("BSave");
            VerifyOnlyMessage(message, messageCaption);
            QCOMPARE(Caption()->text(), caption);
            QCOMPARE(Note()->text(), QStringLiteral("Новое описание"));
            QCOMPARE(List()->currentRow(), item);
        });
        QCOMPARE(PresetFile("DRC.ini"), MainFormHarness::PresetFile(ThreeDrcPresets(), false));
        QCOMPARE(h_->Presets[BlockKind::DRC].Presets.size(), std::size_t(3));
        QCOMPARE(h_->Presets[BlockKind::DRC].Presets[1].Caption, std::string("Второй"));
    }

    void createsAPresetFromTheBlock_data() {
        QTest::addColumn<int>("kindIndex");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QList<QByteArray>>("lines");
        QTest::addColumn<QString>("combo");
        QTest::addColumn<int>("selected");
        // A caption typed with blanks round it is saved with them.
        QTest::newRow("DRC, after three presets, no Unknown line")
            << 8 << "DRC.ini"
            << QList<QByteArray>{"[00000004]", "Caption=" + MainFormHarness::Windows1251("  Из профиля "),
                                 "Note=" + MainFormHarness::Windows1251("Снято с voice.apf"),
                                 "Data=" + QByteArray::fromStdString(Hex(PatternPart(DrcOffset, 48)))}
            << "CBox_DRC" << 3;  // the older preset with the same contents stays shown
        QTest::newRow("AC_RX_8, first of its kind, with Unknown")
            << 2 << "AC_RX_8.ini"
            << QList<QByteArray>{"[00000001]", "Caption=" + MainFormHarness::Windows1251("  Из профиля "),
                                 "Note=" + MainFormHarness::Windows1251("Снято с voice.apf"),
                                 "Data=" + QByteArray::fromStdString(Hex(PatternPart(AcRx8Main, 260))),
                                 "Unknown=" + QByteArray::fromStdString(Hex(PatternPart(AcRx8Add, 70)))}
            << "CBox_AC_RX_8" << 1;
    }
    void createsAPresetFromTheBlock() {
        QFETCH(int, kindIndex);
        QFETCH(QString, file);
        QFETCH(QList<QByteArray>, lines);
        QFETCH(QString, combo);
        QFETCH(int, selected);
        const QByteArray before = PresetFile(qPrintable(file));
        InWindow([&] {
            PickKind(kindIndex);
            Type(Caption(), QStringLiteral("  Из профиля "));
            Type(Note(), QStringLiteral("Снято с voice.apf"));
            Click("BSave");
            VerifyOnlyMessage(QStringLiteral("Пресет сохранён."), QStringLiteral("Информация"));
            // The new preset is the last item and the selected one.
            QCOMPARE(List()->currentRow(), List()->count() - 1);
            QCOMPARE(ListItems().last(), QStringLiteral("Из профиля"));  // read back without the blanks
            QCOMPARE(Caption()->text(), QStringLiteral("Из профиля"));
        });
        QCOMPARE(PresetFile(qPrintable(file)).left(before.size()), before);  // appended after the others
        QCOMPARE(PresetLines(qPrintable(file)).mid(PresetLines(qPrintable(file)).size() - lines.size()), lines);
        QCOMPARE(ComboItems(qPrintable(combo)).last(), QStringLiteral("Из профиля"));
        QCOMPARE(ComboIndex(qPrintable(combo)), selected);
        QVERIFY(!h_->Document.ProfileModified());  // creating a preset only reads the block
    }

    void savingAnExistingPresetChangesOnlyCaptionAndNote() {
        h_->Document.ProfileBuffer[DrcOffset] = 0x02;  // the block changed since the preset was made
        InWindow([&] {
            PickKind(8);
            List()->setCurrentRow(3);
            Type(Caption(), QStringLiteral("Третий, переименован"));
            Type(Note(), QStringLiteral("Новое описание."));
            Click("BSave");
            VerifyOnlyMessage(QStringLiteral("Пресет сохранён."), QStringLiteral("Информация"));
            QCOMPARE(List()->currentRow(), 3);
            QCOMPARE(ListItems().at(3), QStringLiteral("Третий, переименован"));
        });
        std::vector<PresetRecord> expected = ThreeDrcPresets();
        expected[2].Caption = "Третий, переименован";
        expected[2].Note = "Новое описание.";
        QCOMPARE(PresetFile("DRC.ini"), MainFormHarness::PresetFile(expected, false));
        QCOMPARE(ComboItems("CBox_DRC").at(3), QStringLiteral("Третий, переименован"));
        QCOMPARE(ComboIndex("CBox_DRC"), 0);  // matched again: the changed block equals no preset
    }

    // The block list lets go of its items before the store changes and lists
    // them after, as Qt's models must; also when the change fails.
    void blockListIsResetAroundTheChange() {
        QAbstractItemModel* model = h_->Find<QComboBox>(QStringLiteral("CBox_DRC"))->model();
        QList<std::size_t> atBegin, atEnd;
        const auto size = [this] { return h_->Presets[BlockKind::DRC].Presets.size(); };
        connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [&] { atBegin << size(); });
        connect(model, &QAbstractItemModel::modelReset, this, [&] { atEnd << size(); });
        h_->Prompter.Answers << MessageAnswer::No;  // the caption not saved is dropped at the close
        InWindow([&] {
            PickKind(8);
            Type(Caption(), QStringLiteral("Новый"));
            Click("BSave");
            QVERIFY(QFile::setPermissions(h_->Path("Presets/DRC.ini"), QFile::ReadOwner));
            Type(Caption(), QStringLiteral("Ещё один"));
            Click("BSave");  // refused: the file is read-only
        });
        QCOMPARE(atBegin, (QList<std::size_t>{3, 4}));
        QCOMPARE(atEnd, (QList<std::size_t>{4, 4}));
    }

    // System presets are marked and cannot be changed; neither can the
    // manual-edit entry be deleted. A system preset here shares its Id with
    // one of the user's own, as a library copied from another machine does.
    void unchangeableItems_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("listed");
        QTest::addColumn<bool>("textsEditable");
        QTest::addColumn<bool>("saveEnabled");
        QTest::addColumn<bool>("deleteEnabled");
        QTest::newRow("manual entry") << 0 << "-= Ручная правка =-" << true << true << false;
        QTest::newRow("user's preset of the shared Id") << 1 << "Первый" << true << true << true;
        QTest::newRow("system preset") << 4 << "SysOne (системный)" << false << false << false;
    }
    void unchangeableItems() {
        QFETCH(int, item);
        QFETCH(QString, listed);
        QFETCH(bool, textsEditable);
        QFETCH(bool, saveEnabled);
        QFETCH(bool, deleteEnabled);
        AddSystemDrc("[00000001]\r\nCaption=SysOne\r\nNote=System note\r\n");
        const QByteArray user = PresetFile("DRC.ini");
        InWindow([&] {
            PickKind(8);
            List()->setCurrentRow(item);
            QCOMPARE(ListItems().at(item), listed);
            QCOMPARE(!Caption()->isReadOnly(), textsEditable);
            QCOMPARE(!Note()->isReadOnly(), textsEditable);
            QCOMPARE(Child<QPushButton>("BSave")->isEnabled(), saveEnabled);
            QCOMPARE(Child<QPushButton>("BDelete")->isEnabled(), deleteEnabled);
            if (!textsEditable) Shot("presets-system.png");
        });
        QCOMPARE(h_->Prompter.Texts(), QStringList());
        QCOMPARE(PresetFile("DRC.ini"), user);
    }

    // A preset typed on the manual-edit entry and saved on the way to a
    // system preset goes in before the system presets: the way still ends
    // at the system preset the user chose.
    void newPresetSavedOnTheWayToASystemPreset() {
        AddSystemDrc("[00000001]\r\nCaption=SysOne\r\n");
        h_->Prompter.Answers << MessageAnswer::Yes;
        InWindow([&] {
            PickKind(8);
            Type(Caption(), QStringLiteral("Новый"));
            ClickRow(RowOf(QStringLiteral("SysOne (системный)")));
            QCOMPARE(h_->Prompter.Texts(), (QStringList{"Сохранить изменения пресета?", "Пресет сохранён."}));
            QCOMPARE(ListItems().mid(0, 6), (QStringList{"-= Ручная правка =-", "Первый", "Второй", "Третий", "Новый",
                                                          "SysOne (системный)"}));
            QCOMPARE(List()->currentRow(), 5);
            QCOMPARE(Caption()->text(), QStringLiteral("SysOne"));
        });
    }

    // A note of 10 MB is shown in part, "..." after it, and cannot be
    // edited there; saving a new caption keeps the whole note in the file.
    void hugeNoteIsShownInPartAndKeptWhole() {
        std::vector<PresetRecord> file = ThreeDrcPresets();
        file[1].Note = "Начало. " + std::string(10'000'000, 'x');
        WriteWholeFile(h_->Path("Presets/DRC.ini"), MainFormHarness::PresetFile(file, false));
        ReloadDrc();
        InWindow([&] {
            PickKind(8);
            List()->setCurrentRow(2);
            QVERIFY(Note()->text().startsWith(QStringLiteral("Начало. xxx")));
            QVERIFY(Note()->text().endsWith(QStringLiteral("x...")));
            QVERIFY(Note()->text().size() < 1100);
            QVERIFY(Note()->isReadOnly());
            Type(Caption(), QStringLiteral("Второй, переименован"));
            Click("BSave");
            VerifyOnlyMessage(QStringLiteral("Пресет сохранён."), QStringLiteral("Информация"));
            List()->setCurrentRow(1);
            QVERIFY(!Note()->isReadOnly());
        });
        file[1].Caption = "Второй, переименован";
        QCOMPARE(PresetFile("DRC.ini"), MainFormHarness::PresetFile(file, false));
    }

    // The question names the preset. Afterwards the preset listed next takes
    // the deleted one's place: the following one, the preceding one after
    // the last, none when no preset is left; a filter keeps listing its own.
    void deleteSelectsTheNextPreset_data() {
        QTest::addColumn<int>("presets");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<int>("item");
        QTest::addColumn<QStringList>("listed");  // after the manual-edit entry
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("matching");  // what the main window's selector shows afterwards
        QTest::newRow("middle of three") << 3 << "" << 2 << QStringList{"Первый", "Третий"} << 2 << "Третий" << 2;
        QTest::newRow("last of three") << 3 << "" << 3 << QStringList{"Первый", "Второй"} << 2 << "Второй" << 0;
        QTest::newRow("the only one") << 1 << "" << 1 << QStringList{} << 0 << "" << 0;
        QTest::newRow("first of a filter") << 3 << "т" << 2 << QStringList{"Третий"} << 1 << "Третий" << 2;
        QTest::newRow("last of a filter") << 3 << "т" << 3 << QStringList{"Второй"} << 1 << "Второй" << 0;
    }
    void deleteSelectsTheNextPreset() {
        QFETCH(int, presets);
        QFETCH(QString, filter);
        QFETCH(int, item);
        QFETCH(QStringList, listed);
        QFETCH(int, selected);
        QFETCH(QString, caption);
        QFETCH(int, matching);
        std::vector<PresetRecord> file = ThreeDrcPresets();
        file.resize(static_cast<std::size_t>(presets));
        WriteWholeFile(h_->Path("Presets/DRC.ini"), MainFormHarness::PresetFile(file, false));
        ReloadDrc();
        const QString deleted = QString::fromStdString(file[static_cast<std::size_t>(item - 1)].Caption);
        h_->Prompter.Answers << MessageAnswer::Yes;
        InWindow([&] {
            PickKind(8);
            Type(Filter(), filter);
            ClickRow(RowOf(deleted));
            Click("BDelete");
            QCOMPARE(h_->Prompter.Texts().size(), 1);
            VerifyQuestion(0, QStringLiteral("Уверены, что хотите удалить пресет «%1»?").arg(deleted),
                           MessageButtons::YesNo);
            QStringList items = QStringList{"-= Ручная правка =-"} + listed;
            if (presets == 1) items << QStringLiteral("Пресетов этой категории нет. Их файл:");
            QCOMPARE(ListItems().mid(0, items.size()), items);
            QCOMPARE(List()->currentRow(), selected);
            QCOMPARE(Caption()->text(), caption);
        });
        file.erase(file.begin() + (item - 1));
        QCOMPARE(PresetFile("DRC.ini"), MainFormHarness::PresetFile(file, false));
        QStringList remaining{"-= Ручная правка =-"};
        for (const PresetRecord& preset : file) remaining << QString::fromStdString(preset.Caption);
        QCOMPARE(ComboItems("CBox_DRC"), remaining);
        QCOMPARE(ComboIndex("CBox_DRC"), matching);
    }

    // A preset without a caption is named by its Id; answered No, nothing changes.
    void deleteDeclined() {
        std::vector<PresetRecord> file = ThreeDrcPresets();
        file[1].Caption = "  ";
        WriteWholeFile(h_->Path("Presets/DRC.ini"), MainFormHarness::PresetFile(file, false));
        ReloadDrc();
        h_->Prompter.Answers << MessageAnswer::No;
        InWindow([&] {
            PickKind(8);
            List()->setCurrentRow(2);
            Click("BDelete");
            QCOMPARE(h_->Prompter.Texts(), QStringList{"Уверены, что хотите удалить пресет «00000002»?"});
            QCOMPARE(ListItems().size(), 4);
            QCOMPARE(List()->currentRow(), 2);
        });
        QCOMPARE(PresetFile("DRC.ini"), MainFormHarness::PresetFile(file, false));
    }

    // A failed save or delete is reported by the general error handler;
    // nothing after it runs, and memory and lists still show the file.
    void storeErrorsLeaveEverythingAsTheFileHasIt_data() {
        QTest::addColumn<QString>("obstacle");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("named");  // what the message must name
        QTest::newRow("new preset, identifier no number") << "abc" << 0 << "Новый" << "BSave" << "abc";
        QTest::newRow("new preset, caption not storable") << "" << 0 << "Новый 日本" << "BSave" << "日";
        QTest::newRow("new preset, folder cannot be made") << "folder" << 0 << "Новый" << "BSave" << "DRC.ini";
        QTest::newRow("new caption not storable") << "" << 2 << "Второй 日本" << "BSave" << "日";
        QTest::newRow("new caption, file cannot be written") << "file" << 2 << "Второй!" << "BSave" << "DRC.ini";
        QTest::newRow("delete, file cannot be written") << "file" << 2 << "" << "BDelete" << "DRC.ini";
    }
    void storeErrorsLeaveEverythingAsTheFileHasIt() {
        QFETCH(QString, obstacle);
        QFETCH(int, item);
        QFETCH(QString, caption);
        QFETCH(QString, button);
        QFETCH(QString, named);
        if (obstacle == QLatin1String("abc")) {
            std::vector<PresetRecord> file = ThreeDrcPresets();
            file.push_back({"abc", "Написан вручную", "", "", ""});
            WriteWholeFile(h_->Path("Presets/DRC.ini"), MainFormHarness::PresetFile(file, false));
            ReloadDrc();
        }
        const std::vector<PresetRecord> before = h_->Presets[BlockKind::DRC].Presets.Records();
        const QStringList comboBefore = ComboItems("CBox_DRC");
        if (obstacle == QLatin1String("folder")) {
            QVERIFY(QDir(h_->Path("Presets")).removeRecursively());
            WriteWholeFile(h_->Path("Presets"), "a file where the folder belongs");
        } else if (obstacle == QLatin1String("file")) {
            QVERIFY(QFile::remove(h_->Path("Presets/DRC.ini")));
            QVERIFY(QDir().mkpath(h_->Path("Presets/DRC.ini")));
        }
        // Yes to the delete; No to saving at the close the caption not saved.
        h_->Prompter.Answers << (button == QLatin1String("BDelete") ? MessageAnswer::Yes : MessageAnswer::No);
        InWindow([&] {
            PickKind(8);
            List()->setCurrentRow(item);
            if (!caption.isEmpty()) Type(Caption(), caption);
            const QStringList listBefore = ListItems();
            Click(qPrintable(button));
            const RecordedMessage& last = h_->Prompter.Messages.last();
            QCOMPARE(last.Caption, QStringLiteral("Ошибка"));
            QVERIFY2(last.Text.contains(named), qPrintable(last.Text));
            QVERIFY(!h_->Prompter.Texts().contains(QStringLiteral("Пресет сохранён.")));
            QCOMPARE(ListItems(), listBefore);
            QCOMPARE(List()->currentRow(), item);
        });
        const std::vector<PresetRecord> after = h_->Presets[BlockKind::DRC].Presets.Records();
        QCOMPARE(after.size(), before.size());
        for (std::size_t i = 0; i < after.size(); ++i) {
            QCOMPARE(after[i].Id, before[i].Id);
            QCOMPARE(after[i].Caption, before[i].Caption);
            QCOMPARE(after[i].Note, before[i].Note);
        }
        QCOMPARE(ComboItems("CBox_DRC"), comboBefore);
    }

    // A caption typed and not saved is asked about whenever the window would
    // leave it: Да saves it (and goes on only when the save worked), Нет
    // drops it, Отмена stays with it.
    void typedTextIsAskedAboutOnLeaving_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<MessageAnswer>("answer");
        const char* const ways[] = {"Enter", "Закрыть", "Escape", "close box", "another preset", "another kind"};
        const struct {
            const char* name;
            MessageAnswer answer;
        } answers[] = {{"Да", MessageAnswer::Yes}, {"Нет", MessageAnswer::No}, {"Отмена", MessageAnswer::Cancel}};
        for (const char* way : ways)
            for (const auto& answer : answers)
                QTest::addRow("%s, %s", way, answer.name) << way << "Второй, правка" << answer.answer;
        // A save that is refused keeps the window where it was.
        QTest::newRow("Закрыть, Да, caption emptied") << "Закрыть" << "" << MessageAnswer::Yes;
        QTest::newRow("another preset, Да, caption emptied") << "another preset" << "" << MessageAnswer::Yes;
    }
    void typedTextIsAskedAboutOnLeaving() {
        QFETCH(QString, way);
        QFETCH(QString, typed);
        QFETCH(MessageAnswer, answer);
        const bool saves = answer == MessageAnswer::Yes && !typed.isEmpty();
        const bool leaves = answer == MessageAnswer::No || saves;
        const bool closing = !way.startsWith(QLatin1String("another"));
        h_->Prompter.Answers << answer;
        if (!leaves) h_->Prompter.Answers << MessageAnswer::No;  // at the close that ends the test
        InWindow([&] {
            PickKind(8);
            List()->setCurrentRow(2);
            Type(Note(), QStringLiteral("Описание, правка"));
            Type(Caption(), typed);
            if (way == QLatin1String("Enter"))
                QTest::keyClick(Caption(), Qt::Key_Return);
            else if (way == QStringLiteral("Закрыть"))
                Click("BClose");
            else if (way == QLatin1String("Escape"))
                QTest::keyClick(Caption(), Qt::Key_Escape);
            else if (way == QLatin1String("close box"))
                Form().close();
            else if (way == QLatin1String("another preset"))
                ClickRow(3);
            else
                PickKind(9);
            VerifyQuestion(0, QStringLiteral("Сохранить изменения пресета?"), MessageButtons::YesNoCancel);
            QStringList messages{"Сохранить изменения пресета?"};
            if (saves) messages << QStringLiteral("Пресет сохранён.");
            if (answer == MessageAnswer::Yes && !saves) messages << QStringLiteral("Не заполнено поле наименования!");
            QCOMPARE(h_->Prompter.Texts(), messages);
            QCOMPARE(Form().isVisible(), !(leaves && closing));
            if (!leaves) {
                QCOMPARE(Types()->currentIndex(), 8);
                QCOMPARE(List()->currentRow(), 2);
                QCOMPARE(Caption()->text(), typed);
                QCOMPARE(Note()->text(), QStringLiteral("Описание, правка"));
            } else if (way == QLatin1String("another preset")) {
                QCOMPARE(List()->currentRow(), 3);
                QCOMPARE(Caption()->text(), QStringLiteral("Третий"));
            } else if (way == QLatin1String("another kind")) {
                QCOMPARE(Types()->currentIndex(), 9);
                QCOMPARE(Caption()->text(), QString());
            }
        });
        std::vector<PresetRecord> expected = ThreeDrcPresets();
        if (saves) {
            expected[1].Caption = typed.toStdString();
            expected[1].Note = "Описание, правка";
        }
        QCOMPARE(PresetFile("DRC.ini"), MainFormHarness::PresetFile(expected, false));
    }

    // A new preset typed on the manual-edit entry: Да at the close creates it.
    void newPresetTypedIsSavedAtTheClose() {
        h_->Prompter.Answers << MessageAnswer::Yes;
        InWindow([&] {
            PickKind(8);
            Type(Caption(), QStringLiteral("Новый"));
            QTest::keyClick(Caption(), Qt::Key_Return);
            QVERIFY(!Form().isVisible());
        });
        QCOMPARE(h_->Prompter.Texts(), (QStringList{"Сохранить изменения пресета?", "Пресет сохранён."}));
        QCOMPARE(ComboItems("CBox_DRC").last(), QStringLiteral("Новый"));
    }

    // The filter lists the presets whose caption or Id holds its text, case
    // aside; the manual-edit entry stays first.
    void filterListsMatchingPresets_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("listed");  // after the manual-edit entry
        QTest::newRow("none") << "" << QStringList{"Первый", "Второй", "Третий", "SysOne (системный)"};
        QTest::newRow("Cyrillic, other case") << "ВТОР" << QStringList{"Второй"};
        QTest::newRow("Latin, other case") << "sYs" << QStringList{"SysOne (системный)"};
        QTest::newRow("in several") << "Й" << QStringList{"Первый", "Второй", "Третий"};
        QTest::newRow("by Id") << "0003" << QStringList{"Третий"};
        QTest::newRow("Id shared by a system preset") << "00000001" << QStringList{"Первый", "SysOne (системный)"};
        QTest::newRow("blanks round it") << "  третий " << QStringList{"Третий"};
        QTest::newRow("nothing") << "нет такого" << QStringList{"Ничего не найдено."};
    }
    void filterListsMatchingPresets() {
        QFETCH(QString, filter);
        QFETCH(QStringList, listed);
        AddSystemDrc("[00000001]\r\nCaption=SysOne\r\n");
        InWindow([&] {
            PickKind(8);
            Type(Filter(), filter);
            QCOMPARE(ListItems(), QStringList{"-= Ручная правка =-"} + listed);
            QCOMPARE(List()->currentRow(), 0);
            if (filter == QStringLiteral("ВТОР")) Shot("presets-filtered.png");
            // The row of each preset listed stands for that preset.
            const int presets = listed.contains(QStringLiteral("Ничего не найдено.")) ? 0 : listed.size();
            for (int row = 1; row <= presets; ++row) {
                List()->setCurrentRow(row);
                QVERIFY(ListItems().at(row).startsWith(Caption()->text()));
            }
        });
    }

    // By keyboard alone: the filter typed, Enter chooses the first preset
    // listed; what the fields hold survives a new filter, and the preset
    // they show stays listed even where the filter would leave it out.
    void filterByKeyboardKeepsWhatIsTyped() {
        h_->Prompter.Answers << MessageAnswer::No;  // the caption not saved, at the close
        InWindow([&] {
            PickKind(8);
            Filter()->setFocus();
            Type(Filter(), QStringLiteral("т"));
            QTest::keyClick(Filter(), Qt::Key_Return);
            QVERIFY(Form().isVisible());
            QVERIFY(List()->hasFocus());
            QCOMPARE(Caption()->text(), QStringLiteral("Второй"));
            QTest::keyClick(List(), Qt::Key_Down);
            QCOMPARE(Caption()->text(), QStringLiteral("Третий"));
            Type(Caption(), QStringLiteral("Третий, правка"));
            Type(Filter(), QStringLiteral("Перв"));
            QCOMPARE(ListItems(), (QStringList{"-= Ручная правка =-", "Первый", "Третий"}));
            QCOMPARE(List()->currentRow(), 2);
            QCOMPARE(Caption()->text(), QStringLiteral("Третий, правка"));
            QVERIFY(h_->Prompter.Messages.isEmpty());
        });
        QCOMPARE(h_->Prompter.Texts(), QStringList{"Сохранить изменения пресета?"});
    }

    // Larger, the window gives the room to the list, the fields and the
    // filter grow wide, the buttons keep to the right and the bottom; it
    // can be maximised. Smaller, it scrolls what it cannot show.
    void windowCanBeResized() {
        QVERIFY(Form().windowFlags() & Qt::WindowMaximizeButtonHint);
        InWindow([&] {
            PickKind(8);
            Shot("presets-default.png");
            const QRect list = List()->geometry();
            const QRect close = Child<QWidget>("BClose")->geometry();
            const QSize extra(300, 200);
            Form().resize(Form().size() + extra);
            QTRY_COMPARE(List()->geometry(), list.adjusted(0, 0, extra.width(), extra.height()));
            QCOMPARE(Child<QWidget>("BClose")->geometry(), close.translated(extra.width(), extra.height()));
            QCOMPARE(Child<QWidget>("EFilter")->width(), List()->width());
            QCOMPARE(Caption()->geometry().right(), List()->geometry().right());
            QVERIFY(Child<QWidget>("LCaption")->y() > List()->geometry().bottom());
            QVERIFY(Child<QWidget>("BDelete")->x() > Child<QWidget>("PPresets")->geometry().right());
            QVERIFY(Child<QWidget>("PPresets")->geometry().bottom() < Form().height());
            List()->setCurrentRow(2);
            Shot("presets-larger.png");
            Form().resize(300, 200);
            QTRY_VERIFY(Form().findChild<QScrollArea*>()->verticalScrollBar()->isVisible());
            QCOMPARE(List()->geometry(), list);
        });
    }
};

TEMBREL_GUI_TEST_MAIN(TestPresetsForm)
#include "test_presets_form.moc"
