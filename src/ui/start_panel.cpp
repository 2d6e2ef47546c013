/*
 * Lays out the notice with its two buttons and turns their clicks into signals; it opens nothing
 * itself. The demo button stays hidden until setDemoRom() is given a non-empty path.
 */
#include "ui/start_panel.h"

#include "ui/control_names.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

StartPanel::StartPanel(QWidget* parent) : QFrame(parent) {
    setObjectName("startPanel");
    setFrameShape(QFrame::StyledPanel);
    auto* text = named(new QLabel("No ROM is open. Open a Game Boy ROM of a supported game, "
                                  "or try the editor on its demo ROM.",
                                  this),
                       "startText");
    text->setWordWrap(true);
    auto* open = named(new QPushButton("Open ROM\u2026", this), "startOpenRom");
    demo_ = named(new QPushButton("Try the demo ROM", this), "startDemoRom");
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(8, 6, 8, 6);
    h->addWidget(text, 1);
    h->addWidget(open);
    h->addWidget(demo_);
    connect(open, &QPushButton::clicked, this, &StartPanel::openRomRequested);
    // The path is read at the click, so the signal carries the one set last, not the empty one
    // from construction.
    connect(demo_, &QPushButton::clicked, this, [this] { emit demoRequested(demoRom_); });
    demo_->hide();
}

void StartPanel::setDemoRom(const QString& path) {
    demoRom_ = path;
    demo_->setVisible(!path.isEmpty());
}
