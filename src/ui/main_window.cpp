#include "ui/main_window.h"

#include "core/command_line.h"
#include "core/editor.h"
#include "core/rom_read.h"
#include "core/run_error.h"
#include "gfx/level_palette.h"
#include "patch/patch_target.h"
#include "recovery/work_keeper.h"
#include "ui/about_window.h"
#include "ui/advanced_page.h"
#include "ui/bank_meter_label.h"
#include "ui/config_page.h"
#include "ui/control_names.h"
#include "ui/edit_page.h"
#include "ui/global_page.h"
#include "ui/level_page.h"
#include "ui/message_bar.h"
#include "ui/patching_window.h"
#include "ui/save_dialog.h"
#include "ui/start_panel.h"
#include "ui/status_page.h"
#include "ui/tiles_page.h"
#include "ui/window_prompts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

namespace {
// The smallest window the pages are laid out for (7000 x 6700 twips).
constexpr QSize MinimumWindow(467, 447);
// The window's first size (10050 x 8865 twips).
constexpr QSize InitialWindow(670, 591);
// How long a note in the status bar stays.
constexpr int StatusNoteMs = 8000;
} // namespace

int askChoiceBox(QWidget* parent, const QString& title, const QString& text,
                 const QStringList& buttons);

QString Main::caption() {
    return QStringLiteral("Quorvel (%1.%2)").arg(QUORVEL_VERSION_MAJOR).arg(QUORVEL_VERSION_MINOR);
}

Main::Main(Editor& editor, QWidget* parent)
    : QMainWindow(parent), editor_(editor), prompts_(std::make_unique<WindowPrompts>(*this)),
      flicker_(this), help_(editor.programDir()), patchTarget_(editor.document, editor.build) {
    setObjectName("Main");
    setWindowTitle("Quorvel");
    setAcceptDrops(true);
    installDialogs();
    buildTabs();
    patching_ = new Patching(editor_, this);
    keeper_ = new WorkKeeper(editor_, this);
    buildHistoryDock();
    buildMenus();
    changesLabel_ = named(new QLabel(this), "changesLabel");
    statusBar()->addWidget(changesLabel_);
    statusBar()->addPermanentWidget(new BankMeterLabel(editor_, this));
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

// Questions and messages come up over the window the user is in: the
// patching window, About or History when one of them is active.
QWidget* Main::dialogParent() {
    QWidget* active = QApplication::activeWindow();
    for (QWidget* w = active; w; w = w->parentWidget())
        if (w == this) return active;
    return this;
}

void Main::installDialogs() {
    askOkCancel = [this](const QString& title, const QString& text) {
        return QMessageBox::warning(dialogParent(), title, text,
                                    QMessageBox::Ok | QMessageBox::Cancel,
                                    QMessageBox::Ok) == QMessageBox::Ok;
    };
    openFileName = [this](const QString& caption, const QString& filter) {
        return QFileDialog::getOpenFileName(dialogParent(), caption, dialogFolder(), filter);
    };
    // No save dialog accepts the opened ROM, which is never written.
    saveFileName = [this](const QString& caption, const QString& name, const QString& filter) {
        const QString folder = dialogFolder();
        const QString proposed =
            QFileInfo(name).isAbsolute() || folder.isEmpty() ? name : folder + "/" + name;
        return SaveDialog::choose(dialogParent(), caption, proposed, filter, editor_.game.romPath);
    };
    exitNow = [] { QCoreApplication::exit(0); };
    askChoice = [this](const QString& title, const QString& text, const QStringList& buttons) {
        return askChoiceBox(dialogParent(), title, text, buttons);
    };
    chooseColor = [this](const QColor& initial) {
        return QColorDialog::getColor(initial, dialogParent());
    };
    prompts_->useDialogs();
    editor_.setPrompts(prompts_.get());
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
    connect(startPanel_, &StartPanel::openRomRequested, this, &Main::menu_open_rom_Click);
    connect(startPanel_, &StartPanel::demoRequested, this, &Main::openRom);
    connect(messageBar_, &MessageBar::showLogRequested, this, [this] {
        if (SSTab2_->isTabEnabled(3)) SSTab2_->setCurrentIndex(3);
    });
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
    // The credits and tile-map pages draw with their own palettes; the level's
    // comes back before anything of the level is drawn again.
    connect(SSTab2_, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 0 && editor_.game.loaded()) restoreLevelPalette(editor_);
    });
    // Coming back to the map redraws the level with what changed meanwhile.
    auto redrawIfEditShown = [this] {
        if (editor_.game.loaded() && editor_.windowShown && SSTab2_->currentIndex() == 0 &&
            level_->tabs()->currentIndex() == 0)
            editor_.Load_Level(editor_.game.CL, 0);
    };
    connect(level_->tabs(), &QTabWidget::currentChanged, this, redrawIfEditShown);
    connect(SSTab2_, &QTabWidget::currentChanged, this, redrawIfEditShown);
    connect(level_->tilesPage(), &TilesPage::swatchClicked, this, [this](int i) {
        // Cancelling leaves swatch and palette as they were.
        const QColor c = chooseColor(QColor::fromRgb(editor_.gfx.palette1[size_t(i)]));
        if (!c.isValid()) return;
        editor_.setSwatch(1, i, c.rgb());
        level_->tilesPage()->showSwatches();
    });
    // A build writes every edit: the work counts as saved. A reopened patched
    // ROM cannot be the output: the user names another file once.
    connect(patching_, &Patching::patchAllRequested, this, [this] { buildPatched(); });
    connect(keeper_, &WorkKeeper::unbuiltChanged, this, &QWidget::setWindowModified);
    connect(keeper_, &WorkKeeper::summaryChanged, this, [this](const QString& text) {
        changesLabel_->setText(text.isEmpty() ? QString() : "Differs from the ROM: " + text);
    });
    connect(patching_, &Patching::howtoRequested, this, &Main::showHelp);
    connect(patching_, &Patching::aboutRequested, this, &Main::menu_about_Click);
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
            editor_.Load_ROM(autoload());
            break;
        case StartupRequest::OpenRom:
            editor_.Load_ROM(request.path);
            // A ROM opened from the file manager is one the user chose: offer it again.
            if (editor_.game.loaded()) rememberRecent(request.path);
            break;
        case StartupRequest::ImportPatch:
            editor_.Load_ROM(autoload());
            importPatch(request.path);
            break;
        case StartupRequest::Nothing:
            // Nothing is opened: the ROM controls must not stay usable without a ROM.
            editor_.Enable_Rom_Controls(false);
            break;
        }
        restoreLastLevel();
        showStartPanel();
        // Journals of an earlier run are offered over the window, once it is up.
        recoveryPending_ = true;
        if (isVisible()) QTimer::singleShot(0, this, &Main::offerPendingRecovery);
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
    // The second game has no tile maps and no credits.
    if (enabled && !editor_.game.globalTabEnabled) SSTab2_->setTabEnabled(1, false);
    for (QMenu* m : {menuEdit_, menuExport_, menuSaveImages_})
        if (m) m->setEnabled(enabled);
    for (QAction* a : {menuPatchRom_, menuTest_, menuImport_})
        if (a) a->setEnabled(enabled);
}

