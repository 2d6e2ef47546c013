#include "ui/main_window.h"

#include "core/command_line.h"
#include "core/run_error.h"
#include "recovery/work_keeper.h"
#include "ui/about_window.h"
#include "ui/advanced_page.h"
#include "ui/bank_meter_label.h"
#include "ui/config_page.h"
#include "ui/control_names.h"
#include "ui/edit_page.h"
#include "ui/find_panel.h"
#include "ui/global_page.h"
#include "ui/level_page.h"
#include "ui/levels_page.h"
#include "ui/main_menus.h"
#include "ui/message_bar.h"
#include "ui/patching_window.h"
#include "ui/recovery_prompt.h"
#include "ui/sprite_room_label.h"
#include "ui/start_panel.h"
#include "ui/status_page.h"
#include "ui/tiles_page.h"
#include "ui/unbuilt_edits_prompt.h"
#include "ui/window_model_work.h"
#include "ui/window_prompts.h"
#include "workspace/editor.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QUndoView>
#include <QVBoxLayout>
#include <memory>

namespace {
// The smallest window the pages are laid out for (7000 x 6700 twips).
constexpr QSize MinimumWindow(467, 447);
// The window's first size (10050 x 8865 twips).
constexpr QSize InitialWindow(670, 591);
// How long a note in the status bar stays.
constexpr int StatusNoteMs = 8000;
constexpr int LevelsTab = 4; // the level overview

// The History window's mark of the step the last build (or the load) wrote.
QIcon builtIcon() {
    QPixmap p(12, 12);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 128, 0), 2));
    painter.drawPolyline(QPolygon({QPoint(2, 6), QPoint(5, 9), QPoint(10, 2)}));
    return QIcon(p);
}
} // namespace

QString Main::caption() {
    return QStringLiteral("Quorvel (%1.%2)").arg(QUORVEL_VERSION_MAJOR).arg(QUORVEL_VERSION_MINOR);
}

Main::Main(Editor& editor, QWidget* parent)
    : QMainWindow(parent), editor_(editor), ws_(editor),
      prompts_(std::make_unique<WindowPrompts>(*this)), flicker_(this), help_(editor.programDir()) {
    setObjectName("Main");
    setWindowTitle("Quorvel");
    setAcceptDrops(true);
    installDialogs();
    buildTabs();
    patching_ = new Patching(editor_, this);
    keeper_ = new WorkKeeper(editor_, this);
    unbuilt_ = std::make_unique<UnbuiltEditsPrompt>(*this, editor_, *keeper_);
    recovery_ = new RecoveryPrompt(*this, editor_, *keeper_);
    buildHistoryDock();
    menus_ = new MainMenus(*this, editor_, *messageBar_);
    menus_->addMapEntries(level_->editPage()->viewActions(), level_->editPage()->editActions());
    changesLabel_ = named(new QLabel(this), "changesLabel");
    statusBar()->addWidget(changesLabel_);
    statusBar()->addPermanentWidget(new BankMeterLabel(editor_, this));
    statusBar()->addPermanentWidget(new SpriteRoomLabel(editor_, this));
    connectEditor();
    connectGlobalPage();
    // Qt layouts fit every page to the window; only the smallest size is kept here.
    setMinimumSize(MinimumWindow);
    resize(InitialWindow);
    Enable_Rom_Controls(editor_.game.controlsEnabled);
}

Main::~Main() {
    if (&editor_.prompts() == prompts_.get()) editor_.setPrompts(nullptr);
}

bool Main::keepOrDropEdits() {
    return unbuilt_->keepOrDropEdits();
}

bool Main::buildPatched() {
    return unbuilt_->buildPatched();
}

void Main::buildTabs() {
    SSTab2_ = named(new QTabWidget(this), "SSTab2");
    level_ = new LevelPage(editor_, flicker_, SSTab2_);
    global_ = new GlobalPage(editor_, flicker_, SSTab2_);
    SSTab3_ = global_->tabs();
    SSTab2_->addTab(level_, "Level");
    SSTab2_->addTab(global_, "Global");
    SSTab2_->addTab(new ConfigPage(editor_, SSTab2_), "Config");
    SSTab2_->addTab(new StatusPage(editor_, SSTab2_), "Status");
    // Last, so the other tabs keep their places.
    auto* levels = new LevelsPage(editor_, SSTab2_);
    SSTab2_->addTab(levels, "Levels");
    connect(levels, &LevelsPage::levelOpened, this, [this] { SSTab2_->setCurrentIndex(0); });
    connect(levels, &LevelsPage::unlistedLevelChosen, this, &Main::showLevel);
    auto* central = new QWidget(this);
    auto* v = new QVBoxLayout(central);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    messageBar_ = new MessageBar(central);
    v->addWidget(messageBar_);
    startPanel_ = new StartPanel(central);
    v->addWidget(startPanel_);
    startPanel_->hide(); // shown by Form_Load when nothing was opened
    v->addWidget(SSTab2_, 1);
    setCentralWidget(central);
    connect(startPanel_, &StartPanel::openRomRequested, this, &Main::chooseRomToOpen);
    connect(startPanel_, &StartPanel::demoRequested, this, &Main::openRom);
    connect(messageBar_, &MessageBar::showLogRequested, this, [this] {
        if (SSTab2_->isTabEnabled(3)) SSTab2_->setCurrentIndex(3);
    });
}

