/*
 * Builds the main window around one editing session and keeps its tabs, caption, menus and hint
 * panel in step with whether a profile is open. The constructor lays out the frame, fills the
 * menus, applies the settings, connects the session and then shows the current state through
 * ShowProfile, which also serves every later switch of profile. The parameter pages may be built
 * late, so code that touches them first tests pages_. Menu commands pass through one wrapper that
 * hands half-typed edits to the session before the command runs.
 */
#include "TMainForm.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QKeySequence>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "controls/HexSpinEdit.h"
#include "core/presets/PresetTable.h"
#include "core/settings/AppSettings.h"
#include "core/settings/Settings.h"
#include "ui/common/GuardedHandler.h"
#include "ui/common/Prompter.h"
#include "ui/common/WheelGuard.h"
#include "ui/common/WindowFont.h"
#include "ui/compare/TCompareForm.h"
#include "ui/main/AboutPage.h"
#include "ui/main/HintPanel.h"
#include "ui/main/MainFormHints.h"
#include "ui/main/ParameterPages.h"
#include "ui/session/EditorSession.h"
#include "ui/presets/TPresetsForm.h"

namespace tembrel {

namespace {

const char* const NoProfileHint = "Для открытия apf-файла используйте пункт меню Профиль -> Открыть...";

QWidget* AddPage(QTabWidget* pages, const char* name, const char* caption) {
    auto* page = new QWidget(pages);
    page->setObjectName(QLatin1String(name));
    pages->addTab(page, QString::fromUtf8(caption));
    return page;
}

}  // namespace

// The order of the steps matters: NNoteWindowClick needs both the frame and the menu actions,
// ConnectSession updates the undo and redo actions made by CreateMenus, and PlaceOnScreen reads
// the client height that the hint panel setting decides. session_ is a reference, so the session
// must outlive the window.
TMainForm::TMainForm(const EditorContext& context, QWidget* parent)
    : QMainWindow(parent), context_(context), session_(context.Session) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(WindowFont());
    CreateFrame();
    CreateMenus();
    CreateKeys();
    setAcceptDrops(true);

    // Comes before the two toggles below, which work on the value read here.
    RunGuarded([this] { LoadSettings(context_.Settings, context_.SettingsFolder); });
    // The stored panel state is applied by toggling it twice.
    context_.Settings.HintWindowVisible = !context_.Settings.HintWindowVisible;
    // Inverts the flag back to its stored value and on the way sets the check mark, the panel and
    // the minimum client height. A stored false becomes true above and false here, leaving a
    // height of 4 + 430 = 434. The window is not visible yet, so nothing is resized.
    NNoteWindowClick();

    REAbout = BuildAboutPage(TSAbout, [this] { NHelpGuideClick(); });

    // ---- Data block selectors: the presets, and the window that edits them ----
    // A category that cannot be read is reported; the window opens all the same.
    if (context_.LoadPresetsInBackground)
        ScheduleLoadingPresets();
    else
        RunGuarded([this] { context_.Presets.LoadAllPresets(); });
    ConnectSession();
    CreateRecentFilesMenu();
    // With pages built later, the hints are applied now to the controls that exist, and again by
    // EnsurePagesBuilt once the pages are there.
    if (context_.PageControls == ControlCreation::AtOnce)
        EnsurePagesBuilt();
    else
        ApplyMainFormHints(this, HintPanel);
    // A window made again over an open profile shows it as an opening
    // would, so that its controls never hold other values than the profile's.
    ShowProfile();
    PlaceOnScreen();
}

TMainForm::~TMainForm() = default;

