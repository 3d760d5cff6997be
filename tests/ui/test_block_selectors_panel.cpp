// The block selectors panel on its own: two group boxes on a page, a session
// over an open profile, a preset table over a temporary folder, a scripted
// prompter and the two dialogs. The combo boxes follow the image and the
// preset table; a pick writes the block; a hex edit goes to the image and
// matches again.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QUndoStack>
#include <memory>

#include "controls/HexGridEditor.h"
#include "core/profile/ProfileDocument.h"
#include "support/GuiTestMain.h"
#include "support/MainFormHarness.h"
#include "support/PresetFixtures.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFiles.h"
#include "ui/hexedit/THexEditForm.h"
#include "ui/main/BlockSelectorsPanel.h"
#include "ui/main/HintPanel.h"
#include "ui/presets/TPresetsForm.h"
#include "ui/session/EditorSession.h"

using namespace tembrel;
using namespace tembrel::test;

namespace {

// The 48 bytes of the DRC block from 0x0A31 to 0x0A60, the same range as DrcMain in the tests of
// the whole form.
constexpr std::size_t DrcOffset = 0x0A31;
constexpr int DrcSize = 48;

// Copies the bytes out, so the result does not follow later changes of the image. The caller keeps
// offset + size within the image.
QByteArray Bytes(const ProfileImage& image, std::size_t offset, int size) {
    return QByteArray(reinterpret_cast<const char*>(image.data()) + offset, size);
}
std::string Hex(const QByteArray& bytes) { return bytes.toHex().toUpper().toStdString(); }

}  // namespace

class TestBlockSelectorsPanel : public QObject {
    Q_OBJECT

    AppFolder folder_;
    // The unchanged pattern image. Tests copy it and alter the copy to get the expected result, so
    // it must not be modified itself.
    ProfileImage image_{};
    ScriptedPrompter prompter_;
    ProfileDocument document_;
    std::unique_ptr<EditorSession> session_;
    std::unique_ptr<PresetTable> presets_;
    std::unique_ptr<THexEditForm> hexEdit_;
    std::unique_ptr<TPresetsForm> presetsForm_;
    std::unique_ptr<QWidget> page_;
    // A plain pointer that init() sets anew for each test. It is used while page_ exists and is
    // not deleted here.
    TBlockSelectorsPanel* panel_ = nullptr;
    // Collects the controls that the panel passes to its hint callback, in the order of the calls,
    // so a test can check both which control was passed and how often.
    QList<QWidget*> hinted_;
    std::map<BlockKind, QWidget*> switches_;  // each row's switch: a check box before its selector

    QComboBox* Drc() const { return panel_->BlockCombo(BlockKind::DRC); }
    const ProfileImage& Image() const { return session_->Image(); }

private slots:
    void init() {
        // Fills image_ first, because the second DRC preset below is made from its bytes. The
        // preset files in turn must be written before LoadAllPresets reads them.
        std::copy_n(PatternImage().constData(), image_.size(), image_.begin());
        folder_.Write(QStringLiteral("Presets/DRC.ini"),
                      MainFormHarness::PresetFile({
                          {"00000001", "Мягкий", "Сжатие без искажений.", Hex(QByteArray(DrcSize, '\x11')), ""},
                          {"00000002", "Как в профиле", "", Hex(Bytes(image_, DrcOffset, DrcSize)), ""},
                      }));
        presets_ = std::make_unique<PresetTable>(folder_.AppDir());
        presets_->LoadAllPresets();
        folder_.Write(QStringLiteral("voice.apf"), PatternImage());
        session_ = std::make_unique<EditorSession>(document_, prompter_);
        session_->OpenAt(folder_.NativePath(QStringLiteral("voice.apf")));
        QVERIFY(session_->IsOpen());
        hexEdit_ = std::make_unique<THexEditForm>(prompter_);
        presetsForm_ = std::make_unique<TPresetsForm>(*presets_, *session_, prompter_);

        page_ = std::make_unique<QWidget>();
        page_->resize(633, 400);
        auto* acBox = new QGroupBox(page_.get());
        acBox->setGeometry(8, 8, 617, 209);
        auto* drcBox = new QGroupBox(page_.get());
        drcBox->setGeometry(8, 224, 617, 169);
        // Kinds with an additional part go into the first box, the others into the second. The
        // switches must exist before the panel is constructed, because it asks for them through
        // the context's callback, and its tab order starts from them.
        for (BlockKind kind : AllBlockKinds) switches_[kind] = new QCheckBox(HasAdditionalPart(kind) ? acBox : drcBox);
        // The context carries references and callbacks that capture this fixture, so the session,
        // the presets, the prompter, both dialogs and switches_ have to outlive the panel.
        BlockSelectorsContext context{*session_,
                                      *presets_,
                                      prompter_,
                                      *hexEdit_,
                                      *presetsForm_,
                                      [this](BlockKind kind) { return switches_.at(kind); },
                                      [this](QWidget* control) { hinted_ << control; }};
        panel_ = new TBlockSelectorsPanel(acBox, drcBox, page_.get(), context, page_.get());
        page_->show();
        QVERIFY(QTest::qWaitForWindowActive(page_.get()));
    }
    // The order follows the references: the page goes first, then the dialogs, then the preset
    // table and the session they were given. document_ and prompter_ are plain members that live
    // through all the tests, so they are closed and cleared by hand instead of being rebuilt.
    void cleanup() {
        page_.reset();
        presetsForm_.reset();
        hexEdit_.reset();
        presets_.reset();
        document_.CloseProfileFile();
        session_.reset();
        prompter_.Clear();
        hinted_.clear();
        switches_.clear();
    }

