// The hint panel, the remembered panel state and the About page.
#include <unistd.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QTextBlock>
#include <QTextEdit>
#include <memory>

#include "support/GuiTestMain.h"
#include "support/MainFormHarness.h"
#include "support/TestFiles.h"
#include "ui/main/MainFormHints.h"
#include "ui/main/HintPanel.h"

using namespace tembrel;
using namespace tembrel::test;

// Runs the main window inside a harness, moves the mouse or triggers actions, and compares what
// the panel, the settings file and the About text then hold. Qt Test calls init before and cleanup
// after each test function and each data row, so the harness in h_ starts fresh. The small helpers
// look widgets up in h_ by object name and need a form that exists. Hint tests go through the
// mouse or hand a hint straight to the panel; tests of the stored state create the form again in
// the same harness after resetting its settings.
class TestHintPanel : public QObject {
    Q_OBJECT
    std::unique_ptr<MainFormHarness> h_;

    // Looked up again on each call instead of being cached, because some tests create the form
    // anew and an old pointer would belong to the earlier window.
    THintPanel* Panel() const { return h_->Find<THintPanel>(QStringLiteral("NotePanel")); }
    QString Caption() const { return Panel()->LabelHint->text(); }
    QString Text() const { return Panel()->LHint->text(); }
    // The point is in the control's own coordinates. A failed check returns from this helper only,
    // so the calling test still runs on to its next comparison.
    void MoveOver(const char* name, QPoint at = QPoint(3, 3)) {
        QWidget* control = h_->Find(QLatin1String(name));
        QVERIFY2(control, name);
        QTest::mouseMove(control, at);
    }
    // The tab is made visible before it is selected, so a page whose tab is hidden can be shown
    // too.
    void ShowPage(const char* name) {
        auto* pages = h_->Find<QTabWidget>(QStringLiteral("PageControl"));
        QWidget* page = h_->Find(QLatin1String(name));
        pages->setTabVisible(pages->indexOf(page), true);
        pages->setCurrentWidget(page);
    }
    QString SettingsFile() const { return h_->Path(QStringLiteral("Tembrel.ini")); }

private slots:
    void init() {
        h_ = std::make_unique<MainFormHarness>(QMap<QString, QByteArray>{{"voice.apf", PatternImage()}});
        h_->OpenProfile(h_->Path("voice.apf"));
    }
    // Without this the assignment in init would build the next harness while the previous one
    // still existed, since make_unique runs before the old pointer is released.
    void cleanup() { h_.reset(); }

    // Only the first bar separates: "А|Б|В" gives the caption "А" and the text "Б|В". A hint
    // without a bar gets the standard caption "Подсказка:".
    void splitsAtTheFirstBar_data() {
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << "Текст."
                               << "Подсказка:"
                               << "Текст.";
        QTest::newRow("caption and text") << "Описание пресета:|Шумы."
                                          << "Описание пресета:"
                                          << "Шумы.";
        QTest::newRow("two bars") << "А|Б|В"
                                  << "А"
                                  << "Б|В";
        // A bar at the very start means an empty caption, which is not the same as no bar: the
        // standard caption must not be filled in here.
        QTest::newRow("leading bar") << "|Текст"
                                     << ""
                                     << "Текст";
        QTest::newRow("empty text") << "Описание пресета:|"
                                    << "Описание пресета:"
                                    << "";
    }
    void splitsAtTheFirstBar() {
        QFETCH(QString, hint);
        QFETCH(QString, caption);
        QFETCH(QString, text);
        const HintParts parts = SplitHint(hint);
        QCOMPARE(parts.Caption, caption);
        QCOMPARE(parts.Text, text);
    }

