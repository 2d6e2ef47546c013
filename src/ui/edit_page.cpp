#include "ui/edit_page.h"

#include "edit/canvas_tools.h"
#include "objects/sprite_editor.h"
#include "ui/control_names.h"
#include "ui/current_block_preview.h"
#include "ui/map_canvas.h"
#include "ui/option_binding.h"
#include "ui/outline_shape.h"
#include "ui/picker_box.h"
#include "ui/picker_pane.h"
#include "ui/picker_tips.h"
#include "ui/picture_box.h"
#include "ui/tool_icons.h"
#include "ui/zoom_anchor.h"
#include "workspace/workspace.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

namespace {

const char* const ToolTips[16] = {"Block Pen",           "Sample Block Type",
                                  "Pattern Brush",       "Copy to Pattern Brush",
                                  "Block Fill",          "Sample Block Type",
                                  "Fill Line",           "Sample Block Type",
                                  "History Brush",       "Block Pen",
                                  "Sprite Tool",         "Tumbo Tool",
                                  "Magnifier (zoom in)", "Magnifier (zoom out)",
                                  "Border Tool",         "Events Tool (Advanced)"};

QToolButton* toggle(QWidget* parent, const char* name, int index, const QString& text) {
    auto* b = namedAt(new QToolButton(parent), name, index);
    b->setText(text);
    b->setCheckable(true);
    b->setAutoRaise(false);
    return b;
}

// Scrolls the level's start into the middle of the viewport the view has now.
void centreOnStart(workspace::Workspace& ws) {
    ws.levelView.Center_On_Start(ws.levelEditor.state.view.viewportSize().height());
}

} // namespace

EditPage::EditPage(workspace::Workspace& ws, FlickerClock& clock, QWidget* parent)
    : QWidget(parent), ws_(ws) {

    auto* right = new QVBoxLayout;
    right->setContentsMargins(0, 0, 0, 0);
    right->addWidget(buildTopRow());
    right->addWidget(buildViewport(clock), 1);
    right->addWidget(buildBottomStrip(clock));

    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(4, 4, 4, 4);
    h->addWidget(buildToolBox(), 0, Qt::AlignTop);
    h->addLayout(right, 1);
    connectEditor();
    buildActions();
}

