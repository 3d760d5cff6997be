// The preset library read on a thread while the window comes up: a profile
// opened before it is in is matched when it arrives, the presets window
// opened then fills and unlocks, and a category that cannot be read is
// reported. Another editor's write lock on the folder holds the reading
// back, so that "before it is in" is certain.
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <memory>
#include <optional>

#include "core/files/FolderWriteLock.h"
#include "support/GuiTestMain.h"
#include "support/MainFormHarness.h"
#include "support/TestFiles.h"

using namespace tembrel;
using namespace tembrel::test;

namespace {

constexpr int DrcOffset = 0x0A31, DrcSize = 48;

// Two DRC presets; the second holds the test profile's block.
QByteArray DrcFile() {
    const std::string block = PatternImage().mid(DrcOffset, DrcSize).toHex().toUpper().toStdString();
    return MainFormHarness::PresetFile(
        {{"00000001", "Другой", "", std::string(2 * DrcSize, '0'), ""}, {"00000002", "Свой", "", block, ""}}, false);
}

}  // namespace

class TestPresetLibraryLoading : public QObject {
    Q_OBJECT

private slots:
    void init() {
        h_ = std::make_unique<MainFormHarness>(QMap<QString, QByteArray>{
            {"Presets/DRC.ini", DrcFile()},
            {"voice.apf", PatternImage()},
        });
        StartAgainInBackground();
    }
    void cleanup() {
        held_.reset();
        h_.reset();
    }

    void profileOpenedWhileLoadingIsMatchedWhenTheLibraryArrives() {
        QVERIFY(h_->Form().PresetLibraryLoading());
        h_->Form().Session().OpenNamed(h_->Path("voice.apf"));
        QComboBox* drc = h_->Find<QComboBox>(QStringLiteral("CBox_DRC"));
        QCOMPARE(drc->count(), 1);  // the manual-edit entry alone
        // Nothing is matched yet, and the list says why.
        QCOMPARE(drc->currentIndex(), -1);
        QCOMPARE(drc->placeholderText(), QStringLiteral("Загрузка пресетов..."));

        held_.reset();
        QTRY_VERIFY(!h_->Form().PresetLibraryLoading());
        QCOMPARE(drc->count(), 3);
        QCOMPARE(drc->currentText(), QStringLiteral("Свой"));
        QVERIFY(h_->Prompter.Messages.isEmpty());
    }

    // A block list opened while the library loads shows the manual entry
    // alone; when the library arrives, the open list grows to show it.
    void openListGrowsWhenTheLibraryArrives() {
        h_->Form().Session().OpenNamed(h_->Path("voice.apf"));
        QComboBox* drc = h_->Find<QComboBox>(QStringLiteral("CBox_DRC"));
        drc->showPopup();
        QTRY_VERIFY(drc->view()->isVisible());
        const int rowsShown = drc->view()->height() / drc->view()->sizeHintForRow(0);
        held_.reset();
        QTRY_VERIFY(!h_->Form().PresetLibraryLoading());
        QVERIFY(drc->view()->isVisible());
        QVERIFY2(drc->view()->height() / drc->view()->sizeHintForRow(0) >= 3,
                 qPrintable(QStringLiteral("%1 rows before, height %2").arg(rowsShown).arg(drc->view()->height())));
        drc->hidePopup();
    }

    void presetsWindowOpenedWhileLoadingFillsWhenTheLibraryArrives() {
        h_->Form().Session().OpenNamed(h_->Path("voice.apf"));
        const bool ran = MainFormHarness::WhileModal(
            h_->PresetsForm, [&] { h_->Find<QPushButton>(QStringLiteral("BPresets"))->click(); },
            [&] {
                auto* list = h_->PresetsForm.findChild<QListWidget*>(QStringLiteral("LBPresets"));
                auto* save = h_->PresetsForm.findChild<QPushButton*>(QStringLiteral("BSave"));
                auto* remove = h_->PresetsForm.findChild<QPushButton*>(QStringLiteral("BDelete"));
                auto* kinds = h_->PresetsForm.findChild<QComboBox*>(QStringLiteral("CBPresetsType"));
                kinds->setCurrentIndex(static_cast<int>(KindIndex(BlockKind::DRC)));
                QCOMPARE(list->count(), 2);
                QCOMPARE(list->item(1)->text(), QStringLiteral("Библиотека пресетов загружается..."));
                QVERIFY(!save->isEnabled() && !remove->isEnabled());

                held_.reset();
                QTRY_VERIFY(!h_->Form().PresetLibraryLoading());
                QCOMPARE(list->count(), 3);
                QCOMPARE(list->item(2)->text(), QStringLiteral("Свой"));
                QVERIFY(save->isEnabled() && !remove->isEnabled());  // Удалить is off on the manual-edit entry
            });
        QVERIFY(ran);
    }

    void categoryThatCannotBeReadIsReportedWhenTheLibraryArrives() {
        held_.reset();
        h_.reset();
        h_ = std::make_unique<MainFormHarness>(QMap<QString, QByteArray>{
            {"Presets/DRC.ini", DrcFile()},
            {"Presets/NoiseReduction.ini/stands-in-the-way", QByteArray()},
            {"voice.apf", PatternImage()},
        });
        h_->Prompter.Messages.clear();
        h_->Presets = PresetTable::SameFolders(h_->Presets);
        h_->CreateForm(true);
        QTRY_VERIFY(!h_->Form().PresetLibraryLoading());
        QCOMPARE(h_->Prompter.Messages.size(), 1);
        QVERIFY2(h_->Prompter.Messages[0].Text.contains(QStringLiteral("NoiseReduction.ini")),
                 qPrintable(h_->Prompter.Messages[0].Text));
        h_->OpenProfile(h_->Path("voice.apf"));
        QCOMPARE(h_->Find<QComboBox>(QStringLiteral("CBox_DRC"))->count(), 3);  // the others are in
    }

private:
    // The window made anew as at the program's start: no presets in memory,
    // the library read while the window comes up.
    void StartAgainInBackground() {
        h_->Presets = PresetTable::SameFolders(h_->Presets);
        // As another editor writing the library while this one starts.
        held_.emplace(h_->Path("Presets/DRC.ini").toStdString());
        h_->CreateForm(true);
    }

    std::unique_ptr<MainFormHarness> h_;
    std::optional<FolderWriteLock> held_;
};

TEMBREL_GUI_TEST_MAIN(TestPresetLibraryLoading)
#include "test_preset_library_loading.moc"