    // Own hint, a copied hint, the group's hint, the page control's hint
    // through a page and a group without hints, and controls that do not
    // take part.
    void mouseMovesShowTheNearestHint() {
        ShowPage("TSBase");
        MoveOver("HSE_TXPGA2");
        QCOMPARE(Caption(), QStringLiteral("Подсказка:"));
        QCOMPARE(Text(), QStringLiteral("Возможные рабочие значения: 00 - 07."));
        // Comparing the text alone could not tell a skipped update from a rewrite with the same
        // words, so the panel's counter is compared. Neither the neighbour with the same hint nor
        // a second move inside it may raise it.
        const int rewrites = Panel()->Rewrites();
        MoveOver("HSE_TXPGA1");
        MoveOver("HSE_TXPGA1", QPoint(10, 8));
        QCOMPARE(Panel()->Rewrites(), rewrites);

        MoveOver("GB_RX", QPoint(150, 8));
        QCOMPARE(Text(), QStringLiteral("Параметры RXPGA2 (левый канал) и RXPGA1 (правый канал) влияют на громкость "
                                        "звука."));
        // Expected twice below: over a group without a hint, and over the bare page. In both cases
        // the search has to climb to the page control.
        const QString pageControlHint = QStringLiteral(
            "Используя ползунок можно установить параметр только в некотором отведённом диапазоне, который считается "
            "точно рабочим. Используя чекбокс можно задать параметр только одним из 2-ух значений: 00 (выкл) и 01 "
            "(вкл). Задавая параметр вручную можно установить любое значение от 00 до FF.");
        MoveOver("GB_TX", QPoint(300, 8));
        QCOMPARE(Text(), pageControlHint);

        // Puts a text in the panel that differs from the page control's hint, so the next two
        // moves can prove that they leave it alone.
        MoveOver("HSE_RXVOL2");
        QCOMPARE(Text(), QStringLiteral("Возможные рабочие значения: 00 - 07, 0F, FF."));
        // These two controls take no part: the panel keeps the last hint, and neither clears it
        // nor climbs to a parent's hint.
        MoveOver("CB_ST_ON");
        MoveOver("TB_TXGC");
        QCOMPARE(Text(), QStringLiteral("Возможные рабочие значения: 00 - 07, 0F, FF."));

        // Also shows that the panel follows the mouse again after the controls it ignored.
        MoveOver("TSBase", QPoint(630, 390));
        QCOMPARE(Text(), pageControlHint);
    }