void EditPage::connectEditor() {
    EditState& edit = ws_.levelEditor.state;
    LevelView& view = ws_.levelView;
    connect(&view, &LevelView::viewComposed, this, [this] {
        showView();
        canvas_->show();
        canvas_->update();
    });
    connect(&ws_.levelEditor, &LevelEditor::mapChanged, this, [this](const QRect& cells) {
        const int z = ws_.levelEditor.Map_Zoom();
        canvas_->update(MapCanvas::toCanvas(
            QRect(cells.x() * z, cells.y() * z, cells.width() * z, cells.height() * z)));
    });
    connect(&ws_.levelView, &LevelView::minimapChanged, minimap_, qOverload<>(&QWidget::update));
    // Centring needs the viewport's real size, which it has only once shown.
    // A level shown again comes back where it was left, not at its start.
    connect(&view, &LevelView::centreOnBlock, this, [this] {
        if (!picture2_->isVisible() && !ws_.viewPlaces.restored()) centrePending_ = true;
    });
    connect(&view, &LevelView::levelChanged, this, &EditPage::applyMinimapOption);
    connect(&ws_.levelView, &LevelView::blocksChanged, this, &EditPage::showBlockBar);
    connect(&edit.notify, &EditNotifier::blockSelected, this, &EditPage::showBlockBar);
    // The sprite images change when drawn and when the type frame moves; the
    // table when drawn and when a sprite is retyped.
    connect(&view, &LevelView::spriteImagesChanged, this, &EditPage::showSpritePicker);
    connect(&ws_.spriteEditor, &SpriteEditor::typeFrameMoved, this, &EditPage::showSpritePicker);
    connect(&view, &LevelView::spritesDrawn, this, &EditPage::showSpritePicker);
    connect(&ws_.document, &Document::spriteTypeChanged, this, &EditPage::showSpritePicker);
    connect(&edit.view, &MapView::changed, this, &EditPage::showView);
    connect(&edit.notify, &EditNotifier::toolChanged, this, &EditPage::showTools);
    connect(&edit.notify, &EditNotifier::cursorChanged, this, &EditPage::showCursor);
    connect(&edit.notify, &EditNotifier::patternChanged, pattern1_, qOverload<>(&QWidget::update));

    canvas_->onMouse = [this](MousePhase phase, QMouseEvent* e) {
        if (panMouse(phase, e)) return;
        LevelEditor& level = ws_.levelEditor;
        const QPointF p = MapCanvas::toView(e->position());
        switch (phase) {
        case MousePhase::Press:
            level.canvasPressed(e->button(), e->modifiers(), p);
            break;
        case MousePhase::Move:
            level.canvasMoved(e->buttons(), e->modifiers(), p);
            break;
        case MousePhase::Release:
            level.canvasReleased(e->button(), e->modifiers(), p);
            break;
        }
    };
    minimap_->onMouse = [this](MousePhase phase, QMouseEvent* e) {
        MapView& view = ws_.levelEditor.state.view;
        const QPointF p = e->position();
        if (phase == MousePhase::Press)
            view.minimapPress(p);
        else if (phase == MousePhase::Move)
            view.minimapMove(p);
        else
            view.minimapRelease(p);
    };
    pattern1_->onMouse = [this](MousePhase phase, QMouseEvent* e) {
        // A move reports the buttons held, a press or release the one that changed.
        const Qt::MouseButtons buttons = phase == MousePhase::Move ? e->buttons() : e->button();
        ws_.levelEditor.patternMouse(phase, buttons, e->position());
    };
    blocks2_->onMouse = [this](MousePhase phase, Qt::MouseButtons, QPointF p) {
        ws_.levelView.blockPickerMouse(LevelView::BlockPicker::Bar, phase, {}, p);
    };
    blocks2_->tipFor = blockTip;
    sprites3_->onMouse = [this](MousePhase phase, Qt::MouseButtons, QPointF p) {
        if (phase == MousePhase::Press && p.x() >= 0) pickSpriteType(p);
    };
    sprites3_->tipFor = [this](int type) { return ws_.document.game.spriteNames.label(type); };
    canvas_->onWheel = [this](QWheelEvent* e) {
        wheelOnMap(e, canvas_->mapToParent(e->position().toPoint()));
    };
    connect(this, &EditPage::toolClicked, &ws_.levelEditor, &LevelEditor::selectTool);
    connect(&view, &LevelView::spritesDrawn, this, &EditPage::showSpriteSelection);
    connect(&ws_.document, &Document::spriteTypeChanged, this, &EditPage::showSpriteSelection);
    connect(&view, &LevelView::viewComposed, this, &EditPage::showSpriteSelection);
    connect(&view, &LevelView::levelChanged, this, &EditPage::showSpriteSelection);
    connect(&edit.notify, &EditNotifier::toolChanged, this, &EditPage::showSpriteSelection);
    connect(&edit.notify, &EditNotifier::cursorChanged, this, &EditPage::showSpriteSelection);
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, &EditPage::escape);
    connect(&edit.notify, &EditNotifier::clipChanged, canvas_, qOverload<>(&QWidget::update));
    ws_.levelEditor.state.view.setMinimapSize(QSize(256, 48));
    connectOverlays();
    showTools();
}

// The grid and the ghost of a click follow what they show.
void EditPage::connectOverlays() {
    EditState& edit = ws_.levelEditor.state;
    connect(&ws_.optionsController, &OptionsController::optionsChanged, canvas_,
            qOverload<>(&QWidget::update));
    for (auto signal :
         {&EditNotifier::blockSelected, &EditNotifier::toolChanged, &EditNotifier::patternChanged})
        connect(&edit.notify, signal, canvas_, &MapCanvas::refreshGhost);
    connect(&edit.view, &MapView::changed, canvas_, &MapCanvas::refreshGhost);
    connect(&ws_.spriteEditor, &SpriteEditor::typeFrameMoved, canvas_, &MapCanvas::refreshGhost);
    connect(&ws_.levelView, &LevelView::spritesDrawn, canvas_, &MapCanvas::refreshGhost);
    connect(&ws_.levelView, &LevelView::blocksChanged, canvas_, &MapCanvas::refreshGhost);
}

