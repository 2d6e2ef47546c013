/*
 * Builds the inner tabs and turns tab changes into calls on the workspace's editors. The order of
 * the addTab calls fixes the indexes that pageChosen and globalTabChosen test and set: tile map 0,
 * credits text 1, credits graphics 2, music 3. Without a loaded game both handlers do nothing.
 */
#include "ui/global_page.h"

#include "ui/control_names.h"
#include "ui/credits_graphics_page.h"
#include "ui/credits_text_page.h"
#include "ui/tilemap_page.h"
#include "workspace/workspace.h"

#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

GlobalPage::GlobalPage(workspace::Workspace& ws, FlickerClock& clock, QWidget* parent)
    : QWidget(parent), ws_(ws) {
    sstab3_ = named(new QTabWidget(this), "SSTab3");
    tileMap_ = new TileMapPage(ws_, clock, sstab3_);
    creditsText_ = new CreditsTextPage(ws_, sstab3_);
    creditsGraphics_ = new CreditsGraphicsPage(ws_, clock, sstab3_);
    sstab3_->addTab(tileMap_, "Tile Map");
    sstab3_->addTab(creditsText_, "Credits (Text)");
    sstab3_->addTab(creditsGraphics_, "Credits (Graphics)");
    auto* music = new QWidget(sstab3_);
    auto* mv = new QVBoxLayout(music);
    mv->addWidget(
        named(new QLabel("Work in progress, features disabled in this version", music), "Label20"));
    mv->addStretch();
    sstab3_->addTab(music, "Music");
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 4);
    v->addWidget(sstab3_);

    // Connected after the addTab calls, because the first tab added to an empty QTabWidget becomes
    // current and emits currentChanged, which would run pageChosen during construction.
    connect(sstab3_, &QTabWidget::currentChanged, this, &GlobalPage::pageChosen);
    connect(creditsText_, &CreditsTextPage::commandsChanged, this,
            &GlobalPage::creditsCommandsChanged);
    // Painting enables "Refresh" on the text page.
    connect(creditsGraphics_, &CreditsGraphicsPage::commandsChanged, creditsText_,
            &CreditsTextPage::showCommands);
}

void GlobalPage::setColorChooser(const std::function<QColor(const QColor&)>& choose) {
    tileMap_->chooseColor = choose;
    creditsGraphics_->chooseColor = choose;
}

void GlobalPage::globalTabChosen() {
    if (!ws_.document.game.loaded()) return;
    // When another inner tab is in front, this runs pageChosen(0) through currentChanged before
    // the list is filled; pageChosen itself does not fill it.
    sstab3_->setCurrentIndex(0);
    ws_.tileMaps.fillList();
}

void GlobalPage::pageChosen(int index) {
    if (!ws_.document.game.loaded()) return;
    if (index == 1) ws_.creditsEditor.textTabShown();
    if (index == 2) ws_.creditsEditor.graphicsTabShown();
    // The graphics tab disables "Refresh" and enables File > Save Images > Credits.
    creditsText_->showCommands();
}