// Can be called repeatedly: pages_ doubles as the mark that the work is done. The constructor
// calls it for pages wanted at once, ShowProfile whenever a profile is open.
void TMainForm::EnsurePagesBuilt() {
    if (pages_) return;
    pages_ = new TParameterPages(ParameterPagesContext{TSBase, TSData, TSOthers, session_, context_.Presets,
                                                       context_.prompter, context_.HexEditForm, context_.PresetsForm,
                                                       *HintPanel, QSize(ClientWidth, PagesHeight)},
                                 this);
    // The pages are made for the designed 642 by 430. Resizes of the page control before this
    // point were passed over by eventFilter, so its present size is taken up here.
    pages_->FitTo(PageControl->size());
    for (QWidget* page : {TSBase, TSData, TSOthers}) IgnoreWheelUnlessFocused(page);
    connect(pages_, &TParameterPages::TypedEditChanged, this, &TMainForm::UpdateUndoActions);
    ApplyMainFormHints(this, HintPanel);
}

void TMainForm::CreateFrame() {
    // The controls stand on a client of the designed size at the least: a
    // smaller window scrolls it, a larger one gives the pages the room.
    auto* scroller = new QScrollArea(this);
    scroller->setObjectName(QStringLiteral("ClientScroller"));
    scroller->setFrameShape(QFrame::NoFrame);
    // The client follows the size of the viewport but never goes below its own minimum; from there
    // on the scroll bars take over.
    scroller->setWidgetResizable(true);
    scroller->setFocusPolicy(Qt::NoFocus);
    setCentralWidget(scroller);
    client_ = new QWidget;
    client_->setObjectName(QStringLiteral("ClientArea"));
    client_->setMinimumSize(ClientWidth, ClientHeightWithHint);
    auto* column = new QVBoxLayout(client_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    Bevel1 = new QFrame(client_);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setFixedHeight(BevelHeight);
    column->addWidget(Bevel1);

    PageControl = new QTabWidget(client_);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->setUsesScrollButtons(false);
    // Lets eventFilter see the resizes of the page control and refit the pages.
    PageControl->installEventFilter(this);
    TSBase = AddPage(PageControl, "TSBase", "Основные настройки");
    TSData = AddPage(PageControl, "TSData", "АЧХ, фильтры");
    TSOthers = AddPage(PageControl, "TSOthers", "Параметры каналов и др.");
    TSAbout = AddPage(PageControl, "TSAbout", "О программе");
    // The only stretching item: the line above and the hint panel have fixed heights, so extra
    // height goes to the pages.
    column->addWidget(PageControl, 1);

    HintPanel = new THintPanel(client_);
    HintPanel->setFixedHeight(HintHeight);
    column->addWidget(HintPanel);
    // The scroll area takes ownership of client_, which was created without a parent.
    scroller->setWidget(client_);
}

// Sizes are worked out without the frame, positions with it, since move() places the frame's
// corner while resize() sets the area inside it.
void TMainForm::PlaceOnScreen() {
    const QScreen* screen = this->screen();
    if (!screen) return;
    // The frame the window manager adds is known only once the window is
    // shown: the style's title bar and border stand in for it.
    const int border = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const QSize frame(2 * border, style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this) + 2 * border);
    const QRect available = screen->availableGeometry();
    const QSize room = available.size() - frame;
    const QSize designed(ClientWidth, menuBar()->sizeHint().height() + client_->minimumHeight());
    QSize fitted = designed.boundedTo(room);
    // A scroll bar that one side needs takes no room from the other.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // A window cut in height gets a vertical scroll bar, so it is widened by the bar where there
    // is room. With a designed size of 642 by 540, room for 1000 by 500 and a bar of 16, the
    // result is 658 by 500.
    if (fitted.height() < designed.height()) fitted.setWidth(std::min(room.width(), fitted.width() + bar));
    if (fitted.width() < designed.width()) fitted.setHeight(std::min(room.height(), fitted.height() + bar));
    resize(fitted);
    QRect placed(QPoint(), size() + frame);
    placed.moveCenter(available.center());
    // Centring a window larger than the available area would give a corner outside it. Clamping to
    // the left and top edges keeps the title bar in reach and lets the excess run off to the right
    // and below.
    move(std::max(placed.left(), available.left()), std::max(placed.top(), available.top()));
}

