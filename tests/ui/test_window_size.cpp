// The size of the main window: it starts at its default size, or less where
// the screen is smaller, always whole on the screen; a smaller window
// scrolls, a larger or maximised one gives the block lists the room; an open
// block list is as wide as its longest caption, up to the screen. Run on the
// default screen and, scaled by 2, on a 1920 x 1080 one.
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <memory>

#include "support/GuiTestMain.h"
#include "support/MainFormHarness.h"
#include "support/TestFiles.h"
#include "ui/main/HintPanel.h"

using namespace tembrel;
using namespace tembrel::test;

namespace {

const QSize DesignedClient(642, 517);

// Captions longer than the block list is wide; the second longer than the screen.
const QString LongCaption = QStringLiteral("Громкая связь в автомобиле с открытыми окнами на скорости выше ста км/ч");
const QString HugeCaption = QStringLiteral("Очень длинное наименование пресета ").repeated(8).trimmed();

std::vector<PresetRecord> Presets(int size, const QString& longest) {
    const std::string data = QByteArray(size, '\x11').toHex().toStdString();
    return {{"00000001", "Тихо", "", data, ""}, {"00000002", longest.toStdString(), "", data, ""}};
}

}  // namespace

class TestWindowSize : public QObject {
    Q_OBJECT

    std::unique_ptr<MainFormHarness> h_;

    TMainForm& Form() { return h_->Form(); }
    QScrollArea* Scroller() { return h_->Find<QScrollArea>(QStringLiteral("ClientScroller")); }
    QRect Available() { return Form().screen()->availableGeometry(); }
    // The run on the 1920 x 1080 screen at scale 2.
    static bool Scaled() { return qEnvironmentVariableIsSet("QT_SCALE_FACTOR"); }
    void Resize(QSize size) {
        Form().resize(size);
        QTRY_COMPARE(Form().size(), size);
    }
    // Where the controls of the data page stand, as far as the room given
    // to the block lists decides.
    void VerifyDataPageWider(int wider) {
        QCOMPARE(h_->Find(QStringLiteral("CBox_AC_TX_8"))->width(), 273 + wider);
        QCOMPARE(h_->Find(QStringLiteral("B_AC_TX_8_Unknown"))->x(), 576 + wider);
        QCOMPARE(h_->Find(QStringLiteral("CBox_DRC"))->width(), 313 + wider);
        QCOMPARE(h_->Find(QStringLiteral("B_DRC_Data"))->x(), 576 + wider);
        QCOMPARE(h_->Find(QStringLiteral("BPresets"))->x(), 544 + wider);
        QCOMPARE(h_->Find(QStringLiteral("GB_DRCAndOthers"))->width(), 617 + wider);
        QCOMPARE(h_->Find(QStringLiteral("L_DRC"))->x(), 4);  // the labels keep their places
    }

private slots:
    void init() {
        h_ = std::make_unique<MainFormHarness>(QMap<QString, QByteArray>{
            {"voice.apf", PatternImage()},
            {"Presets/DRC.ini", MainFormHarness::PresetFile(Presets(48, HugeCaption), false)},
            {"Presets/NoiseReduction.ini", MainFormHarness::PresetFile(Presets(16, LongCaption), false)},
        });
    }
    void cleanup() { h_.reset(); }

    // The whole window, its frame too, is on the screen. Where the screen
    // has the room, the client has its designed size and nothing scrolls;
    // at scale 2 on 1920 x 1080 the height is cut, and only it scrolls.
    void startsWholeOnTheScreen() {
        if (Scaled()) QCOMPARE(Available().size(), QSize(960, 540));
        QTRY_VERIFY2(Available().contains(Form().frameGeometry()),
                     qPrintable(QStringLiteral("%1,%2 %3x%4")
                                    .arg(Form().frameGeometry().x())
                                    .arg(Form().frameGeometry().y())
                                    .arg(Form().frameGeometry().width())
                                    .arg(Form().frameGeometry().height())));
        QCOMPARE(Form().ClientArea()->size(), DesignedClient);
        QCOMPARE(Scroller()->verticalScrollBar()->isVisible(), Scaled());
        QVERIFY(!Scroller()->horizontalScrollBar()->isVisible());
        if (!Scaled()) QCOMPARE(Scroller()->viewport()->size(), DesignedClient);
    }

