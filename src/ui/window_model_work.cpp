#include "ui/window_model_work.h"

#include "workspace/workspace.h"

#include <QTabWidget>

WindowModelWork::WindowModelWork(workspace::Workspace& ws, QTabWidget* pages, QTabWidget* levelTabs,
                                 QObject* parent)
    : QObject(parent), ws_(ws), pages_(pages), levelTabs_(levelTabs) {
    // The credits and tile-map pages draw with their own palettes; the level's
    // comes back before anything of the level is drawn again.
    connect(pages_, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 0 && ws_.document.game.loaded()) ws_.levelView.restoreLevelPalette();
    });
    connect(levelTabs_, &QTabWidget::currentChanged, this, &WindowModelWork::redrawIfEditShown);
    connect(pages_, &QTabWidget::currentChanged, this, &WindowModelWork::redrawIfEditShown);
}

// Coming back to the map redraws the level with what changed meanwhile.
void WindowModelWork::redrawIfEditShown() {
    if (ws_.document.game.loaded() && ws_.windowShown && pages_->currentIndex() == 0 &&
        levelTabs_->currentIndex() == 0)
        ws_.levelView.Load_Level(ws_.document.game.CL, 0);
}

void WindowModelWork::windowShown(bool shown) {
    ws_.windowShown = shown;
}

void WindowModelWork::showLevel(int level) {
    if (ws_.document.game.CL == level) return;
    LevelChooser& chooser = ws_.levelChooser;
    for (int zone = 0; zone < chooser.lists.zoneNames.size(); ++zone) {
        const QList<ZoneEntry> entries = chooser.zoneEntries(zone);
        for (int i = 0; i < entries.size(); ++i) {
            if (entries[i].level != level) continue;
            // The zone in use is not chosen again: that would show its first
            // level in passing, and move that level's view back to its start.
            if (chooser.lists.zoneIndex != zone) chooser.chooseZone(zone);
            if (chooser.lists.entryIndex != i || ws_.document.game.CL != level)
                chooser.chooseLevelEntry(i);
            emit chooser.levelListChanged(); // the list shows the entry chosen here
            return;
        }
    }
    ws_.levelView.Load_Level(level, 1); // a level no zone lists
}