void EditPage::showBlockBar() {
    blocks2_->placeFrame(shape1_, QRect(ws_.levelView.gfx.blockSelection, QSize(16, 16)));
    shape1_->setVisible(ws_.levelView.gfx.blockSelectionVisible);
    blocks2_->update();
    preview_->showBlock(ws_.levelEditor.state.Selected_Block);
}

void EditPage::showSpritePicker() {
    sprites3_->placeFrame(shape5_, QRect(ws_.document.sprites.typeFrame, QSize(32, 32)));
    sprites3_->update();
}

void EditPage::romOpened() {
    showTools();
    enableActions();
}

void EditPage::romClosed() {
    // No ROM: the canvas is empty and the minimap and coordinates go away.
    canvas_->hide();
    label7_->clear();
    applyMinimapOption();
    showSpriteSelection();
    enableActions();
}

void EditPage::showTools() {
    const EditState& edit = ws_.levelEditor.state;
    // A game without a level-header table has no sprites, so no sprite tools;
    // one without border tables no border and events tools.
    const bool sprites = !ws_.document.game.loaded() || ws_.document.game.hasHeaders();
    const bool borders = !ws_.document.game.loaded() || ws_.document.game.isTumbo();
    // The current pair shows pressed; greyed means "not for this game" only.
    for (int i = 0; i < 16; ++i) {
        tools_[size_t(i)]->setEnabled((sprites || i / 2 != 5) && (borders || i / 2 != 7));
        tools_[size_t(i)]->setChecked(!edit.toolButtonEnabled(i));
    }
    selectTool_->setChecked(edit.Selected_Tool == SelectPair);
    fillTool_->setChecked(edit.Selected_Tool == FloodFillPair);
    picture3_->setEnabled(sprites);
    blockBar_->setVisible(edit.panels.blocks2);
    blocks2_->setVisible(edit.panels.blocks2);
    pattern1_->setVisible(edit.panels.pattern1);
    picture3_->setVisible(edit.panels.spritePicker);
    vScroll3_->setVisible(edit.panels.spritePicker);
    strip_->setVisible(edit.panels.blocks2 || edit.panels.spritePicker);
}

namespace {
// Where a sprite's picture lies in view pixels (sprites are drawn 32 x 32 map
// pixels, 16 map pixels to a block).
QRectF spriteRect(const Sprite_Entry& e, int zoom) {
    const double scale = zoom / 16.0;
    return QRectF((8 * e.X - 16) * scale, (8 * e.Y - 32) * scale, 32 * scale, 32 * scale);
}
} // namespace

void EditPage::showSpriteSelection() {
    const int sel = ws_.document.sprites.Selected_Sprite;
    const auto& list = ws_.document.sprites.Sprite_List;
    const bool shown = ws_.document.game.loaded() && ws_.document.game.CL >= 0 &&
                       ws_.levelEditor.state.Selected_Tool == 10 && ws_.options.displaySprites &&
                       sel >= 1 && size_t(sel) < list.size() &&
                       list[size_t(sel)].X != Deleted_Sprite_X;
    if (shown)
        spriteFrame_->place(
            MapCanvas::toCanvas(spriteRect(list[size_t(sel)], ws_.levelEditor.Map_Zoom())));
    spriteFrame_->setVisible(shown);
    if (shown) spriteFrame_->raise();
}

// Escape lets go of one thing a press: a waiting paste, else the sprite the
// sprite tool has picked (so the picker no longer retypes it), else the
// selection. A pick no frame shows goes with the selection.
void EditPage::escape() {
    if (!isVisible()) return;
    const bool pickShown =
        ws_.document.sprites.Selected_Sprite != -1 && ws_.levelEditor.state.Selected_Tool == 10;
    if (ws_.levelEditor.state.clip.pasting) {
        ws_.levelEditor.escapeClip();
    } else if (pickShown) {
        clearSpriteSelection();
    } else {
        clearSpriteSelection();
        ws_.levelEditor.escapeClip();
    }
}

void EditPage::clearSpriteSelection() {
    if (!isVisible() || ws_.document.sprites.Selected_Sprite == -1) return;
    ws_.document.sprites.Selected_Sprite = -1;
    showSpriteSelection();
}

