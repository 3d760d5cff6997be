// The parameter pages of the main window: every value field and grid cell
// bound to its byte, the sliders and check boxes that follow the fields,
// the routing grid editor and the version and size lists.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QSignalSpy>
#include <QSlider>
#include <QStackedWidget>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <map>
#include <memory>

#include "controls/HexSpinEdit.h"
#include "support/GuiTestMain.h"
#include "support/MainFormHarness.h"
#include "support/TestFiles.h"
#include "ui/main/RoutingGrid.h"
#include "ui/main/TMainForm.h"

using namespace tembrel;
using namespace tembrel::test;

namespace {

// How a value field's companion control follows it. Slider and Reversed have a TB_ slider,
// Reversed with its scale turned round, so byte 0 stands at the maximum. Check has a CB_ box that
// is ticked for any nonzero byte. List marks the fields that share a combo box in pairs;
// VerifyControlsShow checks only the text of those, as it does for None, and the list tests cover
// the combo boxes.
enum class Partner { None, Slider, Reversed, Check, List };

// One value field by object name, with the offset of its byte in the profile. A wrong offset here
// makes correct code fail, and a field left out of the table goes unchecked by the tests that loop
// over it.
struct FieldBinding {
    const char* Name;
    int Offset;
    Partner Kind;
    // The slider's highest position, read only for Slider and Reversed. The 1 given for Check and
    // the 0 for None and List are never used.
    int Maximum;
};

// The value fields and their bytes as the profile layout gives them.
const FieldBinding Fields[] = {
    {"HSE_RXVOL2", 0x0AF7, Partner::Reversed, 7},
    {"HSE_RXVOL1", 0x0AF8, Partner::Reversed, 7},
    {"HSE_SWAP_RX1_RX2", 0x0AEF, Partner::Check, 1},
    {"HSE_SWAP_TX1_TX2", 0x0AED, Partner::Check, 1},
    {"HSE_RX1_ADD", 0x0B16, Partner::Check, 1},
    {"HSE_RX2_ADD", 0x0B19, Partner::Check, 1},
    {"HSE_RXPGA2", 0x0AF5, Partner::Slider, 12},
    {"HSE_RXPGA1", 0x0AF6, Partner::Slider, 12},
    {"HSE_TX1_HPEN", 0x0AF1, Partner::Check, 1},
    {"HSE_TX2_HPEN", 0x0AF0, Partner::Check, 1},
    {"HSE_TX1MUX_SEL", 0x0AFC, Partner::Check, 1},
    {"HSE_TX2MUX_SEL", 0x0AFD, Partner::Check, 1},
    {"HSE_TXPGA2", 0x0AF3, Partner::Slider, 7},
    {"HSE_TXPGA1", 0x0AF4, Partner::Slider, 7},
    {"HSE_TXGC", 0x0AF9, Partner::Slider, 2},
    {"HSE_AUXI1_TXGAIN", 0x0AFB, Partner::Slider, 4},
    {"HSE_AUXI2_TXGAIN", 0x0AFF, Partner::Slider, 4},
    {"HSE_AUXI3_TXGAIN", 0x0AFE, Partner::Slider, 4},
    {"HSE_MIC1_TXGAIN", 0x0AFA, Partner::Slider, 4},
    {"HSE_ST_ON", 0x0B02, Partner::Check, 1},
    {"HSE_STPGA1", 0x0B00, Partner::Slider, 3},
    {"HSE_STPGA2", 0x0B01, Partner::Slider, 3},
    {"HSE_AC_TX_8", 0x0008, Partner::Check, 1},
    {"HSE_AC_TX_16", 0x0009, Partner::Check, 1},
    {"HSE_AC_RX_8", 0x000A, Partner::Check, 1},
    {"HSE_AC_RX_16", 0x000B, Partner::Check, 1},
    {"HSE_AC_RX_44_1", 0x000C, Partner::Check, 1},
    {"HSE_AC_RX_48", 0x000D, Partner::Check, 1},
    {"HSE_AC_UNKNOWN_02", 0x0B22, Partner::Check, 1},
    {"HSE_AC_UNKNOWN_03", 0x0B23, Partner::Check, 1},
    {"HSE_DRC", 0x000E, Partner::Check, 1},
    {"HSE_DRC_VoiceCall_TX", 0x0010, Partner::Check, 1},
    {"HSE_DRC_VoiceCall_RX", 0x000F, Partner::Check, 1},
    {"HSE_NoiseReduction", 0x0012, Partner::Check, 1},
    {"HSE_EnhancedEchoCanceller", 0x0011, Partner::Check, 1},
    {"HSE_WhiningNoiseFilter", 0x0013, Partner::Check, 1},
    {"HSE_PCM_LOOP", 0x0B07, Partner::None, 0},
    {"HSE_PCM_LSBVALID", 0x0B04, Partner::None, 0},
    {"HSE_PCM_SWAP", 0x0B06, Partner::None, 0},
    {"HSE_PCMDELAY", 0x0B08, Partner::None, 0},
    {"HSE_PCMJITTER", 0x0B03, Partner::None, 0},
    {"HSE_PCMO_TRISTATE", 0x0B05, Partner::None, 0},
    {"HSE_BT_PCM_SampleRates", 0x0016, Partner::None, 0},
    {"HSE_BT_PCM_Stereo", 0x0017, Partner::None, 0},
    {"HSE_Version1", 0x0004, Partner::List, 0},
    {"HSE_Version2", 0x0005, Partner::List, 0},
    {"HSE_ProfileSize1", 0x0006, Partner::List, 0},
    {"HSE_ProfileSize2", 0x0007, Partner::List, 0},
    {"HSE_AccessoryType", 0x0015, Partner::None, 0},
    {"HSE_CCO_OUTV", 0x0AEE, Partner::None, 0},
    {"HSE_CTM", 0x0014, Partner::None, 0},
    {"HSE_Dummy01", 0x0018, Partner::None, 0},
    {"HSE_HIFI_ALOOP", 0x0AF2, Partner::None, 0},
    {"HSE_POWER_ON", 0x0B21, Partner::None, 0},
};

// One routing value by grid, column and row. Column 0 and row 0 hold the headings, so data cells
// count from 1.
struct CellBinding {
    const char* Grid;
    int Col;
    int Row;
    int Offset;
};

// The offsets follow no single rule across the grid, so they are listed rather than computed. Down
// column 1 of SG_ABL they fall from 0B20 to 0B1B, while column 2 runs 0B0B, 0B0C, 0B10, 0B0F,
// 0B14, 0B13.
const CellBinding Cells[] = {
    {"SG_ABL", 1, 1, 0x0B20}, {"SG_ABL", 2, 1, 0x0B0B}, {"SG_ABL", 3, 1, 0x0B09},
    {"SG_ABL", 1, 2, 0x0B1F}, {"SG_ABL", 2, 2, 0x0B0C}, {"SG_ABL", 3, 2, 0x0B0A},
    {"SG_ABL", 1, 3, 0x0B1E}, {"SG_ABL", 2, 3, 0x0B10}, {"SG_ABL", 3, 3, 0x0B0E},
    {"SG_ABL", 1, 4, 0x0B1D}, {"SG_ABL", 2, 4, 0x0B0F}, {"SG_ABL", 3, 4, 0x0B0D},
    {"SG_ABL", 1, 5, 0x0B1C}, {"SG_ABL", 2, 5, 0x0B14}, {"SG_ABL", 3, 5, 0x0B12},
    {"SG_ABL", 1, 6, 0x0B1B}, {"SG_ABL", 2, 6, 0x0B13}, {"SG_ABL", 3, 6, 0x0B11},
    {"SG_MUX", 1, 1, 0x0B15}, {"SG_MUX", 2, 1, 0x0B17},
    {"SG_MUX", 1, 2, 0x0B18}, {"SG_MUX", 2, 2, 0x0B1A},
};

// Two upper-case digits with a leading zero, the form in which fields and cells show a byte: 10
// gives "0A". It expects 0 to 255, so callers convert a char through quint8 first; a byte from 80
// up could otherwise arrive as a negative number.
QString Hex(int byte) { return QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper(); }

// Where a slider stands for a field's byte: read as signed, clamped to 0..max.
int ExpectedPosition(const FieldBinding& field, int byte) {
    // Bytes above 127 count as negative and so clamp to 0, not to the maximum. With a maximum of
    // 2, 7F gives 2 and 80 gives 0.
    const int clamped = byte <= field.Maximum ? byte : byte <= 127 ? field.Maximum : 0;
    // Reversed mirrors the position after clamping. For a maximum of 7, byte 03 stands at 4, 0F
    // clamps to 7 and stands at 0, and FF clamps to 0 and stands at 7.
    return field.Kind == Partner::Reversed ? field.Maximum - clamped : clamped;
}

// Drops the three letters "HSE" and keeps the underscore, so "HSE_RXVOL2" with prefix "TB" becomes
// "TB_RXVOL2". This holds only while a field and its companion share the rest of their names.
QString PartnerName(const char* fieldName, const char* prefix) {
    return QLatin1String(prefix) + QString::fromLatin1(fieldName).mid(3);
}

}  // namespace

