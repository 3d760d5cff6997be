// The routing grids panel on its own: a group box, an image and a scripted
// prompter. Cells show the image; the cell editor reports the byte it
// commits, or discards its edit, however it is closed.
#include <QApplication>
#include <QGroupBox>
#include <memory>

#include "controls/HexSpinEdit.h"
#include "support/GuiTestMain.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFiles.h"
#include "ui/main/RoutingGrid.h"
#include "ui/main/RoutingGridsPanel.h"

using namespace tembrel;
using namespace tembrel::test;

namespace {

// The copy does not check lengths: `bytes` may not be longer than the image. A shorter array
// leaves the rest of the image zero.
ProfileImage ImageOf(const QByteArray& bytes) {
    ProfileImage image{};
    std::copy(bytes.begin(), bytes.end(), image.begin());
    return image;
}

// Gives two capital digits, as the cells show them: 5 becomes "05" and 0xAB becomes "AB".
QString HexByte(std::uint8_t byte) { return QStringLiteral("%1").arg(int(byte), 2, 16, QLatin1Char('0')).toUpper(); }

// SG_ABL column 2, row 3 (BEARN, INSEL) and SG_MUX column 1, row 2 (MUX2, ADD).
constexpr std::size_t AblBearnInsel = 0x0B10;
constexpr std::size_t MuxMux2Add = 0x0B18;

}  // namespace

class TestRoutingGridsPanel : public QObject {
    Q_OBJECT

    ScriptedPrompter prompter_;
    std::unique_ptr<QGroupBox> box_;
    TRoutingGridsPanel* panel_ = nullptr;
    // The image the grids are filled from. Tests change it, so init() sets it back to the pattern.
    ProfileImage image_{};
    // The bytes the panel reported as committed, put into a copy of image_.
    ProfileImage edited_{};
    // Counts the CellEdited signals, so a test can tell one commit from none or from several.
    int edits_ = 0;

    // Opens the editor over SG_ABL's cell 2, 3 holding 3C and types `text`.
    void EditCell(const QString& text) {
        image_[AblBearnInsel] = 0x3C;
        // The copy is taken after 3C is set and before any typing, so from here on only a reported
        // commit can make edited_ differ from image_.
        edited_ = image_;
        panel_->ImageToGrids(image_);
        panel_->SGGetEditText(panel_->SG_ABL, 2, 3);
        QVERIFY(panel_->HSEdit->hasFocus());
        QTest::keyClicks(panel_->HSEdit, text);
    }

private slots:
    void init() {
        // The prompter is a member that outlives each test; without this its beeps would add up
        // from one data row to the next.
        prompter_.Clear();
        box_ = std::make_unique<QGroupBox>();
        box_->resize(617, 201);
        panel_ = new TRoutingGridsPanel(box_.get(), prompter_, box_.get());
        connect(panel_, &TRoutingGridsPanel::CellEdited, this, [this](std::size_t offset, std::uint8_t value) {
            edited_[offset] = value;
            ++edits_;
        });
        box_->show();
        // A widget has the keyboard focus only in an active window, so the focus checks and the
        // typed keys depend on this wait.
        QVERIFY(QTest::qWaitForWindowActive(box_.get()));
        image_ = ImageOf(PatternImage());
        edits_ = 0;
    }
    void cleanup() { box_.reset(); }

    void buildsTheGridsAndTheHiddenEditorInTheBox() {
        QCOMPARE(box_->findChild<TRoutingGrid*>(QStringLiteral("SG_ABL")), panel_->SG_ABL);
        QCOMPARE(box_->findChild<TRoutingGrid*>(QStringLiteral("SG_MUX")), panel_->SG_MUX);
        QCOMPARE(panel_->HSEdit->parentWidget(), box_.get());
        QCOMPARE(panel_->HSEdit->objectName(), QStringLiteral("HSEdit"));
        QVERIFY(panel_->HSEdit->isHidden());
        // Cell takes the column first, then the row: (3, 0) is the heading of the fourth column
        // and (0, 2) the name of a row.
        QCOMPARE(panel_->SG_ABL->Cell(3, 0), QStringLiteral("RXSEL"));
        QCOMPARE(panel_->SG_MUX->Cell(0, 2), QStringLiteral("MUX2"));
        // No image has been given to the panel yet, so a cell starts as "00".
        QCOMPARE(panel_->SG_MUX->Cell(2, 2), QStringLiteral("00"));
        // Tab goes from SG_ABL through the editor to SG_MUX, so the editor has to sit between the
        // two grids in the focus chain.
        QCOMPARE(panel_->SG_ABL->nextInFocusChain(), panel_->HSEdit);
        QCOMPARE(panel_->HSEdit->nextInFocusChain(), panel_->SG_MUX);
    }

