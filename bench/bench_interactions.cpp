// What a user waits for in the main window with the largest library, each
// interaction timed from its input event until the events it caused are
// processed:
//   bench_interactions APP_DIR PROFILE [ROUNDS]
// The window is made as the program makes it (the dialogs and the pages
// made when first needed, the library read on a thread once the window is
// up), opens PROFILE, and waits until the library is in. Each round, on the
// page of the data blocks:
//   choose:  the down arrow key in the block list CBox_AC_RX_16, which puts
//            the next preset into the profile;
//   open:    a click on "Пресеты" until the presets window is up, filled
//            with the presets of the category it shows (open_first: the
//            first round, which also makes the window's controls);
//   switch:  in that window, the down arrow key in its category list
//            (CBPresetsType), which lists the next category; then the
//            category it opened on is chosen again and the window closed
//            (not timed);
//   undo:    Ctrl+Z, which takes the chosen preset back.
// Every category of the library should be full. Prints the median of each
// over the rounds, in microseconds.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QListView>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <string>

#include "WindowBench.h"
#include "core/presets/PresetTable.h"
#include "core/profile/BlockCatalogue.h"
#include "core/profile/ProfileDocument.h"
#include "core/settings/AppSettings.h"
#include "ui/common/EditorContext.h"
#include "ui/common/TembrelApplication.h"
#include "ui/hexedit/THexEditForm.h"
#include "ui/main/TMainForm.h"
#include "ui/presets/TPresetsForm.h"
#include "ui/session/EditorSession.h"

using namespace tembrel;
using namespace tembrel::bench;

namespace {

constexpr BlockKind ChosenKind = BlockKind::AC_RX_16;
constexpr int LibraryWaitMs = 60000;

template <typename T>
T* Child(const QObject& window, const QString& name) {
    T* child = window.findChild<T*>(name);
    if (!child) Fail("no " + name.toStdString() + " in " + window.objectName().toStdString());
    return child;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: %s APP_DIR PROFILE [ROUNDS]\n", argv[0]);
        return 2;
    }
    const std::string appDir = std::string(argv[1]) + "/";
    const QString profile = QString::fromLocal8Bit(argv[2]);
    const int rounds = RoundsArgument(argc, argv, 3, 21);
    UseOffscreenPlatformUnlessTold();
    YesPrompter prompter;
    TembrelApplication app(argc, argv);
    app.SetErrorPrompter(&prompter);

    // As main() makes them, over a program folder that holds the settings
    // and the library.
    ProfileDocument document;
    EditorSession session(document, prompter);
    AppSettings settings;
    PresetTable presets(appDir);
    THexEditForm hexEditForm(prompter, ControlCreation::WhenFirstNeeded);
    TPresetsForm presetsForm(presets, session, prompter, ControlCreation::WhenFirstNeeded);
    const EditorContext context{appDir, session, settings, prompter, presets, hexEditForm,
                                presetsForm, true, ControlCreation::WhenFirstNeeded, std::string()};
    TMainForm mainForm(context);
    mainForm.show();
    mainForm.activateWindow();
    if (!QTest::qWaitForWindowActive(&mainForm)) Fail("the main window did not become active");
    mainForm.Session().OpenNamed(profile);
    if (!document.IsOpen()) Fail("the profile did not open: " + profile.toStdString());
    for (QElapsedTimer waited; mainForm.PresetLibraryLoading();) {
        if (waited.isValid() && waited.elapsed() > LibraryWaitMs) Fail("the library did not load");
        if (!waited.isValid()) waited.start();
        QTest::qWait(5);
    }
    ProcessPendingEvents();

    auto* pages = Child<QTabWidget>(mainForm, QStringLiteral("PageControl"));
    pages->setCurrentWidget(Child<QWidget>(mainForm, QStringLiteral("TSData")));
    auto* blockList = Child<QComboBox>(mainForm, QStringLiteral("CBox_") + QLatin1String(CatalogueRowOf(ChosenKind).ShortName));
    auto* presetsButton = Child<QPushButton>(mainForm, QStringLiteral("BPresets"));
    QAction* undo = Child<QAction>(mainForm, QStringLiteral("NUndo"));
    const std::size_t count = presets[ChosenKind].Presets.size();
    if (count < 3 || blockList->count() != static_cast<int>(count) + 1)
        Fail("the block list does not hold the category's presets");
    // A preset that is neither the first nor the last, so that the arrow key moves.
    if (blockList->currentIndex() < 1 || blockList->currentIndex() + 1 >= blockList->count())
        blockList->setCurrentIndex(static_cast<int>(count / 2));
    ProcessPendingEvents();

    Report report;
    for (int round = 0; round < rounds; ++round) {
        // Choosing the next preset in the block list.
        blockList->setFocus();
        const int chosenBefore = blockList->currentIndex();
        Clock::time_point start = Clock::now();
        QTest::keyClick(blockList, Qt::Key_Down);
        ProcessPendingEvents();
        report.Add("choose_us", MicrosecondsSince(start));
        if (blockList->currentIndex() != chosenBefore + 1 || !undo->isEnabled())
            Fail("choosing a preset changed nothing");

        // The presets window, and its category switched while it is open.
        bool opened = false;
        QTimer::singleShot(0, &presetsForm, [&] {
            ProcessPendingEvents();
            const double opening = MicrosecondsSince(start);
            auto* kinds = Child<QComboBox>(presetsForm, QStringLiteral("CBPresetsType"));
            auto* list = Child<QListView>(presetsForm, QStringLiteral("LBPresets"));
            if (!presetsForm.isVisible() || list->model()->rowCount() < 2) Fail("the presets window is not up and filled");
            report.Add(round == 0 ? "open_first_us" : "open_us", opening);

            const int kindBefore = kinds->currentIndex();
            kinds->setFocus();
            start = Clock::now();
            QTest::keyClick(kinds, kindBefore + 1 < kinds->count() ? Qt::Key_Down : Qt::Key_Up);
            ProcessPendingEvents();
            report.Add("switch_us", MicrosecondsSince(start));
            const auto kind = BlockKindAt(kinds->currentIndex());
            if (kinds->currentIndex() == kindBefore || !kind ||
                list->model()->rowCount() != static_cast<int>(presets[*kind].Presets.size()) + 1)
                Fail("switching the category did not list its presets");
            // Back, so that the next round opens on the same category.
            QTest::keyClick(kinds, kindBefore < kinds->currentIndex() ? Qt::Key_Up : Qt::Key_Down);
            QTest::mouseClick(Child<QPushButton>(presetsForm, QStringLiteral("BClose")), Qt::LeftButton);
            opened = true;
        });
        start = Clock::now();
        QTest::mouseClick(presetsButton, Qt::LeftButton);
        if (!opened) Fail("the presets window did not open");
        ProcessPendingEvents();
        // A window manager gives the main window back the focus when the
        // dialog closes; the offscreen platform has none.
        mainForm.activateWindow();
        if (!QTest::qWaitForWindowActive(&mainForm)) Fail("the main window did not become active again");

        // Undo of the chosen preset, with the key the menu names.
        blockList->setFocus();
        start = Clock::now();
        QTest::keyClick(blockList, Qt::Key_Z, Qt::ControlModifier);
        ProcessPendingEvents();
        report.Add("undo_us", MicrosecondsSince(start));
        if (blockList->currentIndex() != chosenBefore) Fail("the undo did not take the preset back");
    }
    report.Print();
    return 0;
}
