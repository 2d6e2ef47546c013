/*
 * Shows the tile map editor's state as a map chooser, a scrolled canvas and a column of tools.
 * Input goes to the editor, and its changed signal leads back to showMap, which copies the state
 * into the widgets. Scrolling is done by hand: the bars get their ranges from the canvas and
 * viewport sizes, and their values move the canvas inside the viewport. Both build functions must
 * run before connectEditor and showMap, which use the widgets they create.
 */
#include "ui/tilemap_page.h"

#include "ui/control_names.h"
#include "ui/outline_shape.h"
#include "ui/picture_box.h"
#include "ui/swatch_row.h"
#include "workspace/workspace.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// A bar scrolls the canvas's excess over the viewport (less the 2 pixels of
// the canvas's frame), large step 8, small step 1; no excess hides it.
void fitBar(QScrollBar* bar, int excess) {
    bar->setRange(0, std::max(excess, 0));
    bar->setSingleStep(1);
    bar->setPageStep(8);
    // A hidden bar must not leave the canvas scrolled out of sight.
    if (excess <= 0) bar->setValue(0);
    bar->setVisible(excess > 0);
}

} // namespace

TileMapPage::TileMapPage(workspace::Workspace& ws, FlickerClock& clock, QWidget* parent)
    : QWidget(parent), ws_(ws) {
    combo3_ = named(new QComboBox(this), "Combo3");
    combo3_->setPlaceholderText("Map");
    combo3_->setMinimumWidth(150);
    combo3_->setEnabled(false);

    auto* g = new QGridLayout(this);
    g->setContentsMargins(4, 4, 4, 4);
    g->addWidget(combo3_, 0, 0, Qt::AlignLeft);
    g->addWidget(buildViewport(), 1, 0);
    g->addWidget(buildTools(clock), 1, 1, Qt::AlignTop);
    g->setColumnStretch(0, 1);
    g->setRowStretch(1, 1);
    connectEditor();
    showMap();
}

QWidget* TileMapPage::buildViewport() {
    auto* area = new QWidget(this);
    auto* g = new QGridLayout(area);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(0);
    picture4_ = named(new QWidget(area), "Picture4");
    picture4_->setMinimumSize(64, 32);
    picture4_->setAutoFillBackground(true);
    QPalette grey = picture4_->palette();
    grey.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    picture4_->setPalette(grey);
    // The page watches the viewport's resizes in eventFilter to fit the bars again.
    picture4_->installEventFilter(this);
    tilemap2_ = new PictureBox("tilemap2", &ws_.tileMaps.state.tilemap2, picture4_,
                               QColor::fromRgb(KeyGreen));
    hScroll_ = named(new QScrollBar(Qt::Horizontal, area), "tilemap_HScroll");
    vScroll_ = named(new QScrollBar(Qt::Vertical, area), "tilemap_VScroll");
    hScroll_->hide();
    vScroll_->hide();
    connect(hScroll_, &QScrollBar::valueChanged, this, &TileMapPage::placeCanvas);
    connect(vScroll_, &QScrollBar::valueChanged, this, &TileMapPage::placeCanvas);
    // Bars still at 0 have sent no valueChanged, so without this call the canvas would start at 0,
    // 0 instead of -1, -1.
    placeCanvas();
    g->addWidget(picture4_, 0, 0);
    g->addWidget(vScroll_, 0, 1);
    g->addWidget(hScroll_, 1, 0);
    return area;
}

QWidget* TileMapPage::buildTools(FlickerClock& clock) {
    auto* frame = named(new QGroupBox("Tools", this), "Frame6");
    auto* v = new QVBoxLayout(frame);
    v->addWidget(new QLabel("Tiles:", frame));
    tiles2_ = new PictureBox("tiles2", &ws_.tileMaps.state.tiles2, frame);
    shape7_ = new OutlineShape("Shape7", &clock, tiles2_);
    v->addWidget(tiles2_, 0, Qt::AlignLeft);
    v->addWidget(new QLabel("Palette:", frame));
    palette2_ = new SwatchRow("palette2", frame);
    v->addWidget(palette2_);
    v->addWidget(new QLabel("Display:", frame));
    // "Tiles" and "Colorise" are always on.
    for (int i = 0; i < 2; ++i) {
        auto* b = namedAt(new QCheckBox(i == 0 ? "Tiles" : "Colorise", frame), "Check9", i);
        b->setChecked(true);
        b->setEnabled(false);
        v->addWidget(b);
    }
    paths_ = namedAt(new QCheckBox("Paths", frame), "Check9", 2);
    paths_->setChecked(ws_.tileMaps.state.showPaths);
    v->addWidget(paths_);
    v->addStretch();
    return frame;
}