void Main::buildHistoryDock() {
    historyDock_ = new QDockWidget("History", this);
    historyDock_->setObjectName("HistoryDock");
    auto* history = new QUndoView(&editor_.undo, historyDock_);
    history->setObjectName("History");
    history->setEmptyLabel("(as loaded)");
    history->setCleanIcon(builtIcon());
    historyDock_->setWidget(history);
    addDockWidget(Qt::RightDockWidgetArea, historyDock_);
    historyDock_->hide();
}

// A dock beside the map (or wherever the user puts it; the place is kept
// with the window's), never over the tool box.
void Main::showHistory() {
    historyDock_->show();
    historyDock_->raise();
}

// The Global tab: its pages choose colours with the window's chooser, and
// bringing the tab to the front shows the tile-map page.
void Main::connectGlobalPage() {
    global_->setColorChooser([this](const QColor& initial) { return chooseColor(initial); });
    connect(SSTab2_, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 1) global_->globalTabChosen();
    });
    connect(global_, &GlobalPage::creditsCommandsChanged, menus_, &MainMenus::showCreditsEntries);
}

void Main::connectEditor() {
    // An error shows in the message bar over the page the user works on; the
    // Status tab has the details. The error's line is written after the report.
    connect(&editor_.log, &StatusLog::errorReported, this, [this] {
        const qsizetype from = editor_.log.text().size();
        QTimer::singleShot(0, this, [this, from] { showLoggedError(from); });
    });
    connect(&editor_, &Editor::beep, this, [] { QApplication::beep(); });
    connect(&editor_, &Editor::controlsEnabled, this, &Main::Enable_Rom_Controls);
    // The game is known only after the controls were enabled.
    connect(&editor_, &Editor::romLoaded, this, [this] {
        SSTab2_->setTabEnabled(1, editor_.game.controlsEnabled && editor_.game.globalTabEnabled);
        showTitle();
        startPanel_->hide();
    });
    connect(&editor_, &Editor::romUnloaded, this, &Main::showTitle);
    connect(&editor_, &Editor::romUnloaded, this, &Main::showStartPanel);
    connect(&editor_, &Editor::optionsChanged, this,
            [this] { level_->editPage()->applyMinimapOption(); });
    connect(level_->editPage(), &EditPage::statusMessage, this,
            [this](const QString& text) { statusBar()->showMessage(text, StatusNoteMs); });
    modelWork_ = new WindowModelWork(editor_, SSTab2_, level_->tabs(), this);
    connect(level_->tilesPage(), &TilesPage::swatchClicked, this, [this](int i) {
        // Cancelling leaves swatch and palette as they were.
        const QColor c = chooseColor(QColor::fromRgb(editor_.gfx.palette1[size_t(i)]));
        if (!c.isValid()) return;
        editor_.levelView.setLevelSwatch(i, c.rgb());
        level_->tilesPage()->showSwatches();
    });
    // A build writes every edit: the work counts as saved. A reopened patched
    // ROM cannot be the output: the user names another file once.
    connect(patching_, &Patching::patchAllRequested, this, [this] { buildPatched(); });
    connect(keeper_, &WorkKeeper::unbuiltChanged, this, &QWidget::setWindowModified);
    connect(keeper_, &WorkKeeper::summaryChanged, this, [this](const QString& text) {
        changesLabel_->setText(text.isEmpty() ? QString() : "Differs from the ROM: " + text);
    });
    connect(patching_, &Patching::howtoRequested, menus_, &MainMenus::showHelp);
    connect(patching_, &Patching::aboutRequested, this, &Main::showAbout);
    connect(patching_, &Patching::exportLogRequested, this,
            [this] { editor_.transfer.exportPatchFile(PatchFileKind::Log); });
}