// Each test drives the real form through the harness with key presses, mouse clicks and actions,
// then looks at the controls, the document's buffer or the file on disk. A typical run goes from
// OpenProfile through Type or OpenCell to Trigger and a comparison. The harness is the only state
// the helpers share, and its prompter holds the file names and answers that a test queues before
// the action that asks for them.
class TestParameterPages : public QObject {
    Q_OBJECT

    std::unique_ptr<MainFormHarness> h_;

    QString Path(const QString& name) const { return h_->Path(name); }

    // Searches the whole form by type and object name. A name that finds nothing is logged before
    // null is returned, so the log names the control even if the caller then stops on the null
    // pointer.
    template <typename T>
    T* Find(const QString& name) const {
        T* control = h_->Form().findChild<T*>(name);
        if (!control) qWarning("no control %s", qPrintable(name));
        return control;
    }
    THexSpinEdit* Field(const QString& name) const { return Find<THexSpinEdit>(name); }
    TRoutingGrid* Grid(const char* name) const { return Find<TRoutingGrid>(QLatin1String(name)); }
    // Both grids share this one editor, so its text belongs to whichever cell was opened last.
    THexSpinEdit* Editor() const { return Field(QStringLiteral("HSEdit")); }
    QTabWidget* Pages() const { return Find<QTabWidget>(QStringLiteral("PageControl")); }

    // Brings the page that holds the control to the front.
    void ShowPageOf(QWidget* control) {
        // Climbs from the control through its parents until one of them is a page of the tab
        // widget; indexOf gives -1 for anything else. A page passed in directly is found on the
        // first step, and a control outside the pages changes nothing.
        for (QWidget* w = control; w; w = w->parentWidget()) {
            if (Pages()->indexOf(w) >= 0) {
                Pages()->setCurrentWidget(w);
                return;
            }
        }
    }

    // Writes the image as voice.apf and opens it through the form's own action. The file name has
    // to be queued before the trigger, because the prompter answers from that queue while the
    // action runs. A failing QVERIFY in a helper marks the test as failed but leaves only the
    // helper, so the calling test goes on.
    void OpenProfile(const QByteArray& image) {
        WriteWholeFile(Path("voice.apf"), image);
        h_->Prompter.FileNames << Path("voice.apf");
        h_->Form().findChild<QAction*>(QStringLiteral("NOpenAPF"))->trigger();
        QVERIFY(h_->Document.IsOpen());
    }
    // Triggering an action directly moves no keyboard focus, unlike a click elsewhere in the
    // window. A cell editor that is open stays open until the action itself deals with it, which
    // openCellEditIsSavedOrCancelled depends on.
    void Trigger(const char* action) { h_->Form().findChild<QAction*>(QLatin1String(action))->trigger(); }

    // Replaces the text of a field the way a user does: tab into it, which
    // selects it, and type.
    void Type(THexSpinEdit* field, const QString& text) {
        // The page has to be in front first, since a widget on a hidden page cannot take the
        // focus.
        ShowPageOf(field);
        field->setFocus(Qt::TabFocusReason);
        QVERIFY(field->hasFocus());
        // The new text replaces the old only because the whole field is selected. Without this
        // check a lost selection would show up later as a puzzling wrong value.
        QCOMPARE(field->selectedText(), field->text());
        QTest::keyClicks(field, text);
    }

    QPoint CellCentre(TRoutingGrid* grid, int col, int row) const { return grid->CellRect(col, row).center(); }

