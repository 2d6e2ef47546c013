#include "ui/global_page.h"

#include "ui/control_names.h"

#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
QWidget* page(QWidget* parent, const QString& text) {
    auto* w = new QWidget(parent);
    auto* v = new QVBoxLayout(w);
    auto* l = new QLabel(text, w);
    l->setAlignment(Qt::AlignCenter);
    v->addWidget(l);
    return w;
}
} // namespace

GlobalPage::GlobalPage(QWidget* parent) : QWidget(parent) {
    sstab3_ = named(new QTabWidget(this), "SSTab3");
    auto* tileMap = new QWidget(sstab3_);
    auto* tv = new QVBoxLayout(tileMap);
    auto* maps = named(new QComboBox(tileMap), "Combo3");
    maps->setPlaceholderText("Map");
    maps->setEnabled(false);
    tv->addWidget(maps, 0, Qt::AlignLeft);
    tv->addStretch();
    sstab3_->addTab(tileMap, "Tile Map");
    sstab3_->addTab(page(sstab3_, "The credits text editor comes here."), "Credits (Text)");
    sstab3_->addTab(page(sstab3_, "The credits graphics editor comes here."),
                    "Credits (Graphics)");
    auto* music = new QWidget(sstab3_);
    auto* mv = new QVBoxLayout(music);
    mv->addWidget(named(new QLabel("Work in progress, features disabled in this version", music),
                        "Label20"));
    mv->addStretch();
    sstab3_->addTab(music, "Music");
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 4);
    v->addWidget(sstab3_);
}
