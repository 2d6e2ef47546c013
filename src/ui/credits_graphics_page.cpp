/*
 * Shows the pictures held in the credits editor's state and hands mouse, swatch and check box
 * input to that editor. Its changed signal leads back to showCredits, which reads the state again,
 * so the widgets follow the editor rather than each other. The picture boxes are given pointers to
 * images inside the workspace, which must therefore outlive the page.
 */
#include "ui/credits_graphics_page.h"

#include "ui/control_names.h"
#include "ui/outline_shape.h"
#include "ui/picture_box.h"
#include "ui/swatch_row.h"
#include "workspace/workspace.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QVBoxLayout>

CreditsGraphicsPage::CreditsGraphicsPage(workspace::Workspace& ws, FlickerClock& clock,
                                         QWidget* parent)
    : QWidget(parent), ws_(ws) {
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(4, 4, 4, 4);
    h->addWidget(buildViewport());
    h->addWidget(buildTools(clock), 0, Qt::AlignTop);
    h->addStretch();
    // Needs the widgets made by both build functions, as does showCredits after it.
    connectEditor();
    showCredits();
}

QWidget* CreditsGraphicsPage::buildViewport() {
    auto* area = new QWidget(this);
    auto* h = new QHBoxLayout(area);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    viewport_ = named(new QWidget(area), "credits_Picture1");
    viewport_->setFixedWidth(160);
    viewport_->setMinimumHeight(32);
    viewport_->setAutoFillBackground(true);
    QPalette grey = viewport_->palette();
    grey.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    viewport_->setPalette(grey);
    // A child of the viewport outside any layout, so it can be moved by hand and is clipped to the
    // viewport.
    credits1_ = new PictureBox("credits1", &ws_.creditsEditor.state.credits1, viewport_);
    vScroll_ = named(new QScrollBar(Qt::Vertical, area), "credits_VScroll1");
    // A provisional maximum: showCredits replaces it when the picture's size changes.
    vScroll_->setRange(1, 3000);
    vScroll_->setSingleStep(8);
    vScroll_->setPageStep(32);
    vScroll_->setValue(1);
    // The picture moves up as the value grows.
    connect(vScroll_, &QScrollBar::valueChanged, this, [this](int v) { credits1_->move(0, -v); });
    // The bar reached 1 before the connection was made, so no signal has placed the picture yet.
    credits1_->move(0, -1);
    h->addWidget(viewport_);
    h->addWidget(vScroll_);
    return area;
}

QWidget* CreditsGraphicsPage::buildTools(FlickerClock& clock) {
    auto* frame = named(new QGroupBox("Tools", this), "Frame7");
    auto* v = new QVBoxLayout(frame);
    v->addWidget(named(new QLabel("Tiles:", frame), "Label17"));
    sheet_ = new PictureBox("credits_tiles1", &ws_.creditsEditor.state.credits_tiles1, frame);
    // As a child of the sheet, the outline is placed in the sheet's own pixels.
    shape6_ = new OutlineShape("Shape6", &clock, sheet_);
    shape6_->setGeometry(0, 0, 8, 8);
    v->addWidget(sheet_, 0, Qt::AlignLeft);
    v->addWidget(named(new QLabel("Palette:", frame), "Label15"));
    palette3_ = new SwatchRow("palette3", frame);
    v->addWidget(palette3_);
    check4_ = named(new QCheckBox("Display screen border lines", frame), "Check4");
    v->addWidget(check4_);
    return frame;
}

void CreditsGraphicsPage::connectEditor() {
    CreditsEditor& credits = ws_.creditsEditor;
    connect(&credits, &CreditsEditor::changed, this, &CreditsGraphicsPage::showCredits);
    connect(check4_, &QCheckBox::toggled, &credits, &CreditsEditor::setBorderLines);
    // Without a chooseColor function the colour is invalid, which ends the same way as a cancelled
    // choice.
    connect(palette3_, &SwatchRow::clicked, this, [this](int i) {
        const QColor c = chooseColor
                             ? chooseColor(QColor::fromRgb(ws_.levelView.gfx.palette3[size_t(i)]))
                             : QColor();
        if (!c.isValid()) return; // cancelled: swatch and palette stay
        ws_.creditsEditor.setSwatch(i, c.rgb());
    });
    // The capture refers to the workspace's editor, not to a local object, so it stays valid after
    // this function returns.
    sheet_->onMouse = [&credits](MousePhase phase, QMouseEvent* e) {
        credits.sheetMouse(phase, buttonsOf(phase, e), e->position());
    };
    // The signal follows the editor's handling, so its receivers see the state after the stroke.
    credits1_->onMouse = [this, &credits](MousePhase phase, QMouseEvent* e) {
        credits.pictureMouse(phase, buttonsOf(phase, e), e->position());
        emit commandsChanged();
    };
}

void CreditsGraphicsPage::showCredits() {
    const CreditsState& c = ws_.creditsEditor.state;
    // A new size needs setImage and a new range; otherwise a repaint will do. A height of 0 still
    // gives a maximum of 1, the bar's minimum. If the maximum drops below the current value, the
    // bar clamps it and its signal moves the picture along.
    if (credits1_->size() != c.credits1.size()) {
        credits1_->setImage(&c.credits1);
        // The bar reaches the picture's last row (credits1_Resize).
        vScroll_->setMaximum(std::max(c.credits1.height(), vScroll_->minimum()));
    } else {
        credits1_->update();
    }
    sheet_->update();
    shape6_->move(c.Shape6);
    palette3_->showColours(ws_.levelView.gfx.palette3);
    // Keeps this update from going back to the editor through toggled and setBorderLines.
    QSignalBlocker block(check4_);
    check4_->setChecked(c.showBorderLines);
}