    // Clicks a cell and opens the editor over it with F2.
    void OpenCell(TRoutingGrid* grid, int col, int row) {
        // The grid has to be on the front page, or the editor could not become visible and take
        // the focus as checked below.
        ShowPageOf(grid);
        QTest::mouseClick(grid, Qt::LeftButton, {}, CellCentre(grid, col, row));
        // A click on the cell that is already current opens it by itself.
        if (!Editor()->isVisible()) QTest::keyClick(grid, Qt::Key_F2);
        QVERIFY(Editor()->isVisible());
        QVERIFY(Editor()->hasFocus());
    }

    // An image whose 76 bound bytes are all different from each other.
    static QByteArray DistinctImage(int first) {
        // Starts from PatternImage, so the bytes bound to no control keep the pattern and a
        // whole-file comparison covers them too.
        QByteArray image = PatternImage();
        int value = first;
        // The product is taken before the remainder: counting from 1 gives 03, 06, 09, and
        // counting from 100 starts at 300 % 256 = 44, or 2C. As 3 and 256 share no factor, the 54
        // fields and 22 cells cannot repeat a value, so a control bound to another one's byte
        // shows a wrong text.
        for (const FieldBinding& field : Fields) image[field.Offset] = char(value++ * 3 % 256);
        // The counter runs on from the fields, which keeps the cells' values apart from theirs.
        for (const CellBinding& cell : Cells) image[cell.Offset] = char(value++ * 3 % 256);
        return image;
    }

    // A profile as a phone might hold it: known header, some switches on,
    // volumes and gains in their working ranges, a few routing values.
    static QByteArray TypicalImage() {
        // Bytes not listed below stay 0. The slider bytes lie within their maxima, so no slider
        // has to clamp: RXVOL2 = 03 stands at 7 - 3 = 4, RXPGA1 = 0A at 10.
        QByteArray image(4828, '\0');
        const std::pair<int, int> bytes[] = {
            {0x04, 0x01}, {0x05, 0x05}, {0x06, 0x12}, {0x07, 0xD4}, {0x08, 0x01}, {0x0A, 0x01}, {0x0E, 0x01},
            {0x11, 0x01}, {0x12, 0x01}, {0x0AEF, 0x01}, {0x0AF5, 0x0A}, {0x0AF6, 0x0A}, {0x0AF7, 0x03},
            {0x0AF8, 0x04}, {0x0AF3, 0x05}, {0x0AF4, 0x05}, {0x0AF9, 0x01}, {0x0AFA, 0x03}, {0x0AFB, 0x02},
            {0x0AFF, 0x02}, {0x0AFE, 0x04}, {0x0B00, 0x02}, {0x0B01, 0x02}, {0x0B02, 0x01}, {0x0B16, 0x01},
            {0x0B20, 0x05}, {0x0B1F, 0x05}, {0x0B09, 0x11}, {0x0B0B, 0x02}, {0x0B15, 0x01}, {0x0B17, 0x22},
            {0x0B21, 0x01}, {0x0AF1, 0x01}, {0x0AFC, 0x01},
        };
        for (const auto& [offset, value] : bytes) image[offset] = char(value);
        return image;
    }

    // Compares the form with an image byte by byte: the text of each field, the position or tick
    // of its companion, and the text of each routing cell. The checks name the field or cell,
    // since the line number alone would not tell which pass of the loop failed.
    void VerifyControlsShow(const QByteArray& image) {
        for (const FieldBinding& binding : Fields) {
            THexSpinEdit* field = Field(QLatin1String(binding.Name));
            QVERIFY(field);
            const int byte = quint8(image[binding.Offset]);
            QVERIFY2(field->text() == Hex(byte), binding.Name);
            if (binding.Kind == Partner::Slider || binding.Kind == Partner::Reversed) {
                // The slider is held to the clamped position while the text above must show the
                // raw byte. RXPGA1 = 0E therefore needs the text "0E" and the slider at 12.
                auto* slider = Find<QSlider>(PartnerName(binding.Name, "TB"));
                QVERIFY(slider);
                QVERIFY2(slider->value() == ExpectedPosition(binding, byte), binding.Name);
            } else if (binding.Kind == Partner::Check) {
                auto* check = Find<QCheckBox>(PartnerName(binding.Name, "CB"));
                QVERIFY(check);
                QVERIFY2(check->isChecked() == (byte != 0), binding.Name);
            }
        }
        for (const CellBinding& cell : Cells)
            QVERIFY2(Grid(cell.Grid)->Cell(cell.Col, cell.Row) == Hex(quint8(image[cell.Offset])),
                     qPrintable(QStringLiteral("%1 %2,%3").arg(cell.Grid).arg(cell.Col).arg(cell.Row)));
    }

    // Types every byte of `image` into its field and, through the editor,
    // into its cell.
    void EnterThroughTheControls(const QByteArray& image) {
        // Fields are typed in table order, so the companions and the lists react after each key.
        // Callers compare the whole form afterwards, which would show a reaction that wrote over
        // an earlier field.
        for (const FieldBinding& binding : Fields) Type(Field(QLatin1String(binding.Name)), Hex(quint8(image[binding.Offset])));
        for (const CellBinding& cell : Cells) {
            OpenCell(Grid(cell.Grid), cell.Col, cell.Row);
            QTest::keyClicks(Editor(), Hex(quint8(image[cell.Offset])));
            // Return commits the cell and hides the editor. It has to be gone before the next
            // OpenCell, which looks at its visibility to decide whether F2 is still needed.
            QTest::keyClick(Editor(), Qt::Key_Return);
            QVERIFY(!Editor()->isVisible());
        }
    }

private slots:
    // Qt Test calls this before each test function and each data row, so no row sees the profile,
    // messages or beep count of another.
    void init() { h_ = std::make_unique<MainFormHarness>(); }
    // Destroys the old form before init builds the next. Without it, the assignment in init would
    // construct the new harness while the old one still existed.
    void cleanup() { h_.reset(); }


