#include "ui/sprites_page.h"

#include "core/editor.h"
#include "ui/control_names.h"
#include "ui/picture_box.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>

SpritesPage::SpritesPage(Editor& editor, QWidget* parent) : QWidget(parent), editor_(editor) {
    auto* v = new QVBoxLayout(this);
    v->addWidget(named(new QLabel("Sprites:", this), "Label8"));
    auto* g = new QGridLayout;
    g->setSpacing(0);
    picture1_ = named(new QWidget(this), "Picture1");
    picture1_->setMinimumSize(64, 64);
    picture1_->setMaximumWidth(258); // never wider than the table itself
    sprites2_ = new PictureBox("sprites2", &editor_.sprites.sprites2, picture1_);
    connect(&editor_, &Editor::spriteImagesChanged, sprites2_, qOverload<>(&QWidget::update));
    hScroll2_ = named(new QScrollBar(Qt::Horizontal, this), "HScroll2");
    vScroll2_ = named(new QScrollBar(Qt::Vertical, this), "VScroll2");
    for (QScrollBar* s : {hScroll2_, vScroll2_}) {
        s->setRange(0, 512);
        s->setSingleStep(16);
        s->setPageStep(32);
    }
    connect(hScroll2_, &QScrollBar::valueChanged, this,
            [this](int x) { sprites2_->move(-x, sprites2_->y()); });
    connect(vScroll2_, &QScrollBar::valueChanged, this,
            [this](int y) { sprites2_->move(sprites2_->x(), -y - 1); });
    sprites2_->move(0, -1);
    g->addWidget(picture1_, 0, 0);
    g->addWidget(vScroll2_, 0, 1);
    g->addWidget(hScroll2_, 1, 0);
    g->setColumnStretch(2, 1);
    v->addLayout(g, 1);
    picture1_->installEventFilter(this);
}

bool SpritesPage::eventFilter(QObject* watched, QEvent* e) {
    if (watched == picture1_ && e->type() == QEvent::Resize) updateScrollRanges();
    return QWidget::eventFilter(watched, e);
}

void SpritesPage::updateScrollRanges() {
    const int h = sprites2_->width() - picture1_->width() - 2;
    const int v = sprites2_->height() - picture1_->height() - 2;
    vScroll2_->setVisible(v > 0);
    if (v > 0) vScroll2_->setMaximum(v);
    hScroll2_->setVisible(h > 0);
    if (h > 0) hScroll2_->setMaximum(h);
}
