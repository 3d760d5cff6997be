#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <functional>
#include <memory>

#include "controls/HexGridEditor.h"
#include "support/GuiTestMain.h"
#include "support/ScriptedPrompter.h"
#include "ui/hexedit/THexEditForm.h"

using namespace tembrel;
using namespace tembrel::test;

Q_DECLARE_METATYPE(tembrel::MessageAnswer)
Q_DECLARE_METATYPE(tembrel::ControlCreation)

namespace {

// Byte i is i * 0x11 for the first 16 bytes, so that a 12-byte block reads
// 00112233445566778899AABB, and keeps counting (mod 256) beyond.
QByteArray Block(int size) {
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 0x11);
    return bytes;
}

QByteArray Bytes(const char* hex) { return QByteArray::fromHex(hex); }

const QString Unchanged = QStringLiteral("Вставка выполнена, но данные не изменились.");
const QString Changed = QStringLiteral("Вставка данных выполнена.");
const QString SizeQuestion =
    QStringLiteral("Размер данных в буфере обмена отличается от необходимого. Всё равно выполнить вставку?");

}  // namespace

class TestHexEditForm : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedPrompter> prompter_;
    std::unique_ptr<THexEditForm> form_;
    // The block as it lies in the profile image.
    QByteArray image_;

    THexGridEditor* Grid() const { return form_->HexGrid; }
    QPushButton* Button(const char* name) const { return form_->findChild<QPushButton*>(QLatin1String(name)); }
    static void SetClipboard(const QString& text) { QGuiApplication::clipboard()->setText(text); }

    // The caller's preparation, without the modal loop.
    void Open(const QByteArray& block) {
        image_ = block;
        Grid()->SetData(image_);
        form_->UndoData = image_;
        form_->show();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }
    // EditBlock on the image; `whileOpen` runs inside the modal loop and
    // must close the dialog (which is closed anyway if a check failed).
    void EditBlock(const std::function<void()>& whileOpen) {
        bool ran = false;
        bool closed = false;
        QTimer::singleShot(0, form_.get(), [&] {
            ran = QTest::qWaitForWindowActive(form_.get());
            if (ran) whileOpen();
            closed = !form_->isVisible();
            if (!closed) form_->close();
        });
        const QByteArray edited = form_->EditBlock(image_);
        image_ = edited;
        QVERIFY2(ran, "the dialog did not become active");
        QVERIFY2(closed, "the dialog stayed open");
    }
    void VerifyInformation(const RecordedMessage& message, const QString& text) {
        QCOMPARE(message.Text, text);
        QCOMPARE(message.Caption, QStringLiteral("Информация"));
        QVERIFY(message.Icon == MessageIcon::Information);
        QVERIFY(message.Buttons == MessageButtons::Ok);
        QCOMPARE(message.Owner.data(), static_cast<QWidget*>(form_.get()));
    }

    // The dialog's size, its controls' places and captions, and the grid's
    // columns and colours.
    void VerifyLayoutAndGrid() {
        QCOMPARE(form_->objectName(), QStringLiteral("HexEditForm"));
        QCOMPARE(form_->windowTitle(), QStringLiteral("Редактирование hex-данных"));
        QCOMPARE(form_->size(), QSize(523, 475));
        QCOMPARE(form_->minimumSize(), form_->maximumSize());
        QCOMPARE(Grid()->objectName(), QStringLiteral("HexGrid"));
        QCOMPARE(Grid()->geometry(), QRect(8, 8, 505, 417));
        // A button may grow to the left when its caption needs it, never
        // onto its neighbour.
        const struct {
            const char* name;
            const char* caption;
            QRect geometry;
        } buttons[] = {
            {"BUndo", "Отменить изменения", {8, 440, 131, 25}},
            {"BCopy", "Копировать (Ctrl+C)", {160, 440, 113, 25}},
            {"BPaste", "Вставить (Ctrl+V)", {280, 440, 113, 25}},
            {"BClose", "Закрыть", {438, 440, 75, 25}},
        };
        int previousRight = 0;
        for (const auto& expected : buttons) {
            QPushButton* button = Button(expected.name);
            QVERIFY2(button, expected.name);
            QCOMPARE(button->text(), QString::fromUtf8(expected.caption));
            const QRect geometry = button->geometry();
            QCOMPARE(geometry.top(), expected.geometry.top());
            QCOMPARE(geometry.height(), expected.geometry.height());
            QCOMPARE(geometry.right(), expected.geometry.right());
            QVERIFY(geometry.left() <= expected.geometry.left());
            QVERIFY(geometry.left() > previousRight);
            QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) + 4 < geometry.width(), expected.name);
            previousRight = geometry.right();
        }
        QVERIFY(Button("BClose")->isDefault());

        QCOMPARE(Grid()->ColCount(), 49);
        QCOMPARE(Grid()->ColWidth(1), 0);
        QCOMPARE(Grid()->HexColor(), form_->palette().color(QPalette::Base));
        QCOMPARE(Grid()->HexOffsetColor(), QColor(192, 192, 192));
        QCOMPARE(Grid()->HexHeadingColor(), QColor(192, 192, 192));
    }