// Only watches: the event goes on to the base class, so the page control still handles its own
// resize.
bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == PageControl && event->type() == QEvent::Resize && pages_) pages_->FitTo(PageControl->size());
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::CreateMenus() {
    struct Item {
        QMenu* menu;
        QAction** action;
        const char* name;
        const char* caption;
        bool enabled;
        void (TMainForm::*handler)();
        const char* shortcut;  // in the form QKeySequence reads; empty: none
    };
    // "&" marks the letter that opens a menu with Alt, or chooses an item in an open menu.
    NProfile = menuBar()->addMenu(QStringLiteral("&Профиль"));
    NProfile->setObjectName(QStringLiteral("NProfile"));
    NEdit = menuBar()->addMenu(QStringLiteral("П&равка"));
    NEdit->setObjectName(QStringLiteral("NEdit"));
    NView = menuBar()->addMenu(QStringLiteral("&Вид"));
    NView->setObjectName(QStringLiteral("NView"));
    NHelp = menuBar()->addMenu(QStringLiteral("&Справка"));
    NHelp->setObjectName(QStringLiteral("NHelp"));

    // Items that need an open profile start disabled; UpdateProfileMenus and UpdateUndoActions
    // enable them later. Each row also holds the address of the member that receives its action.
    const Item items[] = {
        {NProfile, &NNewAPF, "NNewAPF", "&Новый...", true, &TMainForm::NNewAPFClick, "Ctrl+N"},
        {NProfile, &NOpenAPF, "NOpenAPF", "&Открыть...", true, &TMainForm::NOpenAPFClick, "Ctrl+O"},
        {NProfile, &NSaveAPF, "NSaveAPF", "&Сохранить", false, &TMainForm::NSaveAPFClick, "Ctrl+S"},
        {NProfile, &NSaveAPFAs, "NSaveAPFAs", "Сохранить &как...", false, &TMainForm::NSaveAPFAsClick, "Ctrl+Shift+S"},
        {NProfile, &NCompareAPF, "NCompareAPF", "Сра&внить с...", false, &TMainForm::NCompareAPFClick, ""},
        {NProfile, &NExportText, "NExportText", "&Экспорт в текст...", false, &TMainForm::NExportTextClick, ""},
        {NProfile, &NImportText, "NImportText", "&Импорт из текста...", false, &TMainForm::NImportTextClick, ""},
        {NProfile, &NCloseAPF, "NCloseAPF", "&Закрыть", false, &TMainForm::NCloseAPFClick, "Ctrl+W"},
        {NProfile, &NExit, "NExit", "В&ыход", true, &TMainForm::NExitClick, "Ctrl+Q"},
        {NEdit, &NUndo, "NUndo", "&Отменить", false, &TMainForm::NUndoClick, "Ctrl+Z"},
        {NEdit, &NRedo, "NRedo", "&Повторить", false, &TMainForm::NRedoClick, "Ctrl+Shift+Z; Ctrl+Y"},
        {NEdit, &NCancelChanges, "NCancelChanges", "Отменить &изменения в профиле", false,
         &TMainForm::NCancelChangesClick, ""},
        {NView, &NNoteWindow, "NNoteWindow", "&Окно подсказки", true, &TMainForm::NNoteWindowClick, ""},
        {NHelp, &NHelpGuide, "NHelpGuide", "&Руководство пользователя", true, &TMainForm::NHelpGuideClick, "F1"},
    };
    for (const Item& item : items) {
        if (item.action == &NExit) NProfile->addSeparator()->setObjectName(QStringLiteral("NLine1"));
        QAction* action = item.menu->addAction(QString::fromUtf8(item.caption));
        action->setObjectName(QLatin1String(item.name));
        action->setEnabled(item.enabled);
        // A string may hold several shortcuts parted by "; ": NRedo answers to both Ctrl+Shift+Z
        // and Ctrl+Y.
        action->setShortcuts(QKeySequence::listFromString(QLatin1String(item.shortcut)));
        // The handler is captured by value because the table is local and gone by the time an
        // action is triggered. Typed edits are committed first, so that saving, for instance,
        // includes a value still being typed.
        connect(action, &QAction::triggered, this, Guarded([this, handler = item.handler] {
                    CommitTypedEdits();
                    (this->*handler)();
                }));
        *item.action = action;
    }
    NNoteWindow->setCheckable(true);
    // setChecked does not emit triggered, so the handler does not run here and the setting stays
    // untouched.
    NNoteWindow->setChecked(true);
}

