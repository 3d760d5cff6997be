// A preset's caption saved as the Presets window saves it, against one
// rewrite of the same file:
//   bench_preset_save APP_DIR [ROUNDS]
// The window (TPresetsForm) is made over a preset table with the library of
// APP_DIR/Presets loaded, shows the largest category (AC_RX_16) and has the
// preset in its middle selected. Each round puts a new caption into the
// caption field (not timed) and then times
//   save:    a click on "Сохранить" until the events it caused are processed:
//            the file changed, the category read again, the list refilled
//            and the preset selected again, as the window does it;
//   rewrite: the file as the save left it written once more
//            (ReplaceFileContents with the same bytes: written, flushed to
//            disk, renamed), the least any save of that file has to do.
// The two run in turn, so that the disk's changing speed falls on both
// alike. Prints the medians over the rounds: save_us, rewrite_us, and
// ratio, the median of each round's save over its rewrite. The library is
// changed: give it a copy.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <string>

#include "WindowBench.h"
#include "core/files/FileAccess.h"
#include "core/presets/PresetTable.h"
#include "core/profile/BlockCatalogue.h"
#include "core/profile/ProfileDocument.h"
#include "ui/common/TembrelApplication.h"
#include "ui/presets/TPresetsForm.h"
#include "ui/session/EditorSession.h"

using namespace tembrel;
using namespace tembrel::bench;

namespace {

constexpr BlockKind LargestKind = BlockKind::AC_RX_16;

template <typename T>
T* Child(const QWidget& window, const char* name) {
    T* child = window.findChild<T*>(QLatin1String(name));
    if (!child) Fail(std::string("the presets window has no ") + name);
    return child;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s APP_DIR [ROUNDS]\n", argv[0]);
        return 2;
    }
    const std::string appDir = std::string(argv[1]) + "/";
    const int rounds = RoundsArgument(argc, argv, 2, 21);
    UseOffscreenPlatformUnlessTold();
    YesPrompter prompter;
    TembrelApplication app(argc, argv);
    app.SetErrorPrompter(&prompter);

    ProfileDocument document;
    EditorSession session(document, prompter);
    PresetTable presets(appDir);
    presets.LoadAllPresets();
    const std::size_t count = presets[LargestKind].Presets.size();
    if (count < 2) Fail("no library in " + appDir + "Presets");
    const std::string path = presets.FilePath(LargestKind);

    TPresetsForm form(presets, session, prompter);
    form.show();
    ProcessPendingEvents();
    auto* kinds = Child<QComboBox>(form, "CBPresetsType");
    auto* list = Child<QListView>(form, "LBPresets");
    auto* caption = Child<QLineEdit>(form, "ECaption");
    auto* save = Child<QPushButton>(form, "BSave");
    kinds->setFocus();
    for (int key = 0; key < BlockKindCount && kinds->currentIndex() < KindIndex(LargestKind); ++key)
        QTest::keyClick(kinds, Qt::Key_Down);
    if (kinds->currentIndex() != KindIndex(LargestKind) || list->model()->rowCount() != static_cast<int>(count) + 1)
        Fail("the presets window does not list the largest category");
    const int item = static_cast<int>(count / 2) + 1;  // item 0 is the profile's own block
    list->setCurrentIndex(list->model()->index(item, 0));
    ProcessPendingEvents();

    Report report;
    for (int round = 0; round < rounds; ++round) {
        // Another caption than the one shown, also in the first round of a
        // run that meets the library as the last run left it.
        const QString first = QStringLiteral("Салон, вариант А");
        const QString typed = caption->text() == first ? QStringLiteral("Салон, вариант Б") : first;
        caption->setFocus();
        caption->setText(typed);  // Cyrillic, which QTest cannot type
        ProcessPendingEvents();

        const Clock::time_point start = Clock::now();
        QTest::mouseClick(save, Qt::LeftButton);
        ProcessPendingEvents();
        const double saving = MicrosecondsSince(start);

        // A new caption keeps the preset in its place.
        if (presets[LargestKind].Presets.Caption(static_cast<std::size_t>(item - 1)) != typed.toStdString() ||
            list->currentIndex().row() != item || caption->text() != typed)
            Fail("the save did not reach the table or the window");

        const std::string bytes = *ReadFileIfExists(path);
        const Clock::time_point rewriteStart = Clock::now();
        ReplaceFileContents(path, bytes);
        const double rewriting = MicrosecondsSince(rewriteStart);

        report.Add("save_us", saving);
        report.Add("rewrite_us", rewriting);
        report.Add("ratio", saving / rewriting);
    }
    report.Print();
    return 0;
}
