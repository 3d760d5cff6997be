// Draws the pictures of the user's guide from the real windows, offscreen,
// over a small example profile and preset library of our own:
// make_guide_pictures FOLDER writes FOLDER/<picture>.png.
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <cstdio>

#include "app/QtTranslation.h"
#include "core/presets/HexText.h"
#include "core/profile/BlockCatalogue.h"
#include "support/MainFormHarness.h"
#include "support/TestFiles.h"
#include "ui/common/TembrelApplication.h"
#include "ui/main/ParameterTable.h"

using namespace tembrel;
using namespace tembrel::test;

namespace {

// The example data hangs together through these two kinds: the library holds presets for both, and
// the profile's block of the first kind is built from the same numbers as one of its presets. The
// program then drives one form through a fixed series of states, each picture showing what the
// steps before it left behind, so moving a step changes the later pictures.
constexpr BlockKind DrcKind = BlockKind::DRC;
constexpr BlockKind NoiseReductionKind = BlockKind::NoiseReduction;

// Example data: a block whose bytes step by `step` from `first`.
std::string ExampleBlock(BlockKind kind, int first, int step) {
    // The size comes from the catalogue, so the text always fills the main part exactly. Values
    // wrap at 256; first 0x10 with step 3 gives 10, 13, 16 and so on.
    std::vector<std::uint8_t> bytes(CatalogueRowOf(kind).MainSize);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(first + step * int(i));
    return EncodeHex(bytes.data(), bytes.size());
}

// The example profile: version 01 05, size 12 D4, every parameter at a
// middle value, and the DRC block equal to the second example preset.
QByteArray ExampleProfile() {
    ProfileImage image{};
    image[FieldOffset(FieldId::Version1)] = 0x01;
    image[FieldOffset(FieldId::Version2)] = 0x05;
    image[FieldOffset(FieldId::ProfileSize1)] = 0x12;
    image[FieldOffset(FieldId::ProfileSize2)] = 0xD4;
    // Check boxes are off at every third row, counted from row 0. A slider value stays within 0 to
    // its maximum: row 5 with a maximum of 10 gets 35 % 11 = 2. A row without a maximum gets five
    // times its index, cut to a byte.
    for (std::size_t i = 0; i < ParameterRows.size(); ++i) {
        const ParameterRow& row = ParameterRows[i];
        if (row.Partner == FieldPartner::List) continue;
        if (row.Partner == FieldPartner::CheckBox)
            image[FieldOffset(row.Field)] = i % 3 ? 1 : 0;
        else
            image[FieldOffset(row.Field)] = static_cast<std::uint8_t>(row.SliderMaximum > 0 ? (i * 7) % (row.SliderMaximum + 1)
                                                                                   : i * 5);
    }
    // Written after the loop so that no parameter value can replace these bytes. The start 0x10
    // and step 3 must stay the same as in DRC preset 00000002, or the block no longer equals that
    // preset.
    DecodeHex(ExampleBlock(DrcKind, 0x10, 3), image.data() + CatalogueRowOf(DrcKind).MainOffset,
              CatalogueRowOf(DrcKind).MainSize);
    return QByteArray(reinterpret_cast<const char*>(image.data()), int(image.size()));
}

QMap<QString, QByteArray> ExampleLibrary() {
    // The pictures depend on these records: the search text typed in main occurs in all three
    // captions, and main selects row 2 of the presets list.
    const std::vector<PresetRecord> drc{
        {"00000001", "Пример: без сжатия", "Пример пресета для руководства.", ExampleBlock(DrcKind, 0, 0), ""},
        {"00000002", "Пример: мягкое сжатие", "Пример пресета для руководства.",
         ExampleBlock(DrcKind, 0x10, 3), ""},
        {"00000003", "Пример: сильное сжатие", "Пример пресета для руководства.", ExampleBlock(DrcKind, 0x40, 5),
         ""},
    };
    const std::vector<PresetRecord> noise{
        {"00000001", "Пример: выключено", "Пример пресета для руководства.",
         ExampleBlock(NoiseReductionKind, 0, 0), ""},
        {"00000002", "Пример: улица", "Пример пресета для руководства.", ExampleBlock(NoiseReductionKind, 1, 2),
         ""},
    };
    return {{QStringLiteral("Presets/DRC.ini"), MainFormHarness::PresetFile(drc, false)},
            {QStringLiteral("Presets/NoiseReduction.ini"), MainFormHarness::PresetFile(noise, false)}};
}

// A picture that cannot be written does not stop the run: the failure is remembered, the remaining
// pictures are still tried, and main turns it into the exit code.
class Pictures {
public:
    explicit Pictures(const QDir& folder) : folder_(folder) {}