void Main::menu_pref_Click() {
    if (SSTab2_->isTabEnabled(2)) SSTab2_->setCurrentIndex(2);
}

void Main::showPatching() {
    patching_->showCentred();
}

void Main::menu_about_Click() {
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
    editor_.windowShown = true;
    // After the window is on screen, so the question comes up over it.
    if (recoveryPending_) QTimer::singleShot(0, this, &Main::offerPendingRecovery);
}

void Main::hideEvent(QHideEvent* e) {
    QMainWindow::hideEvent(e);
    if (!isMinimized()) editor_.windowShown = false;
}

void Main::resizeEvent(QResizeEvent* e) {
    // A minimised window keeps its layout as it was.
    if (isMinimized()) return;
    QMainWindow::resizeEvent(e);
}

namespace {
// The local file of a drop, when it is a ROM or a patch file.
QString droppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().first();
    if (!url.isLocalFile()) return {};
    const QString path = url.toLocalFile();
    const QString lower = path.toLower();
    return lower.endsWith(".gb") || lower.endsWith(".gbc") || lower.endsWith(".tpf") ? path
                                                                                     : QString();
}
} // namespace

void Main::dragEnterEvent(QDragEnterEvent* e) {
    if (!droppedFile(e->mimeData()).isEmpty()) e->acceptProposedAction();
}

void Main::dropEvent(QDropEvent* e) {
    const QString path = droppedFile(e->mimeData());
    if (path.isEmpty()) return;
    e->acceptProposedAction();
    if (!path.toLower().endsWith(".tpf"))
        openRom(path);
    else
        importPatch(path);
}