// A type chosen in the picker retypes the picked sprite (one undo step); the
// status bar says so, since the map may show the sprite far from the picker.
void EditPage::pickSpriteType(QPointF pos) {
    const int entry = ws_.document.sprites.Selected_Sprite;
    const auto& list = ws_.document.sprites.Sprite_List;
    const bool picked = entry >= 1 && size_t(entry) < list.size();
    const int before = picked ? list[size_t(entry)].type() : -1;
    const int steps = ws_.document.undo.index();
    ws_.spriteEditor.pickerMouse(MousePhase::Press, Qt::LeftButton, pos);
    if (!picked || ws_.document.undo.index() == steps) return;
    emit statusMessage(QString("Sprite %1 retyped from %2 to %3")
                           .arg(entry)
                           .arg(before)
                           .arg(ws_.document.sprites.Selected_Sprite_Type));
}

void EditPage::showCursor() {
    const CanvasBox& box = ws_.levelEditor.state.Shape3;
    canvas_->cursorBox()->place(MapCanvas::toCanvas(box.rect));
    canvas_->cursorBox()->setVisible(box.visible);
    label7_->setText(ws_.levelEditor.state.coordinateLabel);
}

namespace {
void showRange(QScrollBar* bar, const ScrollRange& r) {
    QSignalBlocker block(bar);
    bar->setRange(r.min, r.max);
    bar->setSingleStep(r.lineStep);
    bar->setPageStep(r.pageStep);
    bar->setValue(r.value);
    bar->setVisible(r.visible);
}
} // namespace

// Canvas size and place, scroll bars and minimap frame, all from the view model.
void EditPage::showView() {
    const MapView& view = ws_.levelEditor.state.view;
    if (canvas_->size() != view.canvasSize()) canvas_->resize(view.canvasSize());
    canvas_->move(view.canvasPos());
    showRange(hScroll_, view.hScroll());
    showRange(vScroll_, view.vScroll());
    shape4_->place(view.minimapFrame());
}

QWidget* EditPage::buildToolBox() {
    auto* box = new QWidget(this);
    auto* g = new QGridLayout(box);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(1);
    auto* l = namedAt(new QLabel("L", box), "Label9", 0);
    auto* r = namedAt(new QLabel("R", box), "Label10", 0);
    l->setAlignment(Qt::AlignCenter);
    r->setAlignment(Qt::AlignCenter);
    g->addWidget(l, 0, 0);
    g->addWidget(r, 0, 1);
    for (int i = 0; i < 16; ++i) {
        auto* b = namedAt(new QToolButton(box), "ToolBox1", i);
        b->setToolTip(ToolTips[i]);
        b->setFixedSize(26, 26);
        b->setCheckable(true);
        if (i == 15)
            b->setText("X");
        else {
            b->setIcon(toolIcon(i));
            b->setIconSize(QSize(20, 20));
        }
        connect(b, &QToolButton::clicked, this, [this, i] {
            // A click on the current pair changes nothing, and it stays pressed.
            if (ws_.levelEditor.state.toolButtonEnabled(i)) emit toolClicked(i);
            showTools();
        });
        g->addWidget(b, 1 + i / 2, i % 2);
        tools_[size_t(i)] = b;
    }
    addClipTools(box, g); // row 9
    preview_ = new CurrentBlockPreview(ws_.levelView.gfx.Blocks1, box);
    g->addWidget(preview_, 10, 0, 1, 2, Qt::AlignHCenter);
    return box;
}

// Two rows above the map: the display toggles with the block coordinates, and
// below them the minimap, a band of its own that the map takes over when the
// minimap is switched off.
QWidget* EditPage::buildTopRow() {
    auto* band = new QWidget(this);
    auto* v = new QVBoxLayout(band);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);

    auto* toggles = new QHBoxLayout;
    toggles->setSpacing(2);
    toggles->addWidget(named(new QLabel("Display:", band), "Label19"));
    auto* colorise = toggle(band, "Check8", 0, "Colorise");
    colorise->setChecked(true);
    colorise->setEnabled(false);
    auto* sprites = toggle(band, "Check8", 1, QString());
    sprites->setIcon(spriteToggleIcon());
    sprites->setToolTip("Display Sprites");
    bindOption(sprites, ws_, OptionId::DisplaySprites);
    auto* minimap = toggle(band, "Check8", 2, "Minimap");
    bindOption(minimap, ws_, OptionId::Minimap);
    auto* borders = toggle(band, "Check8", 3, "Borders");
    bindOption(borders, ws_, OptionId::Borders);
    for (QToolButton* b : {colorise, sprites, minimap, borders})
        toggles->addWidget(b);
    toggles->addSpacing(12);
    label7_ = named(new QLabel(band), "Label7");
    toggles->addWidget(label7_);
    toggles->addStretch();
    v->addLayout(toggles);

    minimap_ =
        new PictureBox("MiniMap1", &ws_.levelView.gfx.minimap, band, palette().window().color());
    shape4_ = new OutlineShape("Shape4", QColor(255, 0, 0), minimap_);
    v->addWidget(minimap_, 0, Qt::AlignLeft);
    minimap_->hide(); // shown once a level is drawn
    return band;
}

