#include "ui/sprites_page.h"

#include "objects/sprite_editor.h"
#include "ui/control_names.h"
#include "ui/picture_box.h"
#include "workspace/workspace.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

SpritesPage::SpritesPage(workspace::Workspace& ws, QWidget* parent) : QWidget(parent), ws_(ws) {
    auto* v = new QVBoxLayout(this);
    v->addWidget(named(new QLabel("Sprites:", this), "Label8"));
    auto* g = new QGridLayout;
    g->setSpacing(0);
    picture1_ = named(new QWidget(this), "Picture1");
    picture1_->setMinimumHeight(64);
    sprites2_ = new PictureBox("sprites2", &ws_.document.sprites.sprites2, picture1_);
    connect(&ws_.levelView, &LevelView::spriteImagesChanged, sprites2_,
            qOverload<>(&QWidget::update));
    connect(&ws_.spriteEditor, &SpriteEditor::typeFrameMoved, sprites2_,
            qOverload<>(&QWidget::update));
    hScroll2_ = named(new QScrollBar(Qt::Horizontal, this), "HScroll2");
    vScroll2_ = named(new QScrollBar(Qt::Vertical, this), "VScroll2");
    SpriteSheetView& view = ws_.levelEditor.state.spriteSheet;
    connect(hScroll2_, &QScrollBar::valueChanged, &view, &SpriteSheetView::setHValue);
    connect(vScroll2_, &QScrollBar::valueChanged, &view, &SpriteSheetView::setVValue);
    connect(&view, &SpriteSheetView::changed, this, &SpritesPage::showView);
    g->addWidget(picture1_, 0, 0);
    g->addWidget(vScroll2_, 0, 1);
    g->addWidget(hScroll2_, 1, 0);
    // Picture1's width is set on resize; what it does not take stays right of it.
    auto* row = new QHBoxLayout;
    row->addLayout(g);
    row->addStretch(1);
    v->addLayout(row, 1);
    noSprites_ = named(new QLabel("This game has no sprites.", this), "noSprites");
    noSprites_->hide();
    v->insertWidget(1, noSprites_); // under the page's label
    picture1_->installEventFilter(this);
}

bool SpritesPage::hasSprites() const {
    return !ws_.document.game.loaded() || ws_.document.game.hasHeaders();
}

void SpritesPage::showGame() {
    const bool sprites = hasSprites();
    noSprites_->setVisible(!sprites);
    picture1_->setVisible(sprites);
    showView();
}

// The viewport is as wide as the page allows (less room for its scroll bar
// and the page's right margin), and never wider than the table itself.
void SpritesPage::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    constexpr int RightRoom = 44; // 660 twips
    constexpr int Narrowest = 64;
    const int room = width() - layout()->contentsMargins().left() - RightRoom;
    picture1_->setFixedWidth(std::clamp(room, Narrowest, sprites2_->width()));
}

bool SpritesPage::eventFilter(QObject* watched, QEvent* e) {
    if (watched == picture1_ && e->type() == QEvent::Resize) updateScrollRanges();
    return QWidget::eventFilter(watched, e);
}

void SpritesPage::updateScrollRanges() {
    SpriteSheetView& view = ws_.levelEditor.state.spriteSheet;
    view.setSheetSize(sprites2_->size());
    view.setViewportSize(picture1_->size());
    view.Update_Sprite_Sheet_Scrollbars();
    showView();
}

void SpritesPage::showView() {
    const SpriteSheetView& view = ws_.levelEditor.state.spriteSheet;
    for (auto [bar, range] :
         {std::pair{hScroll2_, &view.hScroll()}, {vScroll2_, &view.vScroll()}}) {
        QSignalBlocker block(bar);
        bar->setRange(range->min, range->max);
        bar->setSingleStep(range->lineStep);
        bar->setPageStep(range->pageStep);
        bar->setValue(range->value);
        bar->setVisible(range->visible && hasSprites());
    }
    sprites2_->move(view.sheetPos());
}
