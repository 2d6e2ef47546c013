#include "ui/tiles_page.h"

#include "ui/clickable_label.h"
#include "ui/control_names.h"
#include "ui/option_binding.h"
#include "ui/outline_shape.h"
#include "ui/picture_box.h"
#include "workspace/workspace.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

TilesPage::TilesPage(workspace::Workspace& ws, FlickerClock& clock, QWidget* parent)
    : QWidget(parent), ws_(ws) {
    auto* g = new QGridLayout(this);
    g->addWidget(named(new QLabel("Tile Set:", this), "Label2"), 0, 0);
    tiles1_ = new PictureBox("Tiles1", &ws_.levelView.gfx.Tiles1, this);
    shape2_ = new OutlineShape("Shape2", &clock, tiles1_);
    shape2_->setGeometry(0, 0, 8, 8);
    g->addWidget(tiles1_, 1, 0, Qt::AlignTop | Qt::AlignLeft);

    g->addWidget(named(new QLabel("Block Data:", this), "Label3"), 0, 1);
    blocks1_ = new PictureBox("Blocks1", &ws_.levelView.gfx.Blocks1, this);
    g->addWidget(blocks1_, 1, 1, Qt::AlignTop | Qt::AlignLeft);

    auto* swatches = new QHBoxLayout;
    swatches->addWidget(named(new QLabel("Palette:", this), "Label6"));
    for (int i = 0; i < 4; ++i) {
        auto* s = namedAt(new ClickableLabel(this), "palette1", i);
        s->setFixedSize(20, 20);
        s->setFrameShape(QFrame::Box);
        s->setAutoFillBackground(true);
        connect(s, &ClickableLabel::clicked, this, [this, i] { emit swatchClicked(i); });
        swatches->addWidget(s);
    }
    swatches->addStretch();
    g->addLayout(swatches, 2, 0, 1, 2);

    auto* settings = named(new QGroupBox("Settings", this), "Frame4");
    auto* v = new QVBoxLayout(settings);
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
    g->addWidget(settings, 1, 2, Qt::AlignTop);
    g->setColumnStretch(3, 1);
    g->setRowStretch(3, 1);
    showSwatches();

    LevelView& view = ws_.levelView;
    tiles1_->onMouse = [&view](MousePhase phase, QMouseEvent* e) {
        view.tileSheetMouse(phase, buttonsOf(phase, e), e->position());
    };
    blocks1_->onMouse = [&view](MousePhase phase, QMouseEvent* e) {
        view.blockPickerMouse(LevelView::BlockPicker::Painter, phase, buttonsOf(phase, e),
                              e->position());
    };
    connect(&view, &LevelView::tilesChanged, this, [this] {
        shape2_->move(ws_.levelView.gfx.tileSelection);
        tiles1_->update();
    });
    connect(&view, &LevelView::blocksChanged, blocks1_, qOverload<>(&QWidget::update));
}

void TilesPage::showSwatches() {
    for (int i = 0; i < 4; ++i) {
        auto* s = findChild<QLabel*>(arrayName("palette1", i));
        QPalette pal = s->palette();
        pal.setColor(QPalette::Window, QColor::fromRgb(ws_.levelView.gfx.palette1[size_t(i)]));
        s->setPalette(pal);
    }
}