private slots:
    void init() {
        prompter_ = std::make_unique<ScriptedPrompter>();
        form_ = std::make_unique<THexEditForm>(*prompter_);
        QGuiApplication::clipboard()->clear();
    }
    void cleanup() {
        form_.reset();
        prompter_.reset();
    }

    // Made when first needed, the controls are checked in the dialog's first
    // opening: it must look as one made at once.
    void layoutAndGrid_data() {
        QTest::addColumn<ControlCreation>("controls");
        QTest::newRow("made at once") << ControlCreation::AtOnce;
        QTest::newRow("made when first needed") << ControlCreation::WhenFirstNeeded;
    }
    void layoutAndGrid() {
        QFETCH(ControlCreation, controls);
        form_ = std::make_unique<THexEditForm>(*prompter_, controls);
        if (controls == ControlCreation::AtOnce) {
            VerifyLayoutAndGrid();
            return;
        }
        // A long block, whose rows fit beside the vertical scroll bar only
        // once the offset column is fitted: no horizontal bar from the start.
        image_ = Block(516);
        EditBlock([&] {
            VerifyLayoutAndGrid();
            QVERIFY(Grid()->verticalScrollBar()->isVisible());
            QVERIFY(!Grid()->horizontalScrollBar()->isVisible());
            form_->close();
        });
    }

    // A dialog made for later use has no controls until its first edit,
    // then makes them once: the second edit finds the same grid and a single
    // pair of shortcuts, which would clash if doubled.
    void controlsWaitForTheFirstEdit() {
        form_ = std::make_unique<THexEditForm>(*prompter_, ControlCreation::WhenFirstNeeded);
        QCOMPARE(form_->findChildren<QObject*>(), QList<QObject*>());
        QVERIFY(Grid() == nullptr);
        form_->winId();  // as the main window does before it opens the dialog

        image_ = Block(32);
        EditBlock([&] {
            QCOMPARE(form_->focusWidget(), static_cast<QWidget*>(Grid()));
            QTest::keyClicks(Grid(), QStringLiteral("C0DE"));
            QTest::mouseClick(Button("BClose"), Qt::LeftButton);
        });
        QCOMPARE(image_, Bytes("C0DE") + Block(32).mid(2));

        const THexGridEditor* grid = Grid();
        SetClipboard(QStringLiteral("FF"));
        prompter_->Answers << MessageAnswer::Yes;
        EditBlock([&] {
            QTest::keyClick(Grid(), Qt::Key_V, Qt::ControlModifier);
            form_->close();
        });
        QCOMPARE(Grid(), grid);
        QCOMPARE(form_->findChildren<QShortcut*>().size(), 2);
        QCOMPARE(prompter_->Texts(), (QStringList{SizeQuestion, Changed}));
        QCOMPARE(image_, Bytes("FFDE") + Block(32).mid(2));
    }

    void tabMovesFromTheGridThroughTheButtons() {
        Open(Block(12));
        Grid()->setFocus();
        for (const char* name : {"BUndo", "BCopy", "BPaste", "BClose"}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Button(name)));
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Grid()));
    }

    void aLongBlockShowsWholeRows() {
        Open(Block(516));
        QCOMPARE(Grid()->RowCount(), 34);
        QVERIFY(Grid()->verticalScrollBar()->isVisible());
        QVERIFY(!Grid()->horizontalScrollBar()->isVisible());
        const QRect lastDigit = Grid()->CellRect(48, 1);
        QVERIFY(!lastDigit.isEmpty());
        QVERIFY(lastDigit.right() < Grid()->viewport()->width());
        QVERIFY(Grid()->ColWidth(0) > Grid()->fontMetrics().horizontalAdvance(QStringLiteral("00000000")));
        QCOMPARE(Grid()->Col(), 2);
        QCOMPARE(Grid()->Row(), 1);
    }

    // The offset column is fitted whenever the dialog opens: a later opening
    // leaves it as the first made it, and whole rows still show.
    void reopeningKeepsTheOffsetColumn() {
        Open(Block(12));
        const int width = Grid()->ColWidth(0);
        form_->hide();
        Open(Block(516));
        QCOMPARE(Grid()->ColWidth(0), width);
        QVERIFY(Grid()->CellRect(48, 1).right() < Grid()->viewport()->width());
        QVERIFY(!Grid()->horizontalScrollBar()->isVisible());
    }

    void copyPutsTheBlockOnTheClipboard_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("start");
        QTest::newRow("12 bytes") << 12 << "00112233445566778899AABB";
        QTest::newRow("516 bytes") << 516 << "00112233445566778899AABBCCDDEEFF10213243";
    }
    void copyPutsTheBlockOnTheClipboard() {
        QFETCH(int, size);
        QFETCH(QString, start);
        Open(Block(size));
        QTest::mouseClick(Button("BCopy"), Qt::LeftButton);
        const QString text = QGuiApplication::clipboard()->text();
        QCOMPARE(text.size(), 2 * size);
        QVERIFY(text.startsWith(start));
        QCOMPARE(QByteArray::fromHex(text.toLatin1()), Block(size));
        QCOMPARE(text, text.toUpper());
        QCOMPARE(form_->ClipText, text);
        QCOMPARE(prompter_->Messages.size(), 1);
        VerifyInformation(prompter_->Messages[0], QStringLiteral("Данные скопированы."));
    }

    void copyThenPasteChangesNothing() {
        Open(Block(516));
        QTest::mouseClick(Button("BCopy"), Qt::LeftButton);
        QTest::mouseClick(Button("BPaste"), Qt::LeftButton);
        QCOMPARE(prompter_->Messages.size(), 2);
        VerifyInformation(prompter_->Messages[1], Unchanged);
        QCOMPARE(Grid()->Data(), Block(516));
    }

    void paste_data() {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QList<MessageAnswer>>("answers");  // empty: no question expected
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<QString>("closing");  // empty: no message after the question

        const QList<MessageAnswer> none;
        const QList<MessageAnswer> yes{MessageAnswer::Yes};
        const QList<MessageAnswer> no{MessageAnswer::No};
        const QByteArray original = Block(12);

        QTest::newRow("exact, other bytes")
            << "FFEEDDCCBBAA998877665544" << none << Bytes("FFEEDDCCBBAA998877665544") << Changed;
        QTest::newRow("exact, same bytes") << "00112233445566778899AABB" << none << original << Unchanged;
        QTest::newRow("lower case") << "ffeeddccbbaa998877665544" << none << Bytes("FFEEDDCCBBAA998877665544")
                                    << Changed;
        QTest::newRow("short, yes: the rest keeps its values")
            << "0102030405" << yes << Bytes("01020304055566778899AABB") << Changed;
        QTest::newRow("short, no") << "0102030405" << no << original << QString();
        QTest::newRow("long, yes: only the first 24 characters count")
            << "FFEEDDCCBBAA998877665544" "3322" << yes << Bytes("FFEEDDCCBBAA998877665544") << Changed;
        QTest::newRow("long, no") << "FFEEDDCCBBAA998877665544" "3322" << no << original << QString();
        QTest::newRow("odd length: the last character is ignored")
            << "A1B" << yes << Bytes("A1112233445566778899AABB") << Changed;
        QTest::newRow("not hexadecimal from the third pair on")
            << "A1B2ZZ0000000000000000FF" << none << Bytes("A1B2223344556677") + Bytes("8899AABB") << Changed;
        QTest::newRow("not hexadecimal in a pair's low digit")
            << "A1B2CG0000000000000000FF" << none << Bytes("A1B2223344556677") + Bytes("8899AABB") << Changed;
        QTest::newRow("not hexadecimal from the first pair on")
            << "X1B2C3D4E5F60718293A4B5C" << none << original << Unchanged;
        QTest::newRow("digits of another script are no hexadecimal digits")
            << QStringLiteral("ＦＦ") + "EEDDCCBBAA998877665544" << none << original << Unchanged;
        QTest::newRow("line breaks and blanks are dropped")
            << " FFEEDDCC BBAA9988\r\n77665544\r\n" << none << Bytes("FFEEDDCCBBAA998877665544") << Changed;
        QTest::newRow("empty clipboard, yes") << "" << yes << original << Unchanged;
        QTest::newRow("empty clipboard, no") << "" << no << original << QString();
    }
    void paste() {
        QFETCH(QString, clipboard);
        QFETCH(QList<MessageAnswer>, answers);
        QFETCH(QByteArray, expected);
        QFETCH(QString, closing);
        Open(Block(12));
        QVERIFY(Grid()->SetCurrentCell(6, 1));
        if (clipboard.isEmpty())
            QGuiApplication::clipboard()->clear();
        else
            SetClipboard(clipboard);
        prompter_->Answers = answers;

        QTest::mouseClick(Button("BPaste"), Qt::LeftButton);

        QCOMPARE(Grid()->Data(), expected);
        QCOMPARE(image_, Block(12));  // nothing reaches the profile before the dialog closes
        QCOMPARE(Grid()->Col(), 6);
        QCOMPARE(Grid()->Row(), 1);
        QVERIFY(prompter_->Answers.isEmpty());
        int next = 0;
        if (!answers.isEmpty()) {
            const RecordedMessage& question = prompter_->Messages[next++];
            QCOMPARE(question.Text, SizeQuestion);
            QCOMPARE(question.Caption, QStringLiteral("Вопрос"));
            QVERIFY(question.Icon == MessageIcon::Question);
            QVERIFY(question.Buttons == MessageButtons::YesNo);
            QCOMPARE(question.Owner.data(), static_cast<QWidget*>(form_.get()));
        }
        if (!closing.isEmpty()) VerifyInformation(prompter_->Messages[next++], closing);
        QCOMPARE(prompter_->Messages.size(), next);
    }

    void undoRestoresTheBlockAsOpened_data() {
        QTest::addColumn<bool>("pasteLast");
        QTest::newRow("after typing") << false;
        QTest::newRow("after a paste") << true;
    }
    void undoRestoresTheBlockAsOpened() {
        QFETCH(bool, pasteLast);
        Open(Block(40));
        QTest::keyClicks(Grid(), QStringLiteral("9876"));
        SetClipboard(QStringLiteral("ABCDEF"));
        prompter_->Answers << MessageAnswer::Yes;
        QTest::mouseClick(Button("BPaste"), Qt::LeftButton);
        if (!pasteLast) {
            Grid()->setFocus();
            QTest::keyClicks(Grid(), QStringLiteral("55"));
        }
        QVERIFY(Grid()->Data() != Block(40));
        QVERIFY(Grid()->SetCurrentCell(9, 2));
        prompter_->Clear();

        QTest::mouseClick(Button("BUndo"), Qt::LeftButton);

        QCOMPARE(Grid()->Data(), Block(40));
        QCOMPARE(Grid()->Col(), 9);
        QCOMPARE(Grid()->Row(), 2);
        QVERIFY(prompter_->Messages.isEmpty());
    }

    void ctrlShortcuts_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("message");  // empty: nothing happens
        const int ctrl = Qt::ControlModifier;
        for (const char* target : {"HexGrid", "BUndo"}) {
            const QByteArray from = QByteArray(" from ") + target;
            QTest::newRow("Ctrl+C" + from) << target << int(Qt::Key_C) << ctrl << "Данные скопированы.";
            QTest::newRow("Ctrl+V" + from) << target << int(Qt::Key_V) << ctrl << Changed;
            QTest::newRow("Ctrl+Shift+C" + from) << target << int(Qt::Key_C) << int(ctrl | Qt::ShiftModifier) << "";
            QTest::newRow("Ctrl+Alt+V" + from) << target << int(Qt::Key_V) << int(ctrl | Qt::AltModifier) << "";
        }
        QTest::newRow("Ctrl+Alt+C from HexGrid") << "HexGrid" << int(Qt::Key_C) << int(ctrl | Qt::AltModifier) << "";
        QTest::newRow("Ctrl+Shift+V from BUndo") << "BUndo" << int(Qt::Key_V) << int(ctrl | Qt::ShiftModifier) << "";
    }
    void ctrlShortcuts() {
        QFETCH(QString, target);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, message);
        Open(Block(12));
        SetClipboard(QStringLiteral("FFEEDDCCBBAA998877665544"));
        auto* widget = form_->findChild<QWidget*>(target);
        widget->setFocus();

        QTest::keyClick(widget, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

        QStringList expectedTexts;
        if (!message.isEmpty()) expectedTexts << message;
        QCOMPARE(prompter_->Texts(), expectedTexts);
        const bool pasted = message == Changed;
        QCOMPARE(Grid()->Data(), pasted ? Bytes("FFEEDDCCBBAA998877665544") : Block(12));
        if (key == Qt::Key_C && !message.isEmpty()) QCOMPARE(form_->ClipText, QStringLiteral("00112233445566778899AABB"));
    }

    void everyWayOfClosingKeepsTheEdits_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("close box") << "close box";
        QTest::newRow("BClose") << "BClose";
        QTest::newRow("Enter in the grid") << "Enter";
    }
    void everyWayOfClosingKeepsTheEdits() {
        QFETCH(QString, way);
        image_ = Block(32);
        EditBlock([&] {
            QTest::keyClicks(Grid(), QStringLiteral("C0DE"));
            QCOMPARE(image_, Block(32));
            if (way == "close box")
                form_->close();
            else if (way == "BClose")
                QTest::mouseClick(Button("BClose"), Qt::LeftButton);
            else
                QTest::keyClick(Grid(), Qt::Key_Return);
        });
        QCOMPARE(image_, Bytes("C0DE") + Block(32).mid(2));
    }

    // The dialog works on its own copy: bytes of the caller that change or go
    // away while it is open are neither restored by undo nor written to.
    void theCallersBytesMayChangeWhileOpen() {
        image_ = Block(32);
        EditBlock([&] {
            QTest::keyClicks(Grid(), QStringLiteral("C0DE"));
            image_ = QByteArray(64, '\x77');
            QTest::mouseClick(Button("BUndo"), Qt::LeftButton);
            QCOMPARE(Grid()->Data(), Block(32));
            Grid()->setFocus();
            QVERIFY(Grid()->SetCurrentCell(2, 1));
            QTest::keyClicks(Grid(), QStringLiteral("AB"));
            form_->close();
        });
        QCOMPARE(image_, Bytes("AB") + Block(32).mid(1));
    }

    void escapeDoesNotClose() {
        image_ = Block(12);
        EditBlock([&] {
            QTest::keyClick(Grid(), Qt::Key_Escape);
            QTest::keyClick(Button("BUndo"), Qt::Key_Escape);
            QVERIFY(form_->isVisible());
            form_->close();
        });
        QVERIFY(prompter_->Messages.isEmpty());
    }

    void everyUseStartsOnTheHighDigitOfByte0() {
        image_ = Block(516);
        EditBlock([&] {
            Grid()->setFocus();
            QTest::keyClick(Grid(), Qt::Key_PageDown);
            QTest::keyClick(Grid(), Qt::Key_End);
            Button("BCopy")->setFocus();
            QVERIFY(Grid()->Row() > 1);
            form_->close();
        });
        image_ = Block(516);
        EditBlock([&] {
            QCOMPARE(Grid()->Col(), 2);
            QCOMPARE(Grid()->Row(), 1);
            QCOMPARE(Grid()->TopRow(), 1);
            QCOMPARE(form_->focusWidget(), static_cast<QWidget*>(Grid()));
            QTest::keyClick(Grid(), Qt::Key_7);
            form_->close();
        });
        QCOMPARE(image_, Bytes("70") + Block(516).mid(1));
    }
};

TEMBREL_GUI_TEST_MAIN(TestHexEditForm)
#include "test_hex_edit_form.moc"