    void Save(const QImage& image, const char* name) {
        const QString path = folder_.filePath(QLatin1String(name) + QStringLiteral(".png"));
        if (!image.save(path, "PNG")) {
            std::fprintf(stderr, "make_guide_pictures: cannot write %s\n", qPrintable(path));
            failed_ = true;
        }
    }
    // Drawn once the layouts that showing it asked for are done.
    void Save(QWidget& window, const char* name) {
        QCoreApplication::processEvents();
        Save(window.grab().toImage(), name);
    }
    bool Failed() const { return failed_; }

private:
    QDir folder_;
    bool failed_ = false;
};

// The window with the open list of `combo` drawn over it where it opens,
// after `typed` was typed into the list.
QImage WithOpenList(QWidget& window, QComboBox* combo, const QString& typed = QString()) {
    combo->showPopup();
    // The open list is a top-level window of its own, so grabbing the form alone would leave it
    // out.
    QWidget* list = combo->view()->window();
    (void)QTest::qWaitForWindowExposed(list);
    MainFormHarness::TypeText(combo->view(), typed);
    QImage image = window.grab().toImage();
    QPainter painter(&image);
    // The list's corner goes through screen coordinates into the form's: a list at (130, 240) over
    // a form at (100, 200) is drawn at (30, 40). Whatever reaches past the form's edge is cut off.
    painter.drawPixmap(window.mapFromGlobal(list->mapToGlobal(QPoint(0, 0))), list->grab());
    // The painter must let go of the image before it is returned.
    painter.end();
    combo->hidePopup();
    return image;
}

// Finds the button by position: its name ends in _Data and it shares the parent and the y
// coordinate of the kind's combo box. This relies on the layout having placed both in one row;
// null when no button matches.
QPushButton* DataButton(TMainForm& form, BlockKind kind) {
    const QString combo = QStringLiteral("CBox_") + QLatin1String(CatalogueRowOf(kind).ShortName);
    for (QPushButton* button : form.findChildren<QPushButton*>())
        if (button->objectName().endsWith(QStringLiteral("_Data")) &&
            button->parentWidget() == form.findChild<QComboBox*>(combo)->parentWidget() &&
            button->y() == form.findChild<QComboBox*>(combo)->y())
            return button;
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin when the application object is built, so this has to come
    // first. It lets the program run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TembrelApplication app(argc, argv);
    InstallQtTranslation(app);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QDir folder(QFile::decodeName(argv[1]));
    if (!QDir().mkpath(folder.path())) return 1;
    Pictures pictures(folder);

    MainFormHarness h(ExampleLibrary());
    TMainForm& form = h.Form();
    auto* pages = h.Find<QTabWidget>(QStringLiteral("PageControl"));
    // Taken before a profile is opened, to show the form as it starts.
    pictures.Save(form, "start");

    WriteWholeFile(h.Path("voice.apf"), ExampleProfile());
    h.OpenProfile(h.Path("voice.apf"));
    const std::pair<const char*, const char*> pageShots[] = {
        {"TSBase", "page-base"}, {"TSData", "page-data"}, {"TSOthers", "page-others"}, {"TSAbout", "page-about"}};
    for (const auto& [page, name] : pageShots) {
        pages->setCurrentWidget(h.Find<QWidget>(QLatin1String(page)));
        pictures.Save(form, name);
    }

    // The loop above ended on the last page, so the page with the block lists has to be brought
    // back.
    pages->setCurrentWidget(h.Find<QWidget>(QStringLiteral("TSData")));
    auto* drc = h.Find<QComboBox>(QStringLiteral("CBox_DRC"));
    pictures.Save(WithOpenList(form, drc), "block-list");
    pictures.Save(WithOpenList(form, drc, QStringLiteral("сжат")), "block-search");

    // The first function opens the dialog, the second takes the picture while it is up.
    MainFormHarness::WhileModal(
        h.HexEditForm, [&] { DataButton(form, DrcKind)->click(); }, [&] { pictures.Save(h.HexEditForm, "hex-dialog"); });
    MainFormHarness::WhileModal(
        h.PresetsForm, [&] { h.Find<QPushButton>(QStringLiteral("BPresets"))->click(); },
        [&] {
            auto* type = h.PresetsForm.findChild<QComboBox*>(QStringLiteral("CBPresetsType"));
            type->setCurrentIndex(KindIndex(DrcKind));
            // The handler is called directly, so the list belongs to the chosen type before a row
            // is picked.
            h.PresetsForm.CBPresetsTypeChange();
            auto* list = h.PresetsForm.findChild<QListWidget*>(QStringLiteral("LBPresets"));
            list->setCurrentRow(2);
            // Setting the row from code is not a click, so the click handler is called by hand.
            h.PresetsForm.LBPresetsClick();
            pictures.Save(h.PresetsForm, "presets-window");
        });

    h.CloseForm();
    return pictures.Failed() ? 1 : 0;
}
