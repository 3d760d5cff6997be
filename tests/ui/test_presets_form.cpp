// The presets window: the kind list, showing a preset, creating a preset
// from the open profile, new captions and notes, deleting, the refusals, the
// errors of the preset files, and the main window's selector kept in step.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QWindow>
#include <memory>

#include "support/GuiTestMain.h"
#include "support/MainFormHarness.h"
#include "support/TestFiles.h"

using namespace tembrel;
using namespace tembrel::test;

Q_DECLARE_METATYPE(tembrel::ControlCreation)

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
        for (const QChar c : text) QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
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
        // The labels beside the kind list and the preset list leave them clear.
        for (const auto& [label, control] : {std::pair{"LPresetsType", "CBPresetsType"}, {"LPresets", "LBPresets"}}) {
            QVERIFY2(Child<QLabel>(label)->geometry().right() < Child<QWidget>(control)->x(), label);
            QCOMPARE(Child<QWidget>(control)->geometry().right(), 384);
        }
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
            QCOMPARE(Child<QPushButton>("BDelete")->isEnabled(), !locked);
            if (locked) Form().SetLibraryLoading(false);
            QVERIFY(Child<QPushButton>("BSave")->isEnabled() && Child<QPushButton>("BDelete")->isEnabled());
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
                     QFile::decodeName(h_->Presets.FilePath(BlockKind::AC_TX_8).c_str()));
            QCOMPARE(Form().windowHandle()->transientParent(), h_->Form().windowHandle());  // kept above
            PickKind(8);
            QCOMPARE(ListItems(), (QStringList{"-= Ручная правка =-", "Первый", "Второй", "Третий"}));
            List()->setCurrentRow(2);
            QCOMPARE(Caption()->text(), QStringLiteral("Второй"));
            QCOMPARE(Note()->text(), QStringLiteral("Описание второго."));
            QCOMPARE(Note()->cursorPosition(), 0);  // shown from its beginning
            Type(Caption(), QStringLiteral("Не сохранено"));
            QTest::keyClick(Caption(), Qt::Key_Return);  // Enter closes without saving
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

    // A system preset that shares its Id with one of the user's own, as a
    // library copied from another machine does: saving or deleting it is
    // refused, and the user's preset of that Id stays as it was.
    void systemPresetSharingTheUsersIdIsRefused() {
        QVERIFY(QDir().mkpath(h_->Path("system")));
        WriteWholeFile(h_->Path("system/DRC.ini"), "[00000001]\r\nCaption=SysOne\r\n");
        emit Form().CategoryAboutToChange(BlockKind::DRC);
        h_->Presets = PresetTable(PresetTable::Folder{h_->Presets.FolderPath()},
                                  {QFile::encodeName(h_->Path("system")).toStdString()});
        h_->Presets.LoadAllPresets();
        emit Form().CategoryChanged(BlockKind::DRC);
        const QByteArray user = PresetFile("DRC.ini");
        h_->Prompter.Answers << MessageAnswer::Yes;
        InWindow([&] {
            PickKind(8);
            List()->setCurrentRow(4);  // after the user's three
            QCOMPARE(Caption()->text(), QStringLiteral("SysOne"));
            Type(Caption(), QStringLiteral("Изменён"));
            Click("BSave");
            Click("BDelete");
            QCOMPARE(h_->Prompter.Texts().size(), 3);
            for (int message : {0, 2})
                QVERIFY2(h_->Prompter.Texts().at(message).contains(QStringLiteral("входит в системную библиотеку")),
                         qPrintable(h_->Prompter.Texts().at(message)));
            QCOMPARE(ListItems().at(1), QStringLiteral("Первый"));
        });
        QCOMPARE(PresetFile("DRC.ini"), user);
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

    void deleteSelectsTheNextPreset_data() {
        QTest::addColumn<int>("presets");
        QTest::addColumn<int>("item");
        QTest::addColumn<QStringList>("remaining");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("matching");  // what the main window's selector shows afterwards
        QTest::newRow("middle of three") << 3 << 2 << QStringList{"Первый", "Третий"} << 2 << "Третий" << 2;
        QTest::newRow("last of three") << 3 << 3 << QStringList{"Первый", "Второй"} << 2 << "Второй" << 0;
        QTest::newRow("the only one") << 1 << 1 << QStringList{} << 0 << "" << 0;
    }
    void deleteSelectsTheNextPreset() {
        QFETCH(int, presets);
        QFETCH(int, item);
        QFETCH(QStringList, remaining);
        QFETCH(int, selected);
        QFETCH(QString, caption);
        QFETCH(int, matching);
        std::vector<PresetRecord> file = ThreeDrcPresets();
        file.resize(static_cast<std::size_t>(presets));
        WriteWholeFile(h_->Path("Presets/DRC.ini"), MainFormHarness::PresetFile(file, false));
        ReloadDrc();
        h_->Prompter.Answers << MessageAnswer::Yes;
        InWindow([&] {
            PickKind(8);
            List()->setCurrentRow(item);
            Click("BDelete");
            QCOMPARE(h_->Prompter.Texts(), QStringList{"Уверены, что хотите удалить пресет?"});
            QCOMPARE(h_->Prompter.Messages.first().Caption, QStringLiteral("Вопрос"));
            QVERIFY(h_->Prompter.Messages.first().Buttons == MessageButtons::YesNo);
            QStringList items = QStringList{"-= Ручная правка =-"} + remaining;
            if (remaining.isEmpty()) items << QStringLiteral("Пресетов этой категории нет. Их файл:");
            QCOMPARE(ListItems().mid(0, items.size()), items);
            QCOMPARE(List()->currentRow(), selected);
            QCOMPARE(Caption()->text(), caption);
        });
        file.erase(file.begin() + (item - 1));
        QCOMPARE(PresetFile("DRC.ini"), MainFormHarness::PresetFile(file, false));
        QCOMPARE(ComboItems("CBox_DRC"), QStringList{"-= Ручная правка =-"} + remaining);
        QCOMPARE(ComboIndex("CBox_DRC"), matching);
    }

    void deleteRefusedOrDeclined_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("message");
        QTest::newRow("manual entry") << 0 << "Это текущие настройки, не сохранённые в пресет. Их нельзя удалить.";
        QTest::newRow("answered No") << 1 << "Уверены, что хотите удалить пресет?";
    }
    void deleteRefusedOrDeclined() {
        QFETCH(int, item);
        QFETCH(QString, message);
        h_->Prompter.Answers << MessageAnswer::No;
        InWindow([&] {
            PickKind(8);
            List()->setCurrentRow(item);
            Click("BDelete");
            QCOMPARE(h_->Prompter.Texts(), QStringList{message});
            QCOMPARE(ListItems().size(), 4);
            QCOMPARE(List()->currentRow(), item);
        });
        if (item == 0) QCOMPARE(h_->Prompter.Messages.first().Caption, QStringLiteral("Ошибка"));
        QCOMPARE(PresetFile("DRC.ini"), MainFormHarness::PresetFile(ThreeDrcPresets(), false));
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
        h_->Prompter.Answers << MessageAnswer::Yes;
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
};

TEMBREL_GUI_TEST_MAIN(TestPresetsForm)
#include "test_presets_form.moc"