    void listsAndMatchesThePresets() {
        QCOMPARE(Drc()->count(), 3);
        // Filling the list selects nothing. The match appears once SelectMatchingPresets is
        // called, which the other tests therefore do first when they need a selection.
        QCOMPARE(Drc()->currentIndex(), -1);
        panel_->SelectMatchingPresets();
        QCOMPARE(Drc()->currentIndex(), 2);
        QCOMPARE(panel_->BlockCombo(BlockKind::NoiseReduction)->currentIndex(), 0);
        QVERIFY(prompter_.Messages.isEmpty());
    }

    void pickingAPresetWritesItsBlockOnly() {
        panel_->SelectMatchingPresets();
        // Builds the whole expected image, so the comparison also fails if the pick touches a byte
        // outside the 48 of the block.
        ProfileImage expected = image_;
        std::fill_n(expected.begin() + DrcOffset, DrcSize, std::uint8_t(0x11));
        MainFormHarness::PickItem(Drc(), 1);
        QCOMPARE(Drc()->currentIndex(), 1);
        QVERIFY(Image() == expected);
        QVERIFY(session_->History()->canUndo());

        // The image keeps the bytes of preset 1, and the one message belongs to the page that was
        // passed to the panel as its window.
        MainFormHarness::PickItem(Drc(), 0);  // the manual entry only explains
        QVERIFY(Image() == expected);
        QCOMPARE(prompter_.Messages.size(), 1);
        QCOMPARE(prompter_.Messages.first().Owner.data(), page_.get());
    }

    void reloadedCategoryIsListedAndMatchedAgain() {
        panel_->SelectMatchingPresets();
        // The test plays the part of the presets dialog: one signal before the table changes, one
        // after. The removed preset was the matching one, so the list shrinks from 3 to 2 items
        // and the selection falls from 2 to 0.
        emit presetsForm_->CategoryAboutToChange(BlockKind::DRC);
        presets_->DeletePreset(BlockKind::DRC, PresetAt(*presets_, BlockKind::DRC, "00000002"));
        emit presetsForm_->CategoryChanged(BlockKind::DRC);
        QCOMPARE(Drc()->count(), 2);
        QCOMPARE(Drc()->currentIndex(), 0);
    }