QWidget* EditPage::buildViewport(FlickerClock& clock) {
    auto* area = new QWidget(this);
    auto* g = new QGridLayout(area);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(0);
    picture2_ = named(new QWidget(area), "Picture2");
    picture2_->setMinimumSize(64, 48);
    picture2_->setAutoFillBackground(true);
    canvas_ = new MapCanvas(ws_, clock, picture2_);
    canvas_->move(-1, -1);
    spriteFrame_ = new OutlineShape("SpriteFrame", QColor(255, 255, 0), canvas_);
    spriteFrame_->hide();
    picture2_->installEventFilter(this);
    canvas_->installEventFilter(this); // Space held for a drag of the view
    centreTimer_ = new QTimer(this);
    centreTimer_->setSingleShot(true);
    centreTimer_->setInterval(0);
    connect(centreTimer_, &QTimer::timeout, this, &EditPage::centreIfPending);
    hScroll_ = named(new QScrollBar(Qt::Horizontal, area), "HScroll1");
    vScroll_ = named(new QScrollBar(Qt::Vertical, area), "VScroll1");
    hScroll_->setSingleStep(1);
    hScroll_->setPageStep(320);
    vScroll_->setSingleStep(1);
    vScroll_->setPageStep(160);
    connect(hScroll_, &QScrollBar::valueChanged, &ws_.levelEditor.state.view, &MapView::setHValue);
    connect(vScroll_, &QScrollBar::valueChanged, &ws_.levelEditor.state.view, &MapView::setVValue);
    g->addWidget(picture2_, 0, 0);
    g->addWidget(vScroll_, 0, 1);
    g->addWidget(hScroll_, 1, 0);
    return area;
}

// The block bar and the sprite-type picker wrap to the strip's width; each
// keeps to the height it always had and scrolls what does not fit.
QWidget* EditPage::buildBottomStrip(FlickerClock& clock) {
    strip_ = new QWidget(this);
    auto* h = new QHBoxLayout(strip_);
    h->setContentsMargins(0, 8, 0, 0);
    blocks2_ = new PickerBox("Blocks2", &ws_.levelView.gfx.Blocks2,
                             PickerGrid(QSize(16, 16), 16, 128), strip_);
    blockBar_ = new PickerPane("BlockBar", blocks2_, strip_);
    blockBar_->setHeightCap(128);
    shape1_ = new OutlineShape("Shape1", &clock, blocks2_);
    blocks2_->placeFrame(shape1_, QRect(0, 0, 16, 16));
    shape1_->hide(); // shown once a block was chosen
    pattern1_ = new PictureBox("Pattern1", &ws_.levelEditor.state.pattern.picture(), strip_);

    sprites3_ = new PickerBox("sprites3", &ws_.document.sprites.sprites3,
                              PickerGrid(QSize(32, 32), 8, 128), strip_);
    picture3_ = new PickerPane("Picture3", sprites3_, strip_, "VScroll3");
    picture3_->setHeightCap(64);
    picture3_->setBarAlwaysShown(true);
    vScroll3_ = picture3_->vScroll();
    shape5_ = new OutlineShape("Shape5", &clock, sprites3_);
    sprites3_->placeFrame(shape5_, QRect(32, 0, 32, 32));

    h->addWidget(blockBar_, 1);
    h->addWidget(pattern1_, 0, Qt::AlignTop);
    h->addWidget(picture3_, 1);
    return strip_;
}

