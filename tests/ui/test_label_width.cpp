// The width of a one-line label, measured once, against the width the
// label's own size hint gives.
#include <QLabel>

#include "support/GuiTestMain.h"
#include "ui/common/LabelWidth.h"
#include "ui/common/PlainText.h"
#include "ui/common/WindowFont.h"

using namespace tembrel;

class TestLabelWidth : public QObject {
    Q_OBJECT

private slots:
    // Each streamed value must have exactly the type of its column, so the alignment flags travel
    // as int and are turned back into Qt::Alignment by the test.
    void matchesTheSizeHint_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<int>("margin");
        QTest::addColumn<int>("alignment");
        const int left = Qt::AlignLeft | Qt::AlignVCenter;
        QTest::newRow("Cyrillic and Latin") << "Левый канал [RXVOL2]:" << false << 0 << left;
        QTest::newRow("bold caption") << "Подсказка:" << true << 0 << left;
        QTest::newRow("digits and signs") << "[RXPGA2 (0-14)]:" << false << 0 << left;
        QTest::newRow("empty") << "" << true << 0 << left;
        QTest::newRow("margin") << "макс" << false << 3 << left;
        QTest::newRow("centred") << "Описание пресета:" << true << 0 << int(Qt::AlignCenter);
        QTest::newRow("right") << "мин" << false << 0 << int(Qt::AlignRight | Qt::AlignTop);
    }
    // Font, margins and alignment are all set before either width is taken, since the size hint
    // depends on them. An empty text must agree with the hint too.
    void matchesTheSizeHint() {
        QFETCH(QString, text);
        QFETCH(bool, bold);
        QFETCH(int, margin);
        QFETCH(int, alignment);
        QLabel label;
        ShowingPlainText(&label)->setText(text);
        label.setFont(bold ? BoldWindowFont() : WindowFont());
        label.setMargin(margin);
        label.setAlignment(Qt::Alignment(alignment));
        // Unequal sides, so that counting one side twice would show. In the "margin" row the
        // margins come to 9 pixels: 3 on each side, then 1 and 2.
        label.setContentsMargins(1, 0, 2, 0);
        QCOMPARE(OneLineLabelWidth(&label), label.sizeHint().width());
    }
};

TEMBREL_GUI_TEST_MAIN(TestLabelWidth)
#include "test_label_width.moc"
