// The message boxes of the program: their buttons in Russian, and what
// Escape and closing the box answer.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <functional>

#include "support/GuiTestMain.h"
#include "ui/common/QtPrompter.h"

using namespace tembrel;

namespace {

// Shows a question through the prompter and does `act` to the box once it is up.
MessageAnswer AnswerWith(MessageButtons buttons, const std::function<void(QMessageBox*)>& act) {
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        act(box);
    });
    QtPrompter prompter;
    return prompter.ShowMessage(nullptr, QStringLiteral("Сохранить изменения в аудио-профиле?"),
                                QStringLiteral("Вопрос"), MessageIcon::Question, buttons);
}

}  // namespace

class TestQtPrompter : public QObject {
    Q_OBJECT

private slots:
    void buttonsAreRussian() {
        const auto box = CreateMessageBox(nullptr, QStringLiteral("?"), QStringLiteral("Вопрос"), MessageIcon::Question,
                                          MessageButtons::YesNoCancel);
        QStringList texts;
        for (QAbstractButton* button : box->buttons()) texts << button->text();
        texts.sort();
        QCOMPARE(texts, (QStringList{"Да", "Нет", "Отмена"}));
        // A picture to look at, written only when TEMBREL_SHOTS_DIR names a folder.
        if (const QString shots = qEnvironmentVariable("TEMBREL_SHOTS_DIR"); !shots.isEmpty()) {
            box->setText(QStringLiteral("Сохранить изменения в аудио-профиле?"));
            box->show();
            QVERIFY(box->grab().save(shots + QStringLiteral("/save-question-box.png")));
        }
    }

    // Escape and closing the box never answer Да, and with Отмена there
    // they cancel.
    void escapeAndClosingAnswerTheSafeWay_data() {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<bool>("closeIt");  // closes the box instead of pressing Escape
        QTest::addColumn<int>("answer");
        QTest::newRow("Да/Нет, Escape") << int(MessageButtons::YesNo) << false << int(MessageAnswer::No);
        QTest::newRow("Да/Нет/Отмена, Escape")
            << int(MessageButtons::YesNoCancel) << false << int(MessageAnswer::Cancel);
        QTest::newRow("Да/Нет/Отмена, closed")
            << int(MessageButtons::YesNoCancel) << true << int(MessageAnswer::Cancel);
    }
    void escapeAndClosingAnswerTheSafeWay() {
        QFETCH(int, buttons);
        QFETCH(bool, closeIt);
        QFETCH(int, answer);
        const MessageAnswer given = AnswerWith(MessageButtons(buttons), [closeIt](QMessageBox* box) {
            if (closeIt)
                box->close();
            else
                QTest::keyClick(box, Qt::Key_Escape);
        });
        QCOMPARE(int(given), answer);
    }

    void theChosenButtonIsTheAnswer() {
        const MessageAnswer given =
            AnswerWith(MessageButtons::YesNoCancel, [](QMessageBox* box) { box->button(QMessageBox::No)->click(); });
        QVERIFY(given == MessageAnswer::No);
    }
};

TEMBREL_GUI_TEST_MAIN(TestQtPrompter)
#include "test_qt_prompter.moc"