    // With no profile open the fields and cells read 00 and the two reversed sliders stand at 7.
    // The lists are the exception: they start on "01 05" and "12 D4" although their fields hold
    // 00.
    void controlsAtStart() {
        h_->BuildPagesAtOnce();
        VerifyControlsShow(QByteArray(4828, '\0'));
        const struct {
            const char* grid;
            QStringList columns;
            QStringList rows;
        } headings[] = {
            {"SG_ABL", {"GAIN", "INSEL", "RXSEL"}, {"AUXO1", "AUXO2", "BEARN", "BEARP", "LINEN", "LINEP"}},
            {"SG_MUX", {"ADD", "INSEL"}, {"MUX1", "MUX2"}},
        };
        for (const auto& heading : headings) {
            TRoutingGrid* grid = Grid(heading.grid);
            // One more than the headings, for the column of row names; the rows have one more for
            // the same reason. The corner cell belongs to neither and stays empty.
            QCOMPARE(grid->ColCount(), heading.columns.size() + 1);
            QCOMPARE(grid->RowCount(), heading.rows.size() + 1);
            QCOMPARE(grid->Cell(0, 0), QString());
            for (int col = 1; col < grid->ColCount(); ++col) QCOMPARE(grid->Cell(col, 0), heading.columns[col - 1]);
            for (int row = 1; row < grid->RowCount(); ++row) QCOMPARE(grid->Cell(0, row), heading.rows[row - 1]);
        }
        QCOMPARE(Find<QComboBox>("CB_Version")->currentText(), QStringLiteral("01 05"));
        QCOMPARE(Find<QComboBox>("CB_ProfileSize")->currentText(), QStringLiteral("12 D4"));
        // isVisibleTo asks whether the editor would show if the form did, so the result does not
        // depend on the form being on screen.
        QVERIFY(!Editor()->isVisibleTo(&h_->Form()));
    }

    // Opens an image of distinct bytes and closes it untouched. Many of its bytes lie beyond their
    // slider's maximum or are neither 0 nor 1 for a check box, so a companion that wrote its own
    // value back while loading would alter the profile and bring up a question on closing.
    void everyFieldAndCellShowsItsByte() {
        const QByteArray image = DistinctImage(1);
        OpenProfile(image);
        VerifyControlsShow(image);
        // Loading changed no field: gathering them gives back the image read.
        Trigger("NCloseAPF");
        QVERIFY(h_->Prompter.Messages.isEmpty());
    }

    void everyControlWritesItsByte() {
        const QByteArray original = DistinctImage(1);
        OpenProfile(original);
        // Counting from 100 instead of 1 moves each bound byte by 99 * 3 % 256 = 41, so none keeps
        // its value and a control that failed to write would show. The step from 100 to 200
        // further down moves them by 44.
        const QByteArray edited = DistinctImage(100);
        EnterThroughTheControls(edited);
        VerifyControlsShow(edited);
        QCOMPARE(ReadWholeFile(Path("voice.apf")), original);  // nothing written before Save
        Trigger("NSaveAPF");
        QCOMPARE(h_->Prompter.Texts(), QStringList{"Аудио-профиль voice.apf сохранён."});
        QCOMPARE(ReadWholeFile(Path("voice.apf")), edited);

        // Cancel changes brings every field and cell back to what was saved.
        EnterThroughTheControls(DistinctImage(200));
        Trigger("NCancelChanges");
        VerifyControlsShow(edited);
    }

    void openAndSaveWritesBackWhatWasRead_data() {
        QTest::addColumn<int>("rxvol1");
        // A value of -1 leaves the pattern's own byte in place. The other rows put RXVOL1 beyond
        // its slider's maximum of 7.
        QTest::newRow("pattern") << -1;
        QTest::newRow("RXVOL1 = 20") << 0x20;
        QTest::newRow("RXVOL1 = FF") << 0xFF;
        QTest::newRow("RXVOL1 = 0F") << 0x0F;
    }
    // The slider can only stand at a clamped position, but the byte must survive a save unchanged.
    // For 20 the slider stands at 0; writing that back would turn the byte into 07.
    void openAndSaveWritesBackWhatWasRead() {
        QFETCH(int, rxvol1);
        QByteArray image = PatternImage();
        if (rxvol1 >= 0) image[0x0AF8] = char(rxvol1);
        OpenProfile(image);
        QCOMPARE(Field("HSE_RXVOL1")->text(), Hex(quint8(image[0x0AF8])));
        Trigger("NSaveAPF");
        QCOMPARE(ReadWholeFile(Path("voice.apf")), image);
    }