    // A smaller window scrolls the client, which keeps its designed size,
    // and the control that Tab reaches is scrolled into view.
    void smallerWindowScrolls() {
        h_->OpenProfile(h_->Path(QStringLiteral("voice.apf")));
        Resize(QSize(400, 300));
        QTRY_VERIFY(Scroller()->verticalScrollBar()->isVisible());
        QVERIFY(Scroller()->horizontalScrollBar()->isVisible());
        QCOMPARE(Form().ClientArea()->size(), DesignedClient);
        QCOMPARE(Scroller()->horizontalScrollBar()->maximum(), DesignedClient.width() - Scroller()->viewport()->width());

        QWidget* field = h_->Find(QStringLiteral("HSE_STPGA1"));
        field->setFocus(Qt::TabFocusReason);
        for (int press = 0; press < 3; ++press) {
            QWidget* focused = QApplication::focusWidget();
            QTest::keyClick(focused, Qt::Key_Tab);
            focused = QApplication::focusWidget();
            const QRect shown(focused->mapTo(Scroller()->viewport(), QPoint()), focused->size());
            QTRY_VERIFY2(Scroller()->viewport()->rect().intersects(shown), qPrintable(focused->objectName()));
        }
    }

    // A larger window gives the pages the room, and on the data page the
    // block lists take the extra width, whether the pages were built before
    // the window grew or after; the hint's text takes it too.
    void largerWindowGivesTheListsTheRoom() {
        // Taller than the client with the menu bar, so that nothing scrolls.
        const int height = DesignedClient.height() + 100;
        Resize(QSize(DesignedClient.width() + 300, height));
        h_->OpenProfile(h_->Path(QStringLiteral("voice.apf")));
        h_->Find<QTabWidget>(QStringLiteral("PageControl"))->setCurrentIndex(1);
        QTRY_COMPARE(h_->Find(QStringLiteral("CBox_DRC"))->width(), 313 + 300);
        VerifyDataPageWider(300);
        QTRY_VERIFY(!Scroller()->verticalScrollBar()->isVisible());
        QCOMPARE(h_->Find<THintPanel>(QStringLiteral("NotePanel"))->LHint->width(), 625 + 300);

        Resize(QSize(DesignedClient.width() + 120, height));
        QTRY_COMPARE(h_->Find(QStringLiteral("CBox_DRC"))->width(), 313 + 120);
        VerifyDataPageWider(120);
    }

    void canBeMaximised() {
        QVERIFY(Form().windowFlags() & Qt::WindowMaximizeButtonHint);
        QCOMPARE(Form().maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
        h_->OpenProfile(h_->Path(QStringLiteral("voice.apf")));
        Form().showMaximized();
        QTRY_VERIFY(Form().width() > DesignedClient.width() + 100);
        QTRY_COMPARE(h_->Find(QStringLiteral("CBox_DRC"))->width(), 313 + Form().width() - DesignedClient.width());
    }

    // The open list shows the longest caption whole, and is never wider than
    // the screen; an item's tooltip, and the box's for the preset it shows,
    // is the whole caption.
    void openListShowsWholeCaptions_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("longest");
        QTest::newRow("longer than the box") << "CBox_NoiseReduction" << LongCaption;
        QTest::newRow("longer than the screen") << "CBox_DRC" << HugeCaption;
    }
    void openListShowsWholeCaptions() {
        QFETCH(QString, name);
        QFETCH(QString, longest);
        h_->OpenProfile(h_->Path(QStringLiteral("voice.apf")));
        h_->Find<QTabWidget>(QStringLiteral("PageControl"))->setCurrentIndex(1);
        auto* combo = h_->Find<QComboBox>(name);
        QCOMPARE(combo->itemData(2, Qt::ToolTipRole).toString(), longest);
        QCOMPARE(combo->itemData(0, Qt::ToolTipRole).toString(), QString());
        combo->showPopup();
        QWidget* popup = combo->view()->window();
        QVERIFY(QTest::qWaitForWindowExposed(popup));
        const int needed = combo->view()->fontMetrics().horizontalAdvance(longest);
        QVERIFY(needed > combo->width());
        if (needed < Available().width())
            QVERIFY(combo->view()->viewport()->width() > needed);
        else
            QCOMPARE(popup->width(), Available().width());
        QVERIFY(popup->width() <= Available().width());
        combo->hidePopup();

        h_->PickItem(combo, 2);
        QCOMPARE(combo->currentIndex(), 2);
        QCOMPARE(combo->toolTip(), longest);
    }
};

TEMBREL_GUI_TEST_MAIN(TestWindowSize)
#include "test_window_size.moc"
