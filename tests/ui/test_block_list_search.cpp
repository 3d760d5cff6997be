// Finding a preset in a data block's list by typing, with the keyboard
// alone: the open list narrows to the presets whose caption or Id holds the
// typed text, case aside, the manual-edit entry first; the box shows what was
// typed; Backspace and Escape take it back; Enter applies the preset
// highlighted, and the list is whole again.
#include <QAbstractItemView>
#include <QComboBox>
#include <QTabWidget>
#include <memory>

#include "support/GuiTestMain.h"
#include "support/MainFormHarness.h"
#include "support/TestFiles.h"
#include "ui/main/PresetComboBox.h"

using namespace tembrel;
using namespace tembrel::test;

namespace {

constexpr int DrcOffset = 0x0A31;

std::string Block(char byte) { return QByteArray(48, byte).toHex().toUpper().toStdString(); }

std::vector<PresetRecord> DrcPresets() {
    return {{"00000001", "Тихо", "", Block('\x01'), ""},
            {"00000002", "Громко", "", Block('\x02'), ""},
            {"0000000A", "Громкая связь", "", Block('\x03'), ""},
            {"000000B1", "Улица", "", Block('\x04'), ""}};
}

const QString Manual = QStringLiteral("-= Ручная правка =-");

}  // namespace

class TestBlockListSearch : public QObject {
    Q_OBJECT

    std::unique_ptr<MainFormHarness> h_;
    TPresetComboBox* combo_ = nullptr;

    QAbstractItemView* List() const { return combo_->view(); }
    // The items the open list shows, top to bottom: those with a place in it.
    QStringList Shown() const {
        QStringList shown;
        for (int item = 0; item < combo_->count(); ++item)
            if (!List()->visualRect(combo_->model()->index(item, 0)).isEmpty()) shown << combo_->itemText(item);
        return shown;
    }
    QString Highlighted() const { return List()->currentIndex().data().toString(); }
    // Opens the list from the keyboard, as F4 does.
    void OpenList() {
        combo_->setFocus(Qt::TabFocusReason);
        QTest::keyClick(combo_, Qt::Key_F4);
        QVERIFY(QTest::qWaitForWindowExposed(List()->window()));
        QVERIFY(List()->hasFocus());
    }

private slots:
    void init() {
        h_ = std::make_unique<MainFormHarness>(QMap<QString, QByteArray>{
            {"Presets/DRC.ini", MainFormHarness::PresetFile(DrcPresets(), false)},
            {"voice.apf", PatternImage()},
        });
        h_->OpenProfile(h_->Path(QStringLiteral("voice.apf")));
        h_->Find<QTabWidget>(QStringLiteral("PageControl"))->setCurrentWidget(h_->Find(QStringLiteral("TSData")));
        combo_ = h_->Find<TPresetComboBox>(QStringLiteral("CBox_DRC"));
        QVERIFY(combo_);
        h_->Prompter.Clear();
    }
    void cleanup() { h_.reset(); }

    void typingNarrowsTheList_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("caption, lower case") << "гром" << QStringList{Manual, "Громко", "Громкая связь"};
        QTest::newRow("caption, upper case") << "ГРОМКАЯ" << QStringList{Manual, "Громкая связь"};
        QTest::newRow("in the middle") << "иц" << QStringList{Manual, "Улица"};
        QTest::newRow("Id") << "0a" << QStringList{Manual, "Громкая связь"};
        QTest::newRow("Id, part") << "B1" << QStringList{Manual, "Улица"};
        QTest::newRow("nothing matches") << "ветер" << QStringList{Manual};
    }
    void typingNarrowsTheList() {
        QFETCH(QString, typed);
        QFETCH(QStringList, shown);
        OpenList();
        MainFormHarness::TypeText(List(), typed);
        QCOMPARE(combo_->Filter(), typed);
        QCOMPARE(Shown(), shown);
        // Enter would take the first preset listed, or the manual-edit entry.
        QCOMPARE(Highlighted(), shown.value(1, Manual));
    }

    // Down and Enter choose among what is listed, and the preset is applied;
    // the list is whole again once it closes.
    void chosenByKeyboardAlone() {
        OpenList();
        MainFormHarness::TypeText(List(), QStringLiteral("гром"));
        QTest::keyClick(List(), Qt::Key_Down);
        QCOMPARE(Highlighted(), QStringLiteral("Громкая связь"));
        QTest::keyClick(List(), Qt::Key_Return);
        QTRY_VERIFY(!List()->isVisible());
        QCOMPARE(combo_->currentText(), QStringLiteral("Громкая связь"));
        QCOMPARE(h_->Session.Image()[DrcOffset], std::uint8_t(0x03));
        QCOMPARE(combo_->Filter(), QString());
        QCOMPARE(Shown().size(), 5);

        // Open again: everything listed, the chosen preset highlighted.
        OpenList();
        QCOMPARE(Shown().size(), 5);
        QCOMPARE(Highlighted(), QStringLiteral("Громкая связь"));
    }

    // Backspace widens the list again; Escape takes back what was typed, and
    // the next Escape closes the list with nothing applied.
    void backspaceAndEscapeTakeTheTextBack() {
        const std::uint8_t before = h_->Session.Image()[DrcOffset];
        OpenList();
        MainFormHarness::TypeText(List(), QStringLiteral("громка"));
        QCOMPARE(Shown(), (QStringList{Manual, "Громкая связь"}));
        QTest::keyClick(List(), Qt::Key_Backspace);
        QCOMPARE(combo_->Filter(), QStringLiteral("громк"));
        QCOMPARE(Shown(), (QStringList{Manual, "Громко", "Громкая связь"}));
        QTest::keyClick(List(), Qt::Key_Escape);
        QCOMPARE(combo_->Filter(), QString());
        QCOMPARE(Shown().size(), 5);
        QVERIFY(List()->isVisible());
        QTest::keyClick(List(), Qt::Key_Escape);
        QTRY_VERIFY(!List()->isVisible());
        QCOMPARE(h_->Session.Image()[DrcOffset], before);
        QVERIFY(h_->Prompter.Messages.isEmpty());
    }
};

TEMBREL_GUI_TEST_MAIN(TestBlockListSearch)
#include "test_block_list_search.moc"
