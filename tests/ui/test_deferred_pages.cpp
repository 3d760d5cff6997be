// The parameter pages built when a profile is first opened, as the program
// starts (with the dialogs made when first opened and the library read in
// the background): until then the window has none of their controls and needs none;
// once built they are the pages a window built whole has, showing the same
// profile, and every edit on them is a step of the history.
#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QWheelEvent>
#include <memory>

#include "controls/HexSpinEdit.h"
#include "support/GuiTestMain.h"
#include "support/MainFormHarness.h"
#include "support/TestFiles.h"
#include "ui/main/HintPanel.h"

using namespace tembrel;
using namespace tembrel::test;

namespace {

constexpr int DrcOffset = 0x0A31, DrcSize = 48;
const char* const PageNames[] = {"TSBase", "TSData", "TSOthers"};

QMap<QString, QByteArray> Files() {
    const std::string block = PatternImage().mid(DrcOffset, DrcSize).toHex().toUpper().toStdString();
    return {
        {"Presets/DRC.ini",
         MainFormHarness::PresetFile(
             {{"00000001", "Другой", "", std::string(2 * DrcSize, '0'), ""}, {"00000002", "Свой", "", block, ""}},
             false)},
        {"voice.apf", PatternImage()},
    };
}

// What a user can see of a control and what it holds.
QString Describe(QWidget* control, QWidget* page) {
    const QRect g = control->geometry();
    QString text = QStringLiteral("%1 %2 %3,%4 %5x%6 visible %7 enabled %8 focus %9 hint %10")
                       .arg(control->objectName(), QLatin1String(control->metaObject()->className()))
                       .arg(g.x())
                       .arg(g.y())
                       .arg(g.width())
                       .arg(g.height())
                       .arg(control->isVisibleTo(page))
                       .arg(control->isEnabled())
                       .arg(static_cast<int>(control->focusPolicy()))
                       .arg(HintOf(control));
    if (auto* field = qobject_cast<THexSpinEdit*>(control)) text += QStringLiteral(" value ") + field->HexValue();
    if (auto* combo = qobject_cast<QComboBox*>(control))
        text += QStringLiteral(" items %1 current %2").arg(combo->count()).arg(combo->currentText());
    if (auto* slider = qobject_cast<QAbstractSlider*>(control)) text += QStringLiteral(" at %1").arg(slider->value());
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        text += QStringLiteral(" %1 checked %2").arg(button->text()).arg(button->isChecked());
    if (auto* label = qobject_cast<QLabel*>(control)) text += QStringLiteral(" text ") + label->text();
    return text;
}

// Every named control of the three pages, then the order in which Tab
// walks each page.
QStringList Pages(MainFormHarness& h) {
    QStringList lines;
    for (const char* name : PageNames) {
        QWidget* page = h.Find(QLatin1String(name));
        for (QWidget* control : page->findChildren<QWidget*>())
            if (!control->objectName().isEmpty() && !control->objectName().startsWith(QLatin1String("qt_")))
                lines << Describe(control, page);
        QStringList tabOrder;
        for (QWidget* at = page->nextInFocusChain(); at != page; at = at->nextInFocusChain())
            if (page->isAncestorOf(at) && at->focusPolicy() & Qt::TabFocus) tabOrder << at->objectName();
        lines << QLatin1String(name) + QStringLiteral(" tab order: ") + tabOrder.join(QLatin1Char(' '));
    }
    return lines;
}

void Settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

}  // namespace

class TestDeferredPages : public QObject {
    Q_OBJECT

private slots:
    void noPageIsBuiltUntilAProfileIsOpened() {
        MainFormHarness h(Files(), ControlCreation::WhenFirstNeeded);
        h.CreateForm(true, ControlCreation::WhenFirstNeeded);
        QVERIFY(!h.Form().PagesBuilt());
        QVERIFY(!h.Find(QStringLiteral("HSE_RXVOL1")) && !h.Find(QStringLiteral("CBox_DRC")));
        QCOMPARE(h.Find<QTabWidget>(QStringLiteral("PageControl"))->currentWidget()->objectName(),
                 QStringLiteral("TSAbout"));
        // Open given up, the library arriving, the window closed: none of
        // them needs the pages.
        h.Action("NOpenAPF")->trigger();
        QTRY_VERIFY(!h.Form().PresetLibraryLoading());
        QVERIFY(!h.Form().PagesBuilt());
        h.CloseForm();
        QVERIFY(h.Prompter.Messages.isEmpty());
    }

    // Whether the library is still loading when the profile is opened or
    // already in, the pages built then are those of a window built whole.
    void pagesBuiltOnOpeningAreThoseOfAWholeWindow_data() {
        QTest::addColumn<bool>("libraryFirst");
        QTest::newRow("library still loading") << false;
        QTest::newRow("library already in") << true;
    }

    void pagesBuiltOnOpeningAreThoseOfAWholeWindow() {
        QFETCH(bool, libraryFirst);
        MainFormHarness whole(Files());
        whole.OpenProfile(whole.Path("voice.apf"));

        MainFormHarness deferred(Files(), ControlCreation::WhenFirstNeeded);
        deferred.Presets = PresetTable::SameFolders(deferred.Presets);
        deferred.CreateForm(true, ControlCreation::WhenFirstNeeded);
        if (libraryFirst) QTRY_VERIFY(!deferred.Form().PresetLibraryLoading());
        deferred.OpenProfile(deferred.Path("voice.apf"));
        QVERIFY(deferred.Form().PagesBuilt());
        QTRY_VERIFY(!deferred.Form().PresetLibraryLoading());

        QCOMPARE(deferred.Find<QComboBox>(QStringLiteral("CBox_DRC"))->currentText(), QStringLiteral("Свой"));
        QCOMPARE(Pages(deferred), Pages(whole));
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(deferred.Document.ProfileBuffer.data()), 4828),
                 PatternImage());
    }

    // The window made again while a profile is open shows the profile at
    // once, pages built, as an opening does.
    void windowMadeAgainOverAnOpenProfileHasItsPages() {
        MainFormHarness h(Files());
        h.OpenProfile(h.Path("voice.apf"));
        const QStringList shown = Pages(h);
        h.CreateForm(false, ControlCreation::WhenFirstNeeded);
        QVERIFY(h.Form().PagesBuilt());
        QCOMPARE(Pages(h), shown);
        Settle();
        QVERIFY(h.Action("NSaveAPF")->isEnabled());
        QVERIFY(!h.Action("NUndo")->isEnabled());  // showing it is no edit
    }

    void editsOnBuiltPagesAreStepsAndTheWheelNeedsFocus() {
        MainFormHarness h(Files());
        h.CreateForm(false, ControlCreation::WhenFirstNeeded);
        h.OpenProfile(h.Path("voice.apf"));
        auto* slider = h.Find<QAbstractSlider>(QStringLiteral("TB_TXPGA1"));
        const int before = slider->value();
        QWheelEvent wheel(QPointF(5, 5), slider->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(slider, &wheel);
        QCOMPARE(slider->value(), before);

        QAction* undo = h.Action("NUndo");
        QVERIFY(!undo->isEnabled());
        h.Find<THexSpinEdit>(QStringLiteral("HSE_CTM"))->SetValue(0x42);
        Settle();
        QVERIFY(undo->isEnabled());
    }
};

TEMBREL_GUI_TEST_MAIN(TestDeferredPages)
#include "test_deferred_pages.moc"