void TileMapPage::connectEditor() {
    TileMapEditor& maps = ws_.tileMaps;
    connect(&maps, &TileMapEditor::changed, this, &TileMapPage::showMap);
    // Only the user's choice draws a map; refills from the model do not.
    connect(combo3_, &QComboBox::activated, &maps, &TileMapEditor::selectMap);
    connect(paths_, &QCheckBox::toggled, &maps, &TileMapEditor::setShowPaths);
    connect(palette2_, &SwatchRow::clicked, this, [this](int i) {
        TileMapEditor& maps = ws_.tileMaps;
        // With no chooser set, the colour is invalid and the click counts as cancelled.
        const QColor c =
            chooseColor ? chooseColor(QColor::fromRgb(maps.palette()[size_t(i)])) : QColor();
        if (!c.isValid()) return; // cancelled: swatch and palette stay
        maps.setPaletteColour(i, c.rgb());
        palette2_->showColours(maps.palette());
    });
    tiles2_->onMouse = [this](MousePhase phase, QMouseEvent* e) {
        ws_.tileMaps.sheetMouse(phase, buttonsOf(phase, e), e->position());
    };
    // The position is relative to the canvas, which moves as a whole when scrolled, so no scroll
    // offset is added here.
    tilemap2_->onMouse = [this](MousePhase phase, QMouseEvent* e) {
        ws_.tileMaps.canvasMouse(phase, buttonsOf(phase, e), e->position());
    };
}

void TileMapPage::showMap() {
    const TileMapState& t = ws_.tileMaps.state;
    showChooser();
    // Only a new size calls for new bar ranges; otherwise a repaint is enough and the scroll
    // position stays as it is.
    if (tilemap2_->size() != t.tilemap2.size()) {
        tilemap2_->setImage(&t.tilemap2);
        fitScrollBars();
    } else {
        tilemap2_->update();
    }
    tiles2_->update();
    shape7_->place(t.brush);
    palette2_->showColours(ws_.tileMaps.palette());
    // Without the blocker, setChecked could emit toggled and send the editor's own value back to
    // it through setShowPaths.
    QSignalBlocker block(paths_);
    paths_->setChecked(t.showPaths);
}

void TileMapPage::showChooser() {
    const TileMapState& t = ws_.tileMaps.state;
    QStringList items;
    for (int i = 0; i < combo3_->count(); ++i)
        items << combo3_->itemText(i);
    QSignalBlocker block(combo3_);
    // The list is rebuilt only when the names differ, as showMap comes here on each change of the
    // editor.
    if (items != t.names) {
        combo3_->clear();
        combo3_->addItems(t.names);
    }
    if (t.chooserEnabled) combo3_->setPlaceholderText("Select Map");
    combo3_->setEnabled(t.chooserEnabled);
    // The model counts maps from 1 and the combo box from 0, so current 3 selects entry 2. A
    // current of 0 or one past the names selects nothing, and the placeholder shows.
    combo3_->setCurrentIndex(t.current > 0 && t.current <= t.names.size() ? t.current - 1 : -1);
}

void TileMapPage::fitScrollBars() {
    // Showing or hiding a bar resizes the viewport at once, which asks for
    // another fit; that one runs after this, with the new size.
    if (fitting_) {
        refit_ = true;
        return;
    }
    fitting_ = true;
    // One bar can make the other necessary. A canvas 256 wide fits a viewport 260 wide, but a
    // vertical bar of 16 pixels leaves 244, so the second pass finds an excess of 10 and shows the
    // horizontal bar. refit_ is cleared before the sizes are read, so a resize during the pass is
    // not lost.
    do {
        refit_ = false;
        const QSize canvas = ws_.tileMaps.state.tilemap2.size();
        const QRect inner = picture4_->contentsRect();
        // A canvas 256 high in a viewport 200 high has an excess of 54. At value 54 the canvas
        // lies at -55 and its rows 55 to 254 show, which leaves out just the last line, the frame.
        fitBar(vScroll_, canvas.height() - inner.height() - 2);
        fitBar(hScroll_, canvas.width() - inner.width() - 2);
    } while (refit_);
    fitting_ = false;
    placeCanvas();
}

// The canvas's edge lies at -1 - v in the viewport, hiding its first pixel line.
void TileMapPage::placeCanvas() {
    tilemap2_->move(-1 - hScroll_->value(), -1 - vScroll_->value());
}

bool TileMapPage::eventFilter(QObject* watched, QEvent* e) {
    // The event is only observed: the base class's result is returned, so the viewport still gets
    // its resize.
    if (watched == picture4_ && e->type() == QEvent::Resize) fitScrollBars();
    return QWidget::eventFilter(watched, e);
}