    void sliderFollowsItsField_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("position");
        QTest::newRow("RXPGA1 0E above the maximum") << "HSE_RXPGA1" << "0E" << 12;
        QTest::newRow("TXPGA1 05 in range") << "HSE_TXPGA1" << "05" << 5;
        QTest::newRow("TXGC 7F") << "HSE_TXGC" << "7F" << 2;
        QTest::newRow("TXGC 80 negative") << "HSE_TXGC" << "80" << 0;
        QTest::newRow("TXGC FF negative") << "HSE_TXGC" << "FF" << 0;
        QTest::newRow("RXVOL1 FF reversed") << "HSE_RXVOL1" << "FF" << 7;
        QTest::newRow("RXVOL1 0F reversed") << "HSE_RXVOL1" << "0F" << 0;
        QTest::newRow("RXVOL1 03 reversed") << "HSE_RXVOL1" << "03" << 4;
        QTest::newRow("RXVOL2 00 reversed") << "HSE_RXVOL2" << "00" << 7;
    }
    // Also checks that the influence runs one way: the slider moves, yet the typed text stays,
    // even where the position stands for another byte.
    void sliderFollowsItsField() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(int, position);
        OpenProfile(PatternImage());
        Type(Field(field), typed);
        QCOMPARE(Find<QSlider>(QStringLiteral("TB") + field.mid(3))->value(), position);
        QCOMPARE(Field(field)->text(), typed);
    }

    void fieldFollowsItsSlider_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("presses");
        QTest::addColumn<QString>("result");
        // 0E lies above the maximum, so the slider starts at 12 and one step left gives 11, or 0B.
        // The step counts from the clamped position, not from 0E.
        QTest::newRow("RXPGA1 from 12 to 11") << "HSE_RXPGA1" << "0E" << int(Qt::Key_Left) << 1 << "0B";
        // Byte 00 stands at 7, five steps left lead to 2, and the field gets 7 - 2 = 05.
        QTest::newRow("RXVOL1 reversed, to 2") << "HSE_RXVOL1" << "00" << int(Qt::Key_Left) << 5 << "05";
        // The slider already stands at its maximum of 2, so its value does not change, and still
        // the field must go from 7F to 02. An update tied only to a change of value would leave
        // 7F.
        QTest::newRow("TXGC at its end, no move") << "HSE_TXGC" << "7F" << int(Qt::Key_Right) << 1 << "02";
        QTest::newRow("STPGA2 up") << "HSE_STPGA2" << "00" << int(Qt::Key_Right) << 3 << "03";
    }
    void fieldFollowsItsSlider() {
        QFETCH(QString, field);
        QFETCH(QString, start);
        QFETCH(int, key);
        QFETCH(int, presses);
        QFETCH(QString, result);
        OpenProfile(PatternImage());
        Type(Field(field), start);
        auto* slider = Find<QSlider>(QStringLiteral("TB") + field.mid(3));
        slider->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < presses; ++i) QTest::keyClick(slider, Qt::Key(key));
        QCOMPARE(Field(field)->text(), result);
    }

    // Pressing the thumb without moving it must also write the position to the field. The byte 0E
    // starts out of range, so the field goes from 0E to 0C while the slider stays at 12.
    void clickOnTheThumbSetsTheField() {
        OpenProfile(PatternImage());
        Type(Field("HSE_RXPGA1"), QStringLiteral("0E"));
        auto* slider = Find<QSlider>("TB_RXPGA1");
        QCOMPARE(slider->value(), 12);
        // The thumb's place comes from the style, which needs the slider's range, position and
        // ticks to work it out. With a default option the rectangle would belong to another slider
        // and the click could land on the groove and move the value.
        QStyleOptionSlider option;
        option.initFrom(slider);
        option.orientation = slider->orientation();
        option.minimum = slider->minimum();
        option.maximum = slider->maximum();
        option.sliderPosition = option.sliderValue = slider->value();
        option.tickPosition = slider->tickPosition();
        option.tickInterval = slider->tickInterval();
        option.subControls = QStyle::SC_All;
        const QRect handle = slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
        QTest::mouseClick(slider, Qt::LeftButton, {}, handle.center());
        QCOMPARE(slider->value(), 12);
        QCOMPARE(Field("HSE_RXPGA1")->text(), QStringLiteral("0C"));
    }

    // Any nonzero byte ticks the box and is kept as typed. Clicking the box writes only 00 or 01,
    // so 05 does not return after the box is cleared and ticked again.
    void checkBoxFollowsItsField() {
        OpenProfile(QByteArray(4828, '\0'));
        THexSpinEdit* field = Field("HSE_RX1_ADD");
        auto* box = Find<QCheckBox>("CB_RX1_ADD");
        Type(field, QStringLiteral("05"));
        QVERIFY(box->isChecked());
        QCOMPARE(field->text(), QStringLiteral("05"));
        QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
        QVERIFY(!box->isChecked());
        QCOMPARE(field->text(), QStringLiteral("00"));
        QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
        QVERIFY(box->isChecked());
        QCOMPARE(field->text(), QStringLiteral("01"));
    }

    // Tab moves through a group line by line: field, partner, next line.
    void tabMovesLineByLine() {
        OpenProfile(PatternImage());
        Type(Field("HSE_RXVOL2"), QStringLiteral("01"));
        // Keys go to whichever widget has the focus at that moment, so each Tab carries on from
        // where the last one led.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("TB_RXVOL2"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("HSE_RXVOL1"));
    }

    // On "Параметры каналов и др." Tab starts at the grids at the top, then
    // goes through each group line by line, each list after its two fields.
    void tabFollowsTheOthersPageFromTheTop() {
        OpenProfile(PatternImage());
        Pages()->setCurrentWidget(Find<QWidget>(QStringLiteral("TSOthers")));
        Find<QWidget>(QStringLiteral("SG_ABL"))->setFocus(Qt::TabFocusReason);
        QStringList visited{QApplication::focusWidget()->objectName()};
        // 21 Tabs after the starting grid give the 22 names below. A grid is a single stop: one
        // Tab leaves SG_ABL for SG_MUX and does not walk through its cells.
        for (int i = 0; i < 21; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        const QStringList expected{
            "SG_ABL", "SG_MUX", "HSE_PCM_LOOP", "HSE_PCM_LSBVALID", "HSE_PCM_SWAP", "HSE_PCMDELAY", "HSE_PCMJITTER",
            "HSE_PCMO_TRISTATE", "HSE_BT_PCM_SampleRates", "HSE_BT_PCM_Stereo", "HSE_Version1", "HSE_Version2",
            "CB_Version", "HSE_ProfileSize1", "HSE_ProfileSize2", "CB_ProfileSize", "HSE_AccessoryType",
            "HSE_CCO_OUTV", "HSE_CTM", "HSE_Dummy01", "HSE_HIFI_ALOOP", "HSE_POWER_ON"};
        QCOMPARE(visited, expected);
    }

    // The form has to read the fields into the document before it can tell that something changed.
    // The answer No therefore leaves the file alone, while the buffer already holds the typed 05.
    void closeQuestionGathersAChangedField() {
        const QByteArray image = PatternImage();
        OpenProfile(image);
        Type(Field("HSE_TXGC"), QStringLiteral("05"));
        // Queued before NExit, because the question is asked while the action runs.
        h_->Prompter.Answers << MessageAnswer::No;
        Trigger("NExit");
        QCOMPARE(h_->Prompter.Texts(), QStringList{"Сохранить изменения в аудио-профиле?"});
        QCOMPARE(ReadWholeFile(Path("voice.apf")), image);
        QCOMPARE(h_->Document.ProfileBuffer[0x0AF9], std::uint8_t(0x05));
    }

    // The fields and the grid cell editor sound their refusals through the prompter.
    void refusedInputBeepsThroughThePrompter() {
        OpenProfile(PatternImage());
        // The G is refused with one beep and the digits on either side of it are accepted, which
        // leaves "05".
        Type(Field("HSE_TXGC"), QStringLiteral("0G5"));
        QCOMPARE(Field("HSE_TXGC")->text(), QStringLiteral("05"));
        QCOMPARE(h_->Prompter.Beeps, 1);
        OpenCell(Grid("SG_ABL"), 2, 3);
        QTest::keyClicks(Editor(), QStringLiteral("x"));
        // The count runs on from the field's beep, so 2 means that the editor added exactly one.
        QCOMPARE(h_->Prompter.Beeps, 2);
    }

    void gridEditorOpensOverTheCell_data() {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QRect>("geometry");
        // The rectangles are in the coordinates of GB_Channels, the editor's parent, not of the
        // grid. From row 1 to row 3 the top moves from 45 to 91, 23 pixels a row, and from column
        // 1 to column 2 of SG_ABL the left edge moves by 79, one more than the editor's width.
        QTest::newRow("SG_ABL BEARN INSEL") << "SG_ABL" << 2 << 3 << 0x0B10 << QRect(176, 91, 78, 22);
        QTest::newRow("SG_ABL AUXO1 GAIN") << "SG_ABL" << 1 << 1 << 0x0B20 << QRect(97, 45, 78, 22);
        QTest::newRow("SG_MUX MUX2 ADD") << "SG_MUX" << 1 << 2 << 0x0B18 << QRect(435, 68, 80, 22);
    }
    void gridEditorOpensOverTheCell() {
        QFETCH(QString, grid);
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(int, offset);
        QFETCH(QRect, geometry);
        QByteArray image = PatternImage();
        // Gives the cell a known two-digit value, so the final "7" proves that the typed digit
        // replaced 3C and was not added to it.
        image[offset] = char(0x3C);
        OpenProfile(image);
        TRoutingGrid* sg = Grid(qPrintable(grid));
        ShowPageOf(sg);
        QTest::mouseClick(sg, Qt::LeftButton, {}, CellCentre(sg, col, row));
        QTest::keyClick(sg, '7');  // starts editing, and the 7 replaces the value
        QVERIFY(Editor()->isVisible());
        QVERIFY(Editor()->hasFocus());
        QCOMPARE(Editor()->geometry(), geometry);
        QCOMPARE(Editor()->parentWidget()->objectName(), QStringLiteral("GB_Channels"));
        QCOMPARE(Editor()->text(), QStringLiteral("7"));
    }

    void gridEditorCommitsOrDiscards_data() {
        // Each entry of keys is a named key, a click on a tab or grid, or text typed into the
        // editor. The cell starts as 3C, so a discarded edit shows 3C again. A single digit is
        // padded on commit, and an emptied editor commits 00.
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("cell");
        QTest::newRow("Up twice, Enter") << QStringList{"Up", "Up", "Return"} << "3E";
        QTest::newRow("typed 7, Escape") << QStringList{"7", "Escape"} << "3C";
        QTest::newRow("typed 7, Enter") << QStringList{"7", "Return"} << "07";
        QTest::newRow("emptied, click elsewhere") << QStringList{"Delete", "Click SG_MUX"} << "00";
        QTest::newRow("typed A5, Tab") << QStringList{"A5", "Tab"} << "A5";
        QTest::newRow("FF, Up wraps, Enter") << QStringList{"FF", "Up", "Return"} << "00";
        QTest::newRow("Up, Escape") << QStringList{"Up", "Escape"} << "3C";
        QTest::newRow("typed 5, another page") << QStringList{"5", "Click tab"} << "05";
    }
    void gridEditorCommitsOrDiscards() {
        QFETCH(QStringList, keys);
        QFETCH(QString, cell);
        QByteArray image = PatternImage();
        image[0x0B10] = char(0x3C);
        OpenProfile(image);
        TRoutingGrid* abl = Grid("SG_ABL");
        OpenCell(abl, 2, 3);
        const std::map<QString, Qt::Key> named{{"Up", Qt::Key_Up},         {"Return", Qt::Key_Return},
                                               {"Escape", Qt::Key_Escape}, {"Delete", Qt::Key_Delete},
                                               {"Tab", Qt::Key_Tab}};
        for (const QString& key : keys) {
            // Tested before the general "Click " case, which would match as well and look for a
            // grid called "tab".
            if (key == QStringLiteral("Click tab")) {
                QTabBar* tabs = Pages()->tabBar();
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
                QCOMPARE(Pages()->currentIndex(), 0);
            } else if (key.startsWith(QStringLiteral("Click "))) {
                TRoutingGrid* other = Grid(qPrintable(key.mid(6)));
                QTest::mouseClick(other, Qt::LeftButton, {}, CellCentre(other, 1, 1));
            } else if (named.count(key)) {
                QTest::keyClick(QApplication::focusWidget(), named.at(key));
            } else {
                QTest::keyClicks(Editor(), key);
            }
        }
        // isHidden, not !isVisible: when the last step changes the page, the editor is out of
        // sight in either case, and only isHidden shows that it was closed itself.
        QVERIFY(Editor()->isHidden());
        QCOMPARE(abl->Cell(2, 3), cell);
        // Only Return and Escape hand the focus back to the grid. After Tab or a click it belongs
        // to where the user went.
        if (keys.last() == QStringLiteral("Return") || keys.last() == QStringLiteral("Escape"))
            QVERIFY(abl->hasFocus());
        QCOMPARE(h_->Document.ProfileBuffer[0x0B10], std::uint8_t(cell.toUInt(nullptr, 16)));  // at once
    }

    // An edit still open when the profile is saved is saved with it; one open
    // when the changes are cancelled is dropped with them.
    void openCellEditIsSavedOrCancelled() {
        QByteArray image = PatternImage();
        image[0x0B10] = char(0x3C);
        OpenProfile(image);
        TRoutingGrid* abl = Grid("SG_ABL");

        // The edit is left open and no key commits it, so NSaveAPF has to take 7F from the editor
        // before it writes the file.
        OpenCell(abl, 2, 3);
        QTest::keyClicks(Editor(), QStringLiteral("7F"));
        Trigger("NSaveAPF");
        QCOMPARE(ReadWholeFile(Path("voice.apf"))[0x0B10], char(0x7F));
        QCOMPARE(abl->Cell(2, 3), QStringLiteral("7F"));
        QVERIFY(!Editor()->isVisible());

        // The cell is still the current one, so here the click alone opens the editor and OpenCell
        // skips F2.
        OpenCell(abl, 2, 3);
        QTest::keyClicks(Editor(), QStringLiteral("11"));
        Trigger("NCancelChanges");
        QVERIFY(!Editor()->isVisible());
        // Cancelling goes back to the saved 7F, neither to the 11 in the editor nor to the 3C
        // first read.
        QCOMPARE(abl->Cell(2, 3), QStringLiteral("7F"));
        // Moving the focus must not commit the dropped 11 late, so the cell is compared once more.
        abl->setFocus();
        QCOMPARE(abl->Cell(2, 3), QStringLiteral("7F"));
    }

    void gridTextsAreCentred_data() {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::newRow("column heading") << "SG_ABL" << 3 << 0;
        QTest::newRow("row heading") << "SG_ABL" << 0 << 5;
        QTest::newRow("data cell") << "SG_MUX" << 2 << 2;
    }
    void gridTextsAreCentred() {
        QFETCH(QString, grid);
        QFETCH(int, col);
        QFETCH(int, row);
        OpenProfile(PatternImage());
        TRoutingGrid* sg = Grid(qPrintable(grid));
        ShowPageOf(sg);
        // Two pixels are taken off each side to keep the grid lines out of the measurement.
        const QRect cell = sg->CellRect(col, row).adjusted(2, 2, -2, -2);
        const QImage shot = sg->grab().toImage();
        // The corner inside the margin serves as the background colour, so the text must not reach
        // it. Pixels of any other colour count as ink, and their bounding box is compared with the
        // cell.
        const QRgb background = shot.pixel(cell.topLeft());
        QRect ink;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                if (shot.pixel(x, y) != background) ink |= QRect(x, y, 1, 1);
        QVERIFY(!ink.isEmpty());
        // Compares the left margin with the right one, and below the top with the bottom. Widths
        // that do not divide evenly and the shapes of the letters shift the ink a little, hence
        // the tolerance of 2 and 3 pixels.
        QVERIFY2(qAbs((ink.left() - cell.left()) - (cell.right() - ink.right())) <= 2, qPrintable(grid));
        QVERIFY2(qAbs((ink.top() - cell.top()) - (cell.bottom() - ink.bottom())) <= 3, qPrintable(grid));
    }

    void versionListFollowsTheFields_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("shown");
        QTest::newRow("01 03") << "01" << "03" << "CB_Version" << "01 03";
        // A pair that is not in the list leaves it without a selection, which reads as an empty
        // text.
        QTest::newRow("01 02 unknown") << "01" << "02" << "CB_Version" << "";
        QTest::newRow("0D BE") << "0D" << "BE" << "CB_ProfileSize" << "0D BE";
    }
    void versionListFollowsTheFields() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, list);
        QFETCH(QString, shown);
        OpenProfile(PatternImage());
        // The list's name decides which two fields are typed into; the digits 1 and 2 complete
        // their names.
        const QString pair = list == QStringLiteral("CB_Version") ? QStringLiteral("HSE_Version")
                                                                   : QStringLiteral("HSE_ProfileSize");
        Type(Field(pair + QLatin1Char('1')), first);
        Type(Field(pair + QLatin1Char('2')), second);
        QCOMPARE(Find<QComboBox>(list)->currentText(), shown);
    }

    void stepOffAKnownSizeEmptiesTheList() {
        OpenProfile(PatternImage());
        Type(Field("HSE_ProfileSize1"), QStringLiteral("12"));
        Type(Field("HSE_ProfileSize2"), QStringLiteral("D4"));
        QCOMPARE(Find<QComboBox>("CB_ProfileSize")->currentText(), QStringLiteral("12 D4"));
        // Up adds one to the byte, D4 to D5. The pair 12 D5 is not in the list, so the selection
        // must go, just as it does after typing.
        QTest::keyClick(Field("HSE_ProfileSize2"), Qt::Key_Up);
        QCOMPARE(Field("HSE_ProfileSize2")->text(), QStringLiteral("D5"));
        QCOMPARE(Find<QComboBox>("CB_ProfileSize")->currentIndex(), -1);
    }

    void choosingAListItemSetsTheFields() {
        OpenProfile(PatternImage());
        Type(Field("HSE_ProfileSize1"), QStringLiteral("12"));
        Type(Field("HSE_ProfileSize2"), QStringLiteral("D4"));
        auto* sizes = Find<QComboBox>("CB_ProfileSize");
        // Watching starts only after the two fields are typed, so the signals recorded come from
        // the user's choice alone.
        QSignalSpy shown(sizes, &QComboBox::currentTextChanged);
        sizes->setFocus(Qt::TabFocusReason);
        QTest::keyClick(sizes, Qt::Key_Up);  // the user picks "0D BE"
        QCOMPARE(Field("HSE_ProfileSize1")->text(), QStringLiteral("0D"));
        QCOMPARE(Field("HSE_ProfileSize2")->text(), QStringLiteral("BE"));
        QStringList texts;
        for (const QList<QVariant>& signal : shown) texts << signal.first().toString();
        // If the two fields were set one after the other and the list followed in between, it
        // would pass through the unknown pair 0D D4 and report an extra empty text.
        QCOMPARE(texts, (QStringList{"0D BE"}));  // both bytes set at once, never 0D D4

        Type(Field("HSE_Version1"), QStringLiteral("01"));
        Type(Field("HSE_Version2"), QStringLiteral("05"));
        auto* versions = Find<QComboBox>("CB_Version");
        versions->setFocus(Qt::TabFocusReason);
        QTest::keyClick(versions, Qt::Key_Up);  // the user picks "01 03"
        QCOMPARE(Field("HSE_Version1")->text(), QStringLiteral("01"));
        QCOMPARE(Field("HSE_Version2")->text(), QStringLiteral("03"));
        // Byte 5 is the second version field. The choice reaches the document's buffer at once,
        // with no save in between.
        QCOMPARE(h_->Document.ProfileBuffer[5], std::uint8_t(0x03));
        QCOMPARE(versions->currentText(), QStringLiteral("01 03"));
    }

    void openedProfileSelectsItsPair() {
        QByteArray image = PatternImage();
        // Offsets 4 to 7 hold the two version bytes and the two size bytes. 01 07 is not in the
        // version list and 12 D4 is in the size list, so one opening covers both cases.
        image[4] = char(0x01);
        image[5] = char(0x07);
        image[6] = char(0x12);
        image[7] = char(0xD4);
        OpenProfile(image);
        // Moves the size list to another item first; otherwise it would show 12 D4 after the
        // cancel even if it had not been updated.
        Type(Field("HSE_ProfileSize1"), QStringLiteral("0D"));
        Type(Field("HSE_ProfileSize2"), QStringLiteral("BE"));
        QCOMPARE(Find<QComboBox>("CB_ProfileSize")->currentText(), QStringLiteral("0D BE"));
        Trigger("NCancelChanges");  // shows the image again: 12 D4
        QCOMPARE(Find<QComboBox>("CB_ProfileSize")->currentText(), QStringLiteral("12 D4"));
        QCOMPARE(Find<QComboBox>("CB_Version")->currentIndex(), -1);
    }

    // After an opening and an undo, each list shows the item of its two
    // bytes or none, whatever it showed before: a profile of 00 00 never
    // shows the list's start item "12 D4".
    void listsShowTheirPairAfterOpeningAndUndo() {
        QByteArray image = PatternImage();
        for (int offset = 4; offset < 8; ++offset) image[offset] = char(0x00);
        OpenProfile(image);
        auto* sizes = Find<QComboBox>("CB_ProfileSize");
        auto* versions = Find<QComboBox>("CB_Version");
        QCOMPARE(sizes->currentIndex(), -1);
        QCOMPARE(versions->currentIndex(), -1);
        sizes->setFocus(Qt::TabFocusReason);
        // With nothing selected, Down picks the first item. That sets the fields to 0D and BE and
        // gives the undo below something to take back.
        QTest::keyClick(sizes, Qt::Key_Down);  // the user picks "0D BE"
        QCOMPARE(sizes->currentText(), QStringLiteral("0D BE"));
        // One undo has to empty the list as well as reset the field, and one redo has to bring the
        // whole pair back.
        Trigger("NUndo");
        QCOMPARE(Field("HSE_ProfileSize1")->text(), QStringLiteral("00"));
        QCOMPARE(sizes->currentIndex(), -1);
        Trigger("NRedo");
        QCOMPARE(sizes->currentText(), QStringLiteral("0D BE"));
    }

    // Nothing clipped, nothing overlapping, nothing over the group captions,
    // and the data page leaves the block selectors their room from x = 256.
    // With TEMBREL_SHOTS_DIR set, the three pages are also saved as PNGs.
    void pagesAreLaidOutCleanly() {
        OpenProfile(TypicalImage());
        const QString shots = qEnvironmentVariable("TEMBREL_SHOTS_DIR");
        // Without the variable the screenshots are skipped and only the layout checks run. The
        // editor opened for the last picture is closed with Escape, so no cell changes.
        if (!shots.isEmpty()) {
            const char* const pages[] = {"TSBase", "TSData", "TSOthers"};
            for (const char* page : pages) {
                Pages()->setCurrentWidget(Find<QWidget>(QLatin1String(page)));
                QVERIFY(h_->Form().grab().save(shots + QStringLiteral("/page_") + QLatin1String(page) + ".png"));
            }
            OpenCell(Grid("SG_ABL"), 2, 3);
            QVERIFY(h_->Form().grab().save(shots + QStringLiteral("/page_TSOthers_cell_editor.png")));
            QTest::keyClick(Editor(), Qt::Key_Escape);
        }
        for (QGroupBox* box : h_->Form().findChildren<QGroupBox*>()) {
            QVERIFY(box->font().bold());
            // Rebuilds what the box tells the style when it is drawn, so that the style can give
            // the caption's rectangle. The checks below use it for the caption's width and for
            // overlaps with the controls.
            QStyleOptionGroupBox option;
            option.initFrom(box);
            option.text = box->title();
            option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
            option.lineWidth = 1;
            option.textAlignment = box->alignment();
            const QRect title =
                box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
            QCOMPARE(box->fontMetrics().horizontalAdvance(box->title()) <= title.width(), true);
            // Keeps two pixels at the box's edge free, so no child may touch the frame.
            const QRect inside = box->rect().adjusted(2, 2, -2, -2);
            QList<QWidget*> children;
            for (QWidget* child : box->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                if (child->objectName() != QStringLiteral("HSEdit")) children << child;
            const QString boxName = box->objectName();
            for (int i = 0; i < children.size(); ++i) {
                QWidget* child = children[i];
                const QString name = boxName + QLatin1Char('/') + child->objectName();
                QVERIFY2(inside.contains(child->geometry()), qPrintable(name));
                QVERIFY2(!child->geometry().intersects(title), qPrintable(name));
                QVERIFY2(!child->font().bold(), qPrintable(name));  // only the caption is bold
                // The mouse reaches it: no other control lies over its middle.
                ShowPageOf(child);
                // childAt finds only visible widgets, so the page has to be in front. It returns
                // the innermost one, which can be a part inside a compound control; that is why a
                // descendant of the child also counts as a hit.
                QWidget* hit = h_->Form().childAt(child->mapTo(&h_->Form(), child->rect().center()));
                QVERIFY2(hit == child || child->isAncestorOf(hit), qPrintable(name));
                // These two carry fixed texts, which would be cut off in a widget narrower than
                // its size hint.
                if (qobject_cast<QLabel*>(child) || qobject_cast<QCheckBox*>(child))
                    QVERIFY2(child->width() >= child->sizeHint().width(), qPrintable(name));
                // The parameter rows leave the room from x = 256 on to the block selectors.
                const bool blockSelector = child->objectName().startsWith(QLatin1String("CBox_")) ||
                                           child->objectName().startsWith(QLatin1String("B_"));
                // right() is the last column of pixels inside the widget, so 255 is still allowed
                // and x = 256 is the first column left free.
                if ((boxName == QStringLiteral("GB_AC") || boxName == QStringLiteral("GB_DRCAndOthers")) &&
                    !blockSelector)
                    QVERIFY2(child->geometry().right() < 256, qPrintable(name));
                // Starting at i + 1 compares each pair once and never a child with itself.
                for (int j = i + 1; j < children.size(); ++j)
                    QVERIFY2(!child->geometry().intersects(children[j]->geometry()),
                             qPrintable(name + QStringLiteral(" and ") + children[j]->objectName()));
            }
        }
    }
};

// The class is declared in a .cpp file, so the code that moc generates for it has to be included
// here, after the class.
TEMBREL_GUI_TEST_MAIN(TestParameterPages)
#include "test_parameter_pages.moc"
