/*
 * Presents the compare service's results as a dock list and as red outlines on the level canvas. A
 * new comparison rebuilds the list through showComparison, an undo step only renews the texts of
 * block rows, and selecting a row jumps to its level and block. List rows and the service's
 * entries share one order, which jumpTo depends on.
 */
#include "ui/compare_panel.h"

#include "ui/main_window.h"
#include "ui/map_canvas.h"
#include "workspace/workspace.h"

#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QPainter>

namespace {

const QString Filter = QStringLiteral(
    "ROMs and patches (*.gb *.gbc *.ips *.bps *.tpf *.tmx *.tmj *.json);;All Files (*.*)");

} // namespace

ComparePanel::ComparePanel(Main& window, workspace::Workspace& ws, QMenu* file, QAction* before,
                           QMenu* view)
    : QObject(&window), window_(window), ws_(ws), view_(view) {
    compare_ = new QAction("Compare with ROM or &Patch…", file);
    file->insertAction(before, compare_);
    compare_->setObjectName("menu_compare");
    connect(compare_, &QAction::triggered, this, &ComparePanel::chooseAndCompare);
    showChanges_ = view->addAction("Show &Changes");
    showChanges_->setObjectName("menu_show_changes");
    showChanges_->setCheckable(true);
    showChanges_->setChecked(ws_.compare.showChanges());
    connect(showChanges_, &QAction::toggled, &ws_.compare, &CompareService::setShowChanges);

    dock_ = new QDockWidget("Changes", &window_);
    dock_->setObjectName("CompareDock");
    list_ = new QListWidget(dock_);
    list_->setObjectName("CompareList");
    dock_->setWidget(list_);
    window_.addDockWidget(Qt::RightDockWidgetArea, dock_);
    dock_->hide();
    // A row chosen jumps; the focus coming into the list (a tab switched
    // away hands it on) makes a row current without choosing it.
    connect(list_, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> chosen = list_->selectedItems();
        if (!chosen.isEmpty()) jumpTo(list_->row(chosen.first()));
    });

    // Looked up once, so the canvas must already exist in the window when the panel is built;
    // otherwise canvas_ stays null and no outlines are drawn.
    canvas_ = window_.findChild<MapCanvas*>("TileMap1");
    if (canvas_)
        canvas_->paintOver = [this](QPainter& p, int zoom) {
            p.setPen(QPen(Qt::red, 2));
            p.setBrush(Qt::NoBrush);
            // The rectangle is drawn one pixel in so that the 2-pixel pen stays inside the block:
            // at zoom 16 a 16-pixel square becomes 14, and the pen's outer half fills the pixel
            // around it.
            for (const QPoint& b : ws_.compare.outlinedBlocks(ws_.document.game.CL))
                p.drawRect(
                    MapCanvas::toCanvas(QRect(b * zoom, QSize(zoom, zoom))).adjusted(1, 1, -1, -1));
        };
    connect(&ws_.compare, &CompareService::comparisonChanged, this, &ComparePanel::showComparison);
    // A changed block's first cell follows the map as each edit leaves it.
    connect(&ws_.document.undo, &QUndoStack::indexChanged, this, &ComparePanel::refreshTexts);
    // The service can change the setting too, so the menu tick follows it. This does not loop,
    // because toggled is emitted only when the tick really changes.
    connect(&ws_.compare, &CompareService::showChangesChanged, this, [this](bool shown) {
        showChanges_->setChecked(shown);
        if (canvas_) canvas_->update();
    });
    showComparison();
}

void ComparePanel::chooseAndCompare() {
    const QString path = window_.openFileName("Compare with ROM or Patch", Filter);
    if (!path.isEmpty()) compareWith(window_.usedFolderOf(path));
}

// On failure the dock is left as it was, shown or hidden.
bool ComparePanel::compareWith(const QString& path) {
    if (!ws_.compare.compareWith(path)) return false;
    dock_->show();
    dock_->raise();
    return true;
}

void ComparePanel::showComparison() {
    const bool active = ws_.compare.active();
    showChanges_->setEnabled(active); // the View menu holds the map's entries besides
    // Signals are held back while the rows are replaced, so that rebuilding the list cannot be
    // taken for a choice and jump to another level.
    const QSignalBlocker quiet(list_);
    list_->clear();
    blockRows_.clear();
    for (const CompareService::Entry& e : ws_.compare.entries()) {
        // The count is read before the row is added, so it equals the new row's index: with four
        // rows present, the next one is row 4.
        if (e.changedBlock >= 0) blockRows_.push_back({list_->count(), e.level, e.changedBlock});
        list_->addItem(e.text);
    }
    // This row has no entry behind it; choosing it does nothing because jumpTo rejects rows beyond
    // the entries.
    if (active && list_->count() == 0) list_->addItem("No changes: the two are the same");
    // The file's name fits the title; its folder is in the tip.
    const QString other = ws_.compare.otherName();
    dock_->setWindowTitle(active ? "Changes: " + QFileInfo(other).fileName() : QString("Changes"));
    dock_->setToolTip(active ? QDir::toNativeSeparators(other) : QString());
    if (!active) dock_->hide();
    if (canvas_) canvas_->update();
}

void ComparePanel::refreshTexts() {
    std::vector<CompareService::Entry> now;
    for (const BlockRow& r : blockRows_) {
        // Entries are fetched again only when the level differs from the previous row's, so rows
        // for levels 5, 5 and 7 need two fetches as long as each returns entries.
        if (now.empty() || now.front().level != r.level) now = ws_.compare.blockEntries(r.level);
        for (const CompareService::Entry& e : now)
            if (e.changedBlock == r.block && list_->item(r.row)->text() != e.text)
                list_->item(r.row)->setText(e.text);
    }
}

// Goes through the zone and level choosers where possible, so that they show the level too. The
// first zone listing it wins, and the zone is chosen before the entry because the entry index
// counts within that zone. A level already open is not loaded again.
void ComparePanel::chooseLevel(int level) {
    LevelChooser& chooser = ws_.levelChooser;
    if (ws_.document.game.CL == level) return;
    for (int z = 0; z < int(chooser.lists.zoneNames.size()); ++z) {
        const QList<ZoneEntry> entries = chooser.zoneEntries(z);
        for (int e = 0; e < int(entries.size()); ++e)
            if (entries[e].level == level) {
                chooser.chooseZone(z);
                chooser.chooseLevelEntry(e);
                return;
            }
    }
    ws_.levelView.Load_Level(level, 1); // a level no zone lists
}

void ComparePanel::jumpTo(int row) {
    // This is a local copy, so the entry used below stays valid while the level changes.
    const std::vector<CompareService::Entry> entries = ws_.compare.entries();
    if (row < 0 || row >= int(entries.size())) return;
    const CompareService::Entry& e = entries[size_t(row)];
    if (e.level < 0 || !ws_.document.game.validLevel(e.level)) return;
    chooseLevel(e.level);
    // Centring comes after the level is chosen, since the block's position belongs to that level's
    // map. Entries without a placed block only open the level.
    if (e.placed) emit ws_.levelView.centreOnBlock(e.block.x(), e.block.y());
}
