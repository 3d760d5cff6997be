// The program's file dialogs under a C system locale: sizes, dates and the
// folder type in Russian, sorting by size and date by value, and columns
// wide enough for their texts.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <functional>

#include "app/QtTranslation.h"
#include "support/GuiTestMain.h"
#include "ui/common/QtPrompter.h"
#include "ui/session/ProfileFileTexts.h"

using namespace tembrel;

namespace {

enum Column { Name, Size, Type, Date };

struct Entry {
    const char* Name;  // a name ending in '/' is a folder
    qint64 Size;
    QDateTime Modified;
};

// Makes the entries in `folder`, files of the given size and modification time.
void Make(const QDir& folder, const QList<Entry>& entries) {
    for (const Entry& entry : entries) {
        const QString name = QString::fromUtf8(entry.Name);
        if (name.endsWith(QLatin1Char('/'))) {
            QVERIFY(folder.mkdir(name.chopped(1)));
            continue;
        }
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(QByteArray(entry.Size, '\0')), entry.Size);
        QVERIFY(file.flush());  // else closing the file would set its time again
        QVERIFY(file.setFileTime(entry.Modified, QFileDevice::FileModificationTime));
    }
}

// Opens the program's open or save dialog on `folder`, waits until its
// detail view lists `rows` entries, and does `look` with the view.
void WithDialog(bool save, const QString& folder, int rows, const std::function<void(QTreeView*)>& look) {
    bool looked = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        [&] {
            auto* view = dialog->findChild<QTreeView*>();
            QVERIFY(view);
            QTRY_COMPARE(view->model()->rowCount(view->rootIndex()), rows);
            look(view);
            looked = true;
        }();
        dialog->reject();
    });
    QtPrompter prompter;
    const FileDialogRequest request{QString::fromUtf8(ProfileFilter), folder};
    const QString chosen =
        save ? prompter.AskSaveFileName(nullptr, request) : prompter.AskOpenFileName(nullptr, request);
    QVERIFY(chosen.isEmpty());
    QVERIFY(looked);
}

QString Cell(const QTreeView* view, int row, int column) {
    return view->model()->index(row, column, view->rootIndex()).data().toString();
}

// The row that shows `name`, or -1.
int RowOf(const QTreeView* view, const QString& name) {
    for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
        if (Cell(view, row, Name) == name) return row;
    return -1;
}

const QLocale Russian(QLocale::Russian, QLocale::Russia);

}  // namespace

class TestFileDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        InstallQtTranslation(*qApp);
        // The fault shows only where the system's locale is not Russian.
        QVERIFY2(QLocale::system().formattedDataSize(4828) != Russian.formattedDataSize(4828),
                 "run under a C system locale");
    }

    void showsDetailsInRussian_data() {
        QTest::addColumn<bool>("save");
        QTest::newRow("open") << false;
        QTest::newRow("save") << true;
    }
    void showsDetailsInRussian() {
        QFETCH(bool, save);
        QTemporaryDir folder;
        const QDateTime modified(QDate(2025, 1, 17), QTime(9, 40));
        Make(QDir(folder.path()), {{"car.apf", 4828, modified},
                                   {"headset.apf", 4828, QDateTime(QDate(2025, 2, 5), QTime(18, 2))},
                                   {"notes.apf", 12, QDateTime(QDate(2024, 12, 3), QTime(14, 25))},
                                   {"Архив/", 0, {}}});
        WithDialog(save, folder.path(), 4, [&](QTreeView* view) {
            const int file = RowOf(view, QStringLiteral("car.apf"));
            const int archive = RowOf(view, QStringLiteral("Архив"));
            QVERIFY(file >= 0 && archive >= 0);
            QCOMPARE(Cell(view, file, Size), Russian.formattedDataSize(4828));
            QCOMPARE(Cell(view, file, Date), Russian.toString(modified, QLocale::ShortFormat));
            QCOMPARE(Cell(view, archive, Size), QString());
            QCOMPARE(Cell(view, archive, Type), QStringLiteral("Папка"));

            // Every column shows its texts and its title whole, and all fit in the view.
            const QHeaderView* header = view->header();
            const QAbstractItemView* items = view;
            for (int column = Name; column <= Date; ++column)
                QVERIFY2(header->sectionSize(column) >=
                             std::max(items->sizeHintForColumn(column), header->sectionSizeHint(column)),
                         qPrintable(QStringLiteral("column %1 clipped").arg(column)));
            QVERIFY(header->length() <= view->viewport()->width());

            // A picture to look at, written only when TEMBREL_SHOTS_DIR names a folder.
            if (const QString shots = qEnvironmentVariable("TEMBREL_SHOTS_DIR"); !shots.isEmpty() && !save)
                view->window()->grab().save(QDir(shots).filePath(QStringLiteral("file-dialog-ru.png")));
        });
    }

    // The view sorts in the file system model, by size and time, not by
    // the texts shown (which would put "1,95 КиБ" before "5 байт").
    void sortsBySizeAndDateByValue_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("ascending");
        QTest::newRow("size") << int(Size) << QStringList{"small.apf", "middle.apf", "big.apf"};
        QTest::newRow("date") << int(Date) << QStringList{"middle.apf", "big.apf", "small.apf"};
    }
    void sortsBySizeAndDateByValue() {
        QFETCH(int, column);
        QFETCH(QStringList, ascending);
        QTemporaryDir folder;
        Make(QDir(folder.path()), {{"small.apf", 5, QDateTime(QDate(2025, 2, 5), QTime(18, 2))},
                                   {"middle.apf", 2000, QDateTime(QDate(2024, 12, 3), QTime(14, 25))},
                                   {"big.apf", 100000, QDateTime(QDate(2025, 1, 17), QTime(9, 40))}});
        WithDialog(false, folder.path(), 3, [&](QTreeView* view) {
            const auto names = [view] {
                QStringList shown;
                for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
                    shown << Cell(view, row, Name);
                return shown;
            };
            view->sortByColumn(column, Qt::AscendingOrder);
            QTRY_COMPARE(names(), ascending);
            view->sortByColumn(column, Qt::DescendingOrder);
            std::reverse(ascending.begin(), ascending.end());
            QTRY_COMPARE(names(), ascending);
        });
    }
};

TEMBREL_GUI_TEST_MAIN(TestFileDialog)
#include "test_file_dialog.moc"