void Main::Form_Load(const QStringList& arguments) {
    try {
        editor_.log.Status("Log: Started", 2);
        showTitle();
        restoreWindowState();
        level_->tabs()->setCurrentIndex(0);
        SSTab2_->setCurrentIndex(0);
        editor_.log.setMainFilter(2);
        const StartupRequest request = parseCommandLine(arguments);
        const auto autoload = [this] { return editor_.config.getText("config", "rom"); };
        switch (request.kind) {
        case StartupRequest::Autoload:
            editor_.romOpener.load(autoload());
            break;
        case StartupRequest::OpenRom:
            editor_.romOpener.load(request.path);
            // A ROM opened from the file manager is one the user chose: offer it again.
            if (editor_.game.loaded()) menus_->rememberRecent(request.path);
            break;
        case StartupRequest::ImportPatch:
            editor_.romOpener.load(autoload());
            importPatch(request.path);
            break;
        case StartupRequest::Nothing:
            // Nothing is opened: the ROM controls must not stay usable without a ROM.
            editor_.romOpener.enableRomControls(false);
            break;
        }
        restoreLastLevel();
        showStartPanel();
        // Journals of an earlier run are offered over the window, once it is up.
        recovery_->arm();
        if (isVisible()) QTimer::singleShot(0, recovery_, &RecoveryPrompt::offerPending);
    } catch (const RunError& e) {
        editor_.log.Error_Handler("Form_Load", e.desc(), e.number());
    }
}

// The title names the open ROM's file, so a window list tells ROMs apart;
// "[*]" is where Qt shows the mark of unbuilt edits.
void Main::showTitle() {
    const QString rom = editor_.game.loaded() ? editor_.game.romPath : QString();
    setWindowFilePath(rom);
    setWindowTitle(rom.isEmpty() ? caption() + "[*]"
                                 : QFileInfo(rom).fileName() + "[*] \u2014 Quorvel");
}

// The first record written from `from` on (the whole log's last one when the
// log was cleared meanwhile), without its time and level.
void Main::showLoggedError(qsizetype from) {
    const QString& log = editor_.log.text();
    QString record =
        log.size() > from ? log.mid(from).section('|', 0, 0) : log.section('|', -2, -2);
    record = record.section('~', 3);
    record.remove(QRegularExpression("^\\*ERROR\\* - "));
    if (!record.isEmpty()) messageBar_->showError(record);
}

void Main::Enable_Rom_Controls(bool enabled) {
    if (!enabled) {
        SSTab2_->setCurrentIndex(3);
        patching_->hide();
    }
    for (int tab = 0; tab < 3; ++tab)
        SSTab2_->setTabEnabled(tab, enabled);
    SSTab2_->setTabEnabled(LevelsTab, enabled);
    // The second game has no tile maps and no credits.
    if (enabled && !editor_.game.globalTabEnabled) SSTab2_->setTabEnabled(1, false);
    if (menus_) menus_->enableRomEntries(enabled);
}

void Main::showLevel(int level) {
    modelWork_->showLevel(level);
}

void Main::showFind() {
    if (!find_) {
        auto showLevel = [this](int level) {
            SSTab2_->setCurrentIndex(0);
            level_->tabs()->setCurrentIndex(0); // the Edit page, whose canvas the place flashes on
            this->showLevel(level);
        };
        find_ = new FindPanel(ws_, level_->editPage()->canvas(), showLevel, this);
        connect(find_, &FindPanel::statusMessage, this,
                [this](const QString& text) { statusBar()->showMessage(text, StatusNoteMs); });
    }
    find_->show();
    find_->raise();
    find_->activateWindow();
}

void Main::showPreferences() {
    if (SSTab2_->isTabEnabled(2)) SSTab2_->setCurrentIndex(2);
}

void Main::showPatching() {
    patching_->showCentred();
}

void Main::showAbout() {
    if (!about_) {
        about_ = new About(this);
        connect(about_, &About::developerSwitch, this, &Main::developerSwitch);
    }
    about_->move(frameGeometry().center() - about_->rect().center());
    about_->show();
    about_->raise();
}

void Main::developerSwitch() {
    editor_.Skip_Exit_Confirm = true;
    level_->advancedPage()->showVersionFrame();
}

void Main::closeEvent(QCloseEvent* e) {
    // Unbuilt edits get their own question; closing without one (a second copy,
    // the developer switch) keeps their journal for the next start.
    const bool unbuilt = keeper_->hasUnbuiltEdits();
    if (editor_.Skip_Exit_Confirm && unbuilt) keeper_->update();
    const bool mayClose =
        editor_.Skip_Exit_Confirm ||
        (unbuilt ? keepOrDropEdits()
                 : askOkCancel("Exit?", "Are you sure?\n\nunsaved changes will be lost."));
    if (!mayClose) {
        e->ignore();
        return;
    }
    saveWindowState();
    patching_->hide();
    if (about_) about_->close();
    e->accept();
}

void Main::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    modelWork_->windowShown(true);
    // After the window is on screen, so the question comes up over it.
    if (recovery_->pending()) QTimer::singleShot(0, recovery_, &RecoveryPrompt::offerPending);
}

void Main::hideEvent(QHideEvent* e) {
    QMainWindow::hideEvent(e);
    if (!isMinimized()) modelWork_->windowShown(false);
}

void Main::resizeEvent(QResizeEvent* e) {
    // A minimised window keeps its layout as it was.
    if (isMinimized()) return;
    QMainWindow::resizeEvent(e);
}