void TMainForm::ShowProfile() {
    const bool open = session_.IsOpen();
    // Built while their tabs are hidden, so that their controls show with them.
    if (open) EnsurePagesBuilt();
    // The About tab is left out of the loop and so stays visible with or without a profile.
    for (QWidget* page : {TSBase, TSData, TSOthers}) PageControl->setTabVisible(PageControl->indexOf(page), open);
    // The hint on opening profiles is gone with the first one opened.
    HintPanel->SetText(open ? QString() : QString::fromUtf8(NoProfileHint));
    // With a profile open, the tab changes only if About was showing; switching from one profile
    // to another keeps the parameter page the user was on.
    if (!open)
        PageControl->setCurrentWidget(TSAbout);
    else if (PageControl->currentWidget() == TSAbout)
        PageControl->setCurrentWidget(TSBase);
    UpdateCaption();
    ShowImage(WholeImage);
    UpdateProfileMenus();
    // ShowImage returns early when no profile is open and does not reach RefreshComparison, so the
    // comparison window has to be hidden here.
    if (compareForm_ && !open) compareForm_->hide();
}

// Also the slot for the session's ImageChanged, which can arrive with no pages to fill; then
// nothing is done.
void TMainForm::ShowImage(ImageRange changed) {
    if (!session_.IsOpen() || !pages_) return;
    pages_->ProfileToControls(changed);
    RefreshComparison();
}

void TMainForm::CommitTypedEdits() {
    if (pages_ && session_.IsOpen()) pages_->ControlsToProfile();
}

void TMainForm::UpdateCaption() {
    if (!session_.IsOpen()) {
        setWindowTitle(QStringLiteral("Tembrel"));
        setWindowModified(false);
        return;
    }
    // "[*]" is where Qt shows the mark of unsaved changes.
    setWindowTitle(session_.ProfileName() + QStringLiteral("[*]") +
                   (session_.ReadOnly() ? QStringLiteral(" (только чтение)") : QString()) +
                   QStringLiteral(" - Tembrel"));
    // Set after the title, because Qt expects the "[*]" placeholder to be there when a window is
    // marked as modified.
    setWindowModified(session_.Modified());
}

// Undo and redo are not in the list, since they follow the history and the open typed edit
// instead.
void TMainForm::UpdateProfileMenus() {
    const bool open = session_.IsOpen();
    for (QAction* action : {NSaveAPF, NSaveAPFAs, NCompareAPF, NExportText, NImportText, NCloseAPF, NCancelChanges})
        action->setEnabled(open);
}

// Qt has already flipped the check mark when the user chooses the item; setting it again from the
// flag keeps the two equal when the method is called directly, as the constructor does.
void TMainForm::NNoteWindowClick() {
    AppSettings& settings = context_.Settings;
    settings.HintWindowVisible = !settings.HintWindowVisible;
    NNoteWindow->setChecked(settings.HintWindowVisible);
    HintPanel->setVisible(settings.HintWindowVisible);
    const int clientHeight = settings.HintWindowVisible ? ClientHeightWithHint : ClientHeightWithoutHint;
    // Taken before the new minimum is set, or the difference would be zero. Showing the panel
    // gives 517 - 434 = 83, hiding it -83.
    const int change = clientHeight - client_->minimumHeight();
    client_->setMinimumSize(ClientWidth, clientHeight);
    // The pages keep their size: the window grows or shrinks by the panel,
    // unless it fills the screen.
    if (isVisible() && !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        resize(width(), height() + change);
}

// Called on closing, once the session has agreed to it; settings that did not change are not
// written.
void TMainForm::SaveChangedSettings() {
    AppSettings& settings = context_.Settings;
    if (!settings.Changed()) return;
    RunGuarded([&] { SaveSettings(settings, context_.SettingsFolder); });
}

}  // namespace tembrel