    // Every cell shows its byte; a change of some bytes shows those alone.
    void cellsShowTheImage() {
        panel_->ImageToGrids(image_);
        QCOMPARE(panel_->SG_ABL->Cell(2, 3), HexByte(image_[AblBearnInsel]));
        QCOMPARE(panel_->SG_MUX->Cell(1, 2), HexByte(image_[MuxMux2Add]));

        ProfileImage inverted;
        // The operator ~ works on an int, and the cast keeps its low byte: 3C gives FFFFFFC3,
        // stored as C3. Every byte now differs from image_.
        for (std::size_t i = 0; i < inverted.size(); ++i) inverted[i] = static_cast<std::uint8_t>(~image_[i]);
        // The range is an offset and a length, here one byte. The SG_MUX cell lies eight bytes
        // further on, so it has to keep the old value although its byte in `inverted` is
        // different.
        panel_->ImageToGrids(inverted, {AblBearnInsel, 1});
        QCOMPARE(panel_->SG_ABL->Cell(2, 3), HexByte(inverted[AblBearnInsel]));
        QCOMPARE(panel_->SG_MUX->Cell(1, 2), HexByte(image_[MuxMux2Add]));
        // Filling the cells from an image is not an edit and must not be reported as one.
        QCOMPARE(edits_, 0);
    }

    void cellEditorCommitsOrCancels_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("close");  // 0 closed to commit, 1 Enter, 2 Escape, 3 closed to drop, 4 Tab
        QTest::addColumn<QString>("cell");
        QTest::addColumn<int>("stored");
        QTest::newRow("an open edit committed before a command") << "7F" << 0 << "7F" << 0x7F;
        QTest::newRow("Enter commits") << "5" << 1 << "05" << 0x05;
        QTest::newRow("Escape discards") << "5" << 2 << "3C" << 0x3C;
        QTest::newRow("a new image drops the edit") << "7F" << 3 << "3C" << 0x3C;
        QTest::newRow("leaving commits") << "7F" << 4 << "7F" << 0x7F;
    }
    void cellEditorCommitsOrCancels() {
        QFETCH(QString, typed);
        QFETCH(int, close);
        QFETCH(QString, cell);
        QFETCH(int, stored);
        EditCell(typed);
        // CloseCellEditor(true) commits what was typed and CloseCellEditor(false) drops it, so 0
        // commits and 3 discards.
        if (close == 0 || close == 3) panel_->CloseCellEditor(close == 0);
        if (close == 1) QTest::keyClick(panel_->HSEdit, Qt::Key_Return);
        if (close == 2) QTest::keyClick(panel_->HSEdit, Qt::Key_Escape);
        if (close == 4) QTest::keyClick(panel_->HSEdit, Qt::Key_Tab);
        // The other ways of closing give the focus back to the grid the editor was opened over.
        // Tab moves on along the focus chain, so it is left out.
        if (close != 4) QCOMPARE(QApplication::focusWidget(), panel_->SG_ABL);
        QVERIFY(panel_->HSEdit->isHidden());
        QCOMPARE(panel_->SG_ABL->Cell(2, 3), cell);
        // A stored 3C is the value the cell began with, which here means nothing was committed.
        // Otherwise one signal is expected, even for two digits: typing 7F reports 7F once, not 07
        // first.
        QCOMPARE(edits_, stored == 0x3C ? 0 : 1);
        QCOMPARE(int(edited_[AblBearnInsel]), stored);
    }

    // A character typed on the grid opens the editor and is its first one.
    void typingOnTheGridKeepsEveryDigit_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<int>("beeps");
        QTest::newRow("two digits") << "AB"
                                    << "AB" << 0;
        QTest::newRow("one digit") << "7"
                                   << "07" << 0;
        QTest::newRow("no digit: the value stays") << "x"
                                                   << "3C" << 1;
    }
    void typingOnTheGridKeepsEveryDigit() {
        QFETCH(QString, typed);
        QFETCH(QString, cell);
        QFETCH(int, beeps);
        // A known starting value, which the row with "x" expects to find unchanged.
        image_[AblBearnInsel] = 0x3C;
        panel_->ImageToGrids(image_);
        panel_->SG_ABL->setFocus();
        panel_->SG_ABL->SetCurrentCell(2, 3);
        // The focus is looked up again for each character. With "AB" the grid gets A and opens the
        // editor, which takes the focus and so gets B; sending both to the grid would not test
        // this handover.
        for (const QChar c : typed) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        // The editor opens even for "x", which it then refuses with a beep, so Enter has an editor
        // to close in each row.
        QVERIFY(panel_->HSEdit->isVisible());
        QTest::keyClick(panel_->HSEdit, Qt::Key_Return);
        QCOMPARE(panel_->SG_ABL->Cell(2, 3), cell);
        QCOMPARE(prompter_.Beeps, beeps);
    }

    // Here the editor is already open when "x" arrives, whereas the test above types it on the
    // grid.
    void refusedInputBeepsThroughThePrompter() {
        EditCell(QStringLiteral("x"));
        QCOMPARE(prompter_.Beeps, 1);
    }
};

TEMBREL_GUI_TEST_MAIN(TestRoutingGridsPanel)
#include "test_routing_grids_panel.moc"