    // Each row pairs a control with the one whose hint it must share. The hints are read from the
    // window, so rewording a source needs no change here.
    void copiedHintsFollowTheirSources_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("source");
        QTest::newRow("RXPGA") << "HSE_RXPGA2"
                               << "HSE_RXPGA1";
        QTest::newRow("AUXI") << "HSE_AUXI2_TXGAIN"
                              << "HSE_AUXI1_TXGAIN";
        QTest::newRow("STPGA") << "HSE_STPGA2"
                               << "HSE_STPGA1";
        QTest::newRow("Version") << "HSE_Version2"
                                 << "HSE_Version1";
        QTest::newRow("ProfileSize") << "HSE_ProfileSize2"
                                     << "HSE_ProfileSize1";
    }
    // Every name in the hint table is a control of the window: a name spelt
    // wrong would leave its control without a hint and no one would notice.
    void everyControlOfTheHintTableExists() { QCOMPARE(MissingHintControls(&h_->Form()), QStringList()); }

    void copiedHintsFollowTheirSources() {
        QFETCH(QString, target);
        QFETCH(QString, source);
        const QString hint = HintOf(h_->Find(source));
        // Two controls without hints would compare equal, so the source must be shown to have one
        // first.
        QVERIFY(!hint.isEmpty());
        QCOMPARE(HintOf(h_->Find(target)), hint);
    }

    void theLineUnderTheCaptionIsAsWideAsTheCaption() {
        QWidget* control = h_->Find(QStringLiteral("GB_SWAP"));
        for (const QString& hint : {QStringLiteral("Описание пресета:|Текст"), QStringLiteral("|Текст")}) {
            SetHint(control, hint);
            Panel()->ShowHintFor(control);
            // With "|Текст" the caption is empty and the line must shrink to 0, whatever width the
            // label itself has.
            QCOMPARE(Panel()->Bevel2->width(), Caption().isEmpty() ? 0 : Panel()->LabelHint->width());
            // Guards the comparison above: line and label could agree and still both be too narrow
            // for the caption.
            QVERIFY(Panel()->LabelHint->width() >= Panel()->LabelHint->fontMetrics().horizontalAdvance(Caption()));
        }
    }

    void noToolTipsAnywhere() {
        // The search covers the whole tree below the form, so controls nested in pages and groups
        // are checked too.
        for (QWidget* widget : h_->Form().findChildren<QWidget*>())
            QVERIFY2(widget->toolTip().isEmpty(), qPrintable(widget->objectName()));
    }

    // Hidden in one run, hidden at the start of the next; the file is
    // written only when the state changed.
    void panelStateIsRememberedBetweenRuns() {
        h_ = std::make_unique<MainFormHarness>();  // no profile opened: no recent file to store
        QVERIFY(!QFile::exists(SettingsFile()));
        // Two triggers bring the panel back to its starting state, so closing must count this as
        // unchanged and write no file.
        h_->Action("NNoteWindow")->trigger();
        h_->Action("NNoteWindow")->trigger();
        h_->CloseForm();
        QVERIFY(!QFile::exists(SettingsFile()));

        h_->CreateForm();
        h_->Action("NNoteWindow")->trigger();
        // The client area is 434 high without the panel and 517 with it, so hiding the panel takes
        // 83 pixels off the window instead of leaving a gap.
        QCOMPARE(h_->Form().ClientArea()->height(), 434);
        QVERIFY(!Panel()->isVisible());
        h_->CloseForm();
        QVERIFY(ReadWholeFile(SettingsFile()).contains("[Common]\r\nShowHintWindow=0\r\n"));

        // Resets the settings held in memory, so the hidden state of the next form can come only
        // from the file.
        h_->Settings = AppSettings{};
        h_->CreateForm();
        QVERIFY(!h_->Action("NNoteWindow")->isChecked());
        QVERIFY(!Panel()->isVisible());
        QCOMPARE(h_->Form().ClientArea()->height(), 434);
        h_->Action("NNoteWindow")->trigger();
        QCOMPARE(h_->Form().ClientArea()->height(), 517);
        QVERIFY(Panel()->isVisible());
        h_->CloseForm();
        QVERIFY(ReadWholeFile(SettingsFile()).contains("ShowHintWindow=1"));
        // Successful writes must stay silent; a message is expected only when saving fails.
        QVERIFY(h_->Prompter.Messages.isEmpty());
    }

    // Zero hides the panel and another number shows it. A value that is no number, such as "abc",
    // must leave it shown and not be taken for 0.
    void storedValuesAreReadAsNumbers_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("shown");
        QTest::newRow("0") << QByteArray("ShowHintWindow=0") << false;
        QTest::newRow("2") << QByteArray("ShowHintWindow=2") << true;
        QTest::newRow("abc") << QByteArray("ShowHintWindow=abc") << true;
    }
    void storedValuesAreReadAsNumbers() {
        QFETCH(QByteArray, line);
        QFETCH(bool, shown);
        // The file has to be in place before CreateForm, because the new form takes the panel's
        // state from it.
        WriteWholeFile(SettingsFile(), "[Common]\r\n" + line + "\r\n");
        h_->Settings = AppSettings{};
        h_->CreateForm();
        QCOMPARE(Panel()->isVisible(), shown);
        // The action's check mark has to agree with the panel, or the next trigger would appear to
        // do nothing.
        QCOMPARE(h_->Action("NNoteWindow")->isChecked(), shown);
    }

    // A settings file that cannot be written is reported, and the window
    // closes all the same.
    void unwritableSettingsAreReportedAndTheWindowCloses() {
        QDir(h_->Path(QString())).mkdir(QStringLiteral("Tembrel.ini"));  // a folder where the file should be
        // Changes the state so that closing has something to save; an unchanged state is not
        // written and could not fail.
        h_->Action("NNoteWindow")->trigger();
        // The reference is used after close(), so closing may hide the form but must not destroy
        // it.
        TMainForm& form = h_->Form();
        form.close();
        QVERIFY(!form.isVisible());
        // Exactly one message is expected. A mismatch ends the test here, so the index 0 below is
        // in range.
        QCOMPARE(h_->Prompter.Messages.size(), 1);
        QCOMPARE(h_->Prompter.Messages[0].Caption, QStringLiteral("Ошибка"));
        QVERIFY(h_->Prompter.Messages[0].Text.contains(QStringLiteral("Tembrel.ini")));
    }

    void aboutTextIsFormattedLineByLine() {
        auto* about = h_->Find<QTextEdit>(QStringLiteral("REAbout"));
        QVERIFY(about->isReadOnly());
        QVERIFY(!about->textCursor().hasSelection());
        QTextDocument* document = about->document();
        // Block numbers below count from 0 and include empty lines. Adding or removing a line of
        // the About text shifts them, and this count, the fixed numbers and the colour map must
        // then change together.
        QCOMPARE(document->blockCount(), 24);
        QVERIFY(document->findBlockByNumber(0).text().startsWith(QStringLiteral("Tembrel ")));
        QCOMPARE(document->findBlockByNumber(7).text(), QStringLiteral("Разработчик:"));
        QCOMPARE(document->findBlockByNumber(12).text(), QStringLiteral("Спасибо за помощь:"));
        const QColor red(255, 0, 0), blue(0, 0, 255), grey(128, 128, 128);
        // Maps a line number to its colour. Lines with text that are not listed must carry no
        // brush at all, so they follow the default text colour and not an explicit black.
        const QMap<int, QColor> colours{{5, grey}, {7, red}, {8, blue}, {10, grey}, {12, red}, {14, blue}, {19, blue}};
        for (int line = 0; line < document->blockCount(); ++line) {
            const QTextBlock block = document->findBlockByNumber(line);
            QCOMPARE(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
            // An empty line has no fragment to take a character format from, so only its alignment
            // is checked.
            if (block.text().isEmpty()) continue;
            const QTextCharFormat format = block.begin().fragment().charFormat();
            const bool large = format.fontPointSize() == 14;
            QVERIFY2(large == (line == 0), qPrintable(QString::number(line)));
            if (colours.contains(line))
                QVERIFY2(format.foreground().color() == colours[line], qPrintable(QString::number(line)));
            else
                QVERIFY2(format.foreground().style() == Qt::NoBrush, qPrintable(QString::number(line)));
        }
    }

    // A text longer than the panel holds, words without a break among them,
    // is shown in part: its lines that fit, "..." at the end of the last.
    void tooLongATextIsShownInPart_data() {
        // The first row offers no space to break at, so it must be cut inside the word; the second
        // has 200 words, 1200 characters, and can wrap between them.
        QTest::addColumn<QString>("text");
        QTest::newRow("one long word") << QString(1000, QLatin1Char('x'));
        QTest::newRow("many words") << QStringLiteral("слово ").repeated(200);
    }
    void tooLongATextIsShownInPart() {
        QFETCH(QString, text);
        THintPanel* panel = Panel();
        panel->SetText(text);
        QVERIFY(Text().endsWith(QStringLiteral("...")));
        // The shown text carries its own line breaks, and its first line must be the untouched
        // start of the original. Without a break left(-1) would return the whole text, dots
        // included, and the check would fail.
        QVERIFY(text.startsWith(Text().left(Text().indexOf(QLatin1Char('\n')))));
        QVERIFY2(panel->LHint->heightForWidth(panel->LHint->width()) <= panel->LHint->height(), qPrintable(Text()));
        // Each line is measured on its own, because the height check does not show a line running
        // past the label's right edge.
        const QFontMetrics metrics(panel->LHint->font());
        for (const QString& line : Text().split(QLatin1Char('\n')))
            QVERIFY2(metrics.horizontalAdvance(line) <= panel->LHint->width(), qPrintable(line));
    }

    // Every hint of the window shows whole in the panel at the window's fixed size.
    void everyHintFitsThePanel() {
        THintPanel* panel = h_->Find<THintPanel>(QStringLiteral("NotePanel"));
        QStringList checked;
        for (QWidget* control : h_->Form().findChildren<QWidget*>()) {
            const QString hint = HintOf(control);
            if (hint.isEmpty()) continue;
            // The names are kept so that the last loop can prove the longest hints were really
            // visited and not skipped as empty.
            checked << control->objectName();
            const HintParts parts = SplitHint(hint);
            panel->SetText(parts.Text);
            const int needed = panel->LHint->heightForWidth(panel->LHint->width());
            QVERIFY2(needed <= panel->LHint->height(), qPrintable(QStringLiteral("%1 needs %2 of %3")
                                                                      .arg(control->objectName())
                                                                      .arg(needed)
                                                                      .arg(panel->LHint->height())));
            // The label must also lie inside the panel, or text that fits the label could still be
            // cut off. bottom() is the last pixel row, hence the strict comparison.
            QVERIFY(panel->LHint->geometry().bottom() < panel->height());
            // A picture to look at, written only when TEMBREL_SHOTS_DIR names a folder.
            const QString shots = qEnvironmentVariable("TEMBREL_SHOTS_DIR");
            if (!shots.isEmpty() && control->objectName() == QLatin1String("GB_RXVOL"))
                panel->grab().save(shots + QStringLiteral("/hint_longest.png"));
        }
        // Among them the longest, which needed five lines of the window's font.
        for (const char* longest : {"HSE_MIC1_TXGAIN", "HSE_AUXI1_TXGAIN", "HSE_AUXI2_TXGAIN", "GB_RXVOL"})
            QVERIFY2(checked.contains(QLatin1String(longest)), longest);
    }

    // The logo's sunken frame shows all four edges on the white page.
    void logoFrameShowsEveryEdge() {
        auto* panel = h_->Find<QFrame>(QStringLiteral("LogoPanel"));
        const QImage picture = panel->grab().toImage();
        const int w = picture.width(), h = picture.height();
        // The middle of each side, on the outermost pixel: a picture of 100 by 60 gives (0,30),
        // (50,0), (99,30) and (50,59). Sizes come from the grabbed picture, so the points stay
        // inside it at any screen scale.
        const QPoint edges[] = {{0, h / 2}, {w / 2, 0}, {w - 1, h / 2}, {w / 2, h - 1}};
        for (const QPoint& edge : edges)
            QVERIFY2(picture.pixelColor(edge) != QColor(Qt::white),
                     qPrintable(QStringLiteral("%1,%2").arg(edge.x()).arg(edge.y())));
    }
};

// The moc file is included below because the Q_OBJECT class is defined in this source and not in a
// header, so its generated code must be compiled along with it.
TEMBREL_GUI_TEST_MAIN(TestHintPanel)
#include "test_hint_panel.moc"
