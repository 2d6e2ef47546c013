/*
 * Puts the level's tile sheet and blocks side by side as pickers, with palette swatches below and
 * the settings and a tile close-up beside them. Mouse input on the pickers goes to the level view
 * and a click on a shade to the tile editor, while a click on a swatch leaves the page as a
 * signal. The level view's signals bring repaints, the sheet's frame and the shades up to date.
 * The palette swatches follow no signal: whoever changes palette1 must call showSwatches.
 */
#include "ui/tiles_page.h"

#include "ui/clickable_label.h"
#include "ui/control_names.h"
#include "ui/option_binding.h"
#include "ui/outline_shape.h"
#include "ui/picker_box.h"
#include "ui/picker_pane.h"
#include "ui/picker_tips.h"
#include "ui/tile_close_up.h"
#include "workspace/workspace.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

TilesPage::TilesPage(workspace::Workspace& ws, FlickerClock& clock, QWidget* parent)
    : QWidget(parent), ws_(ws) {
    auto* g = new QGridLayout(this);
    g->addWidget(named(new QLabel("Tile Set:", this), "Label2"), 0, 0);
    // Both pickers wrap to their share of the page's width and scroll what
    // does not fit below.
    tiles1_ =
        new PickerBox("Tiles1", &ws_.levelView.gfx.Tiles1, PickerGrid(QSize(8, 8), 16, 256), this);
    tiles1_->tipFor = tileTip;
    shape2_ = new OutlineShape("Shape2", &clock, tiles1_);
    // The frame starts on the first tile and moves to tileSelection with each tilesChanged.
    tiles1_->placeFrame(shape2_, QRect(0, 0, 8, 8));
    g->addWidget(new PickerPane("TileSheet", tiles1_, this), 1, 0);

    g->addWidget(named(new QLabel("Block Data:", this), "Label3"), 0, 1);
    blocks1_ = new PickerBox("Blocks1", &ws_.levelView.gfx.Blocks1,
                             PickerGrid(QSize(16, 16), 16, 128), this);
    blocks1_->tipFor = blockTip;
    g->addWidget(new PickerPane("BlockData", blocks1_, this), 1, 1);

    auto* swatches = new QHBoxLayout;
    swatches->addWidget(named(new QLabel("Palette:", this), "Label6"));
    for (int i = 0; i < 4; ++i) {
        // No pointer is kept; showSwatches finds the label again by this name and index.
        auto* s = namedAt(new ClickableLabel(this), "palette1", i);
        s->setFixedSize(20, 20);
        s->setFrameShape(QFrame::Box);
        s->setAutoFillBackground(true);
        // The index is captured by value, so each label reports its own after the loop has ended.
        connect(s, &ClickableLabel::clicked, this, [this, i] { emit swatchClicked(i); });
        swatches->addWidget(s);
    }
    swatches->addStretch();
    g->addLayout(swatches, 2, 0, 1, 2);

    auto* settings = named(new QGroupBox("Settings", this), "Frame4");
    auto* v = new QVBoxLayout(settings);
    // The index becomes part of the object name and does not give the place on the page: the boxes
    // stand in the order 2, 3, 0.
    auto box = [&](const char* name, int index, const QString& text, OptionId id) {
        auto* b = namedAt(new QCheckBox(text, settings), name, index);
        bindOption(b, ws_, id);
        v->addWidget(b);
    };
    box("Check3", 2, "Use Block data", OptionId::UseBlockData);
    box("Check3", 3, "Use Tile set", OptionId::UseTileSet);
    box("Check3", 0, "Smart (hidden blocks)", OptionId::SmartHidden);
    auto* guess = named(new QCheckBox("Type guess mode", settings), "Check6");
    guess->setEnabled(false);
    v->addWidget(guess);
    auto* colorize = named(new QCheckBox("Colorize", settings), "Check7");
    colorize->setChecked(true);
    colorize->setEnabled(false);
    v->addWidget(colorize);
    auto* side = new QVBoxLayout;
    side->addWidget(settings);
    side->addWidget(buildTileEdit());
    side->addStretch();
    g->addLayout(side, 1, 2);
    // Spare width is shared 1 to 2 between tiles and blocks, matching their widths of 8 and 16
    // pixels; the settings column gets no share.
    g->setColumnStretch(0, 1);
    g->setColumnStretch(1, 2);
    g->setRowStretch(1, 1);
    // Must follow the loop that makes the swatches, which are looked up by name.
    showSwatches();

    LevelView& view = ws_.levelView;
    // The captured reference is to the workspace's level view, so it stays good after the
    // constructor returns, as long as the workspace lives.
    tiles1_->onMouse = [&view](MousePhase phase, Qt::MouseButtons buttons, QPointF p) {
        view.tileSheetMouse(phase, buttons, p);
    };
    blocks1_->onMouse = [&view](MousePhase phase, Qt::MouseButtons buttons, QPointF p) {
        view.blockPickerMouse(LevelView::BlockPicker::Painter, phase, buttons, p);
    };
    connect(&view, &LevelView::tilesChanged, this, [this] {
        tiles1_->placeFrame(shape2_, QRect(ws_.levelView.gfx.tileSelection, QSize(8, 8)));
        tiles1_->update();
    });
    connect(&view, &LevelView::blocksChanged, blocks1_, qOverload<>(&QWidget::update));
}

