/*
 * Shows the sprite types as a filterable picker and turns a click into a selection in the sprite
 * editor. The click only calls selectType(); the yellow frame follows when the editor or the level
 * view signals, and is placed from the type stored in the document. Filtering changes which cells
 * are shown, while type numbers keep referring to places on the full sheet.
 */
#include "ui/sprites_page.h"

#include "objects/sprite_editor.h"
#include "objects/sprite_type_filter.h"
#include "ui/control_names.h"
#include "ui/outline_shape.h"
#include "ui/picker_box.h"
#include "ui/picker_pane.h"
#include "workspace/workspace.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <cmath>

namespace {
constexpr int Cell = 32; // one type's cell on the sheet, 8 to a row
} // namespace

SpritesPage::SpritesPage(workspace::Workspace& ws, QWidget* parent) : QWidget(parent), ws_(ws) {
    auto* v = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(named(new QLabel("Sprites:", this), "Label8"));
    filter_ = named(new QLineEdit(this), "SpriteFilter");
    filter_->setPlaceholderText("Filter: type number or part of a name");
    filter_->setClearButtonEnabled(true);
    filter_->setToolTip("Shows only the sprite types with this number (42 or 0x2A) or with "
                        "names holding this text");
    top->addWidget(filter_, 1);
    v->addLayout(top);
    noSprites_ = named(new QLabel("This game has no sprites.", this), "noSprites");
    noSprites_->hide();
    v->addWidget(noSprites_);

    sprites2_ = new PickerBox("sprites2", &ws_.document.sprites.sprites2,
                              PickerGrid(QSize(Cell, Cell), 8, 128), this);
    pane_ = new PickerPane("Picture1", sprites2_, this, "VScroll2", "HScroll2");
    frame_ = new OutlineShape("SpriteTypeFrame", QColor(255, 255, 0), sprites2_);
    v->addWidget(pane_, 1);

    sprites2_->tipFor = [this](int type) { return ws_.document.game.spriteNames.label(type); };
    sprites2_->onMouse = [this](MousePhase phase, Qt::MouseButtons, QPointF p) {
        // A negative x marks a point off every cell, which must not select a type.
        if (phase != MousePhase::Press || p.x() < 0) return;
        // The point is in sheet pixels, so zoom and filter play no part: (70, 40) gives column 2,
        // row 1, hence type 10.
        const int column = int(std::floor(p.x() / Cell)), row = int(std::floor(p.y() / Cell));
        ws_.spriteEditor.selectType(8 * row + column);
    };
    connect(filter_, &QLineEdit::textChanged, this, &SpritesPage::applyFilter);
    // The picker holds a pointer to the sheet, so a repaint is enough to show redrawn images.
    connect(&ws_.levelView, &LevelView::spriteImagesChanged, sprites2_,
            qOverload<>(&QWidget::update));
    connect(&ws_.spriteEditor, &SpriteEditor::typeFrameMoved, this, &SpritesPage::showSelectedType);
    // A level's list chooses its type once drawn.
    connect(&ws_.levelView, &LevelView::spritesDrawn, this, &SpritesPage::showSelectedType);
    showSelectedType();
}

// With no game loaded this is true, so the notice appears only for a loaded game without headers.
bool SpritesPage::hasSprites() const {
    return !ws_.document.game.loaded() || ws_.document.game.hasHeaders();
}

void SpritesPage::showGame() {
    const bool sprites = hasSprites();
    noSprites_->setVisible(!sprites);
    pane_->setVisible(sprites);
    filter_->setEnabled(sprites);
    applyFilter(); // another game, other names
}

void SpritesPage::applyFilter() {
    sprites2_->showCells(matchingSpriteTypes(ws_.document.game.spriteNames, filter_->text()));
}

// From the type itself: the sprite editor may choose it before it moves its frame.
void SpritesPage::showSelectedType() {
    // The inverse of the click's arithmetic: type 10 lies at (64, 32) on the sheet. If the filter
    // leaves that cell out, the picker moves the frame out of sight.
    const int t = ws_.document.sprites.Selected_Sprite_Type;
    sprites2_->placeFrame(frame_, QRect(Cell * (t % 8), Cell * (t / 8), Cell, Cell));
}

// Reads the type again, so a choice made without either signal is framed once the page appears.
void SpritesPage::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    showSelectedType();
}