// The block coordinates stay beside the toggles whether or not the minimap shows.
void EditPage::applyMinimapOption() {
    const bool on = ws_.options.minimap;
    minimap_->setVisible(on && ws_.document.game.loaded() && ws_.document.game.CL >= 0);
}

// A viewport that changes size (the window, the minimap, the block bar or the
// sprite picker coming or going) keeps the map where it is: what was at its
// centre stays at its centre, and a view down on the map's bottom row (the
// ground) stays down there.
void EditPage::viewportResized() {
    MapView& view = ws_.levelEditor.state.view;
    const QSize before = view.viewportSize();
    const QSize after = picture2_->size();
    const ScrollRange h = view.hScroll(), v = view.vScroll();
    const bool anchored = ws_.document.game.loaded() && ws_.document.game.CL >= 0 &&
                          !centrePending_ && before.isValid() && !before.isEmpty() &&
                          before != after;
    const bool atBottom = v.visible && v.value >= v.max;
    view.setViewportSize(after);
    view.Update_Map_Scrollbars(false);
    if (anchored) {
        view.setHValue(h.value + before.width() / 2 - after.width() / 2);
        view.setVValue(atBottom ? view.vScroll().max
                                : v.value + before.height() / 2 - after.height() / 2);
    }
    // A level shown before the viewport was laid out is centred again at each
    // step of the layout of a window being shown, and for the last time once
    // it has settled.
    if (centrePending_ && picture2_->isVisible()) {
        centreOnStart(ws_);
        centreTimer_->start();
    }
}

void EditPage::centreIfPending() {
    if (!centrePending_ || !picture2_->isVisible()) return;
    centrePending_ = false;
    centreOnStart(ws_);
}

bool EditPage::eventFilter(QObject* watched, QEvent* e) {
    if (watched == canvas_ && (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease ||
                               e->type() == QEvent::FocusOut))
        return panKey(e);
    if (watched == picture2_ && (e->type() == QEvent::Resize || e->type() == QEvent::Show))
        viewportResized();
    // The viewport beside a zoomed-out map takes the wheel as the map does.
    if (watched == picture2_ && e->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(e);
        wheelOnMap(wheel, wheel->position().toPoint());
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

namespace {
constexpr int WheelNotch = 120;   // angleDelta of one click of a mouse wheel
constexpr int BlocksPerNotch = 3; // how far one click scrolls the map
} // namespace

// Ctrl+wheel zooms by the magnifier's steps around the mouse (at viewportPos);
// the plain wheel scrolls up and down, Shift+wheel (or a sideways wheel) left
// and right.
void EditPage::wheelOnMap(QWheelEvent* e, QPoint viewportPos) {
    e->accept();
    const QPoint delta = e->angleDelta();
    if (e->modifiers() & Qt::ControlModifier) {
        zoomWheel_ += delta.y() != 0 ? delta.y() : delta.x();
        while (std::abs(zoomWheel_) >= WheelNotch) {
            const bool in = zoomWheel_ > 0;
            zoomWheel_ -= in ? WheelNotch : -WheelNotch;
            zoomAt(viewportPos, in);
        }
        return;
    }
    zoomWheel_ = 0;
    int dx = delta.x(), dy = delta.y();
    if (e->modifiers() & Qt::ShiftModifier && dx == 0) std::swap(dx, dy);
    const int step = ws_.levelEditor.Map_Zoom() * BlocksPerNotch;
    if (dx != 0 && !hScroll_->isHidden())
        hScroll_->setValue(hScroll_->value() - dx * step / WheelNotch);
    if (dy != 0 && !vScroll_->isHidden())
        vScroll_->setValue(vScroll_->value() - dy * step / WheelNotch);
}

void EditPage::zoomAt(QPoint viewportPos, bool in) {
    if (!ws_.document.game.loaded() || ws_.document.game.CL < 0) return;
    MapView& view = ws_.levelEditor.state.view;
    const int before = view.Map_Zoom();
    const QPoint scroll(view.hScroll().value, view.vScroll().value);
    ws_.levelEditor.stepZoom(in ? Qt::LeftButton : Qt::RightButton);
    const int after = view.Map_Zoom();
    if (after == before) return; // at a limit
    const QPoint kept = scrollKeepingPoint(scroll, viewportPos, before, after);
    view.setHValue(kept.x()); // clamped to the new ranges
    view.setVValue(kept.y());
}