// The close-up of the chosen tile with the four shades its pixels take.
QWidget* TilesPage::buildTileEdit() {
    auto* box = new QWidget(this);
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(named(new QLabel("Tile:", box), "TileLabel"));
    closeUp_ = new TileCloseUp(ws_, box);
    v->addWidget(closeUp_, 0, Qt::AlignLeft);
    auto* row = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        auto* s = namedAt(new ClickableLabel(box), "TileShade", i);
        s->setFixedSize(20, 20);
        s->setFrameShape(QFrame::Box);
        s->setAutoFillBackground(true);
        s->setToolTip(QString("Shade %1").arg(i));
        // The click only sets the pen. The thick border follows through penChanged, so a pen set
        // by other means shows in the same way.
        connect(s, &ClickableLabel::clicked, this, [this, i] { ws_.tileEditor.setPen(i); });
        row->addWidget(s);
        shades_[i] = s;
    }
    row->addStretch();
    v->addLayout(row);
    connect(&ws_.tileEditor, &TileEditor::penChanged, this, &TilesPage::showShades);
    connect(&ws_.levelView, &LevelView::tilesChanged, this, &TilesPage::showShades);
    // shades_ has no initial values, so this may run only after the loop has filled all four.
    showShades();
    return box;
}

// Each shade in the colour the level draws it with; the pen's stands out.
void TilesPage::showShades() {
    for (int i = 0; i < 4; ++i) {
        QPalette pal = shades_[i]->palette();
        pal.setColor(QPalette::Window, QColor::fromRgb(ws_.levelView.palette()[size_t(i)]));
        shades_[i]->setPalette(pal);
        shades_[i]->setLineWidth(i == ws_.tileEditor.pen() ? 3 : 1);
    }
}

// At least 16 screen pixels to a tile pixel where the page has room for it.
void TilesPage::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // The close-up takes a quarter of the page's width or half its height, whichever is less. A
    // page of 800 by 600 gives 200 / 8 = zoom 25; one of 1200 by 700 gives 300 / 8 = 37, cut to
    // 32. The lower limit of 4 keeps the tile at 32 pixels on a small page.
    closeUp_->setZoom(std::clamp(std::min(width() / 4, height() / 2) / 8, 4, 32));
}

void TilesPage::showSwatches() {
    for (int i = 0; i < 4; ++i) {
        // All four labels must exist by now: findChild returns null for an unknown name, and the
        // next line uses the result.
        auto* s = findChild<QLabel*>(arrayName("palette1", i));
        QPalette pal = s->palette();
        pal.setColor(QPalette::Window, QColor::fromRgb(ws_.levelView.gfx.palette1[size_t(i)]));
        s->setPalette(pal);
    }
}