    void hexEditGoesToTheImageAndMatchesAgain() {
        panel_->SelectMatchingPresets();
        // The click leads into a modal dialog, so the edit is passed as a callback. `ran` is
        // checked afterwards, as the comparisons inside would otherwise be missed silently if the
        // dialog had never opened.
        bool ran = MainFormHarness::WhileModal(
            *hexEdit_, [this] { QTest::mouseClick(page_->findChild<QPushButton*>("B_DRC_Data"), Qt::LeftButton); },
            [this] {
                QCOMPARE(hexEdit_->HexGrid->Data(), Bytes(Image(), DrcOffset, DrcSize));
                hexEdit_->HexGrid->OverwriteData(0, QByteArray(DrcSize, '\x11'));
                hexEdit_->close();
            });
        QVERIFY(ran);
        QCOMPARE(Bytes(Image(), DrcOffset, DrcSize), QByteArray(DrcSize, '\x11'));
        QCOMPARE(Drc()->currentIndex(), 1);
    }

    void highlightedItemIsDescribedOnTheHint() {
        // Calls the drawing handler directly, without opening the list. Item 1 is the first
        // preset, as item 0 is the manual entry. HintOf gives title and text joined by "|".
        panel_->CBoxDrawItem(BlockKind::DRC, 1);
        QCOMPARE(HintOf(Drc()), QStringLiteral("Описание пресета:|Сжатие без искажений."));
        QCOMPARE(hinted_, QList<QWidget*>{Drc()});
    }

    // Item 0 of an empty category says where its presets would be; while
    // the library loads, it says that no match can be known yet.
    void manualEntryTellsWhyNothingMatches() {
        QComboBox* noise = panel_->BlockCombo(BlockKind::NoiseReduction);
        panel_->CBoxDrawItem(BlockKind::NoiseReduction, 0);
        QCOMPARE(HintOf(noise), "Описание пресета:|Пресетов этой категории нет. Их файл: " +
                                    QString::fromStdString(presets_->FilePath(BlockKind::NoiseReduction)));
        // From here on the same item 0 has another explanation. A matching in this state selects
        // nothing (-1) instead of the manual entry, since "no match" would be a false statement;
        // with no current item the combo box shows its placeholder text.
        presetsForm_->SetLibraryLoading(true);
        panel_->CBoxDrawItem(BlockKind::DRC, 0);
        QCOMPARE(HintOf(Drc()), QStringLiteral("Описание пресета:|Библиотека пресетов ещё загружается: совпадение с "
                                               "пресетом будет видно после."));
        panel_->SelectMatchingPresets();
        QCOMPARE(Drc()->currentIndex(), -1);
        QCOMPARE(Drc()->placeholderText(), QStringLiteral("Загрузка пресетов..."));
    }

    // A hostile file's note of 10 MB: the hint shows its first part and
    // "...", so that the panel lays out a few lines, not the whole note.
    void hugeNoteIsShownInPart() {
        const std::string note = "Начало. " + std::string(10'000'000, 'x');
        emit presetsForm_->CategoryAboutToChange(BlockKind::DRC);
        // Index 0 of the table is item 1 of the combo box, because the list begins with the manual
        // entry.
        presets_->SetPresetText(BlockKind::DRC, 0, "Мягкий", note);
        emit presetsForm_->CategoryChanged(BlockKind::DRC);
        panel_->CBoxDrawItem(BlockKind::DRC, 1);
        const QString hint = HintOf(Drc());
        QVERIFY(hint.startsWith(QStringLiteral("Описание пресета:|Начало. xxx")));
        QVERIFY(hint.endsWith(QStringLiteral("x...")));
        // The limit covers the title, the kept start of the note and the three dots; the note
        // itself has over ten million characters.
        QVERIFY2(hint.size() < 1100, qPrintable(QString::number(hint.size())));
    }

    // Tab goes from a row's switch along its selector and buttons.
    void tabFollowsEachRowFromItsSwitch() {
        QWidget* control = switches_.at(BlockKind::AC_TX_8);
        QStringList names;
        // Steps through the focus chain without key presses, so it needs no focused widget. The
        // assignment inside the expression moves `control` on before its name is read.
        for (int i = 0; i < 3; ++i) names << (control = control->nextInFocusChain())->objectName();
        QCOMPARE(names, (QStringList{"CBox_AC_TX_8", "B_AC_TX_8_Data", "B_AC_TX_8_Unknown"}));
    }
};

TEMBREL_GUI_TEST_MAIN(TestBlockSelectorsPanel)
#include "test_block_selectors_panel.moc"
