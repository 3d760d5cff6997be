// The smallest window an editor of this kind could open: a main window of the
// editor's size with a menu bar, four tabs and one line of text. Started like
// the editor (application, show, event loop), it is the floor its time to
// ready is measured against: it is ready when it goes idle after its window
// mapped, which it does at once.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

struct MenuRow {
    const char* Title;
    const char* Items[3];
};

constexpr MenuRow Menus[] = {
    {"&Файл", {"Открыть...", "Сохранить", "Выход"}},
    {"&Правка", {"Отменить", "Повторить", "Копировать"}},
    {"&Справка", {"Руководство", "О программе", nullptr}},
};

constexpr const char* TabTitles[] = {"Усиление", "Фильтры", "Маршруты", "Блоки"};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Floor window"));
    window.resize(642, 517);

    for (const MenuRow& row : Menus) {
        QMenu* menu = window.menuBar()->addMenu(QString::fromUtf8(row.Title));
        for (const char* item : row.Items)
            if (item) menu->addAction(QString::fromUtf8(item));
    }

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(new QLabel(QString::fromUtf8("Профиль не открыт")));
    auto* tabs = new QTabWidget;
    for (const char* title : TabTitles) tabs->addTab(new QWidget, QString::fromUtf8(title));
    layout->addWidget(tabs);
    window.setCentralWidget(central);

    window.show();
    return app.exec();
}
