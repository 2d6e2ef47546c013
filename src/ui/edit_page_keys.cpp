// The map's keys on the Edit page: grid, zoom, scrolling, the previous and
// next block, deleting the picked sprite, and dragging the view.
#include "core/run_error.h"
#include "edit/object_tools.h"
#include "ui/edit_page.h"
#include "ui/map_canvas.h"
#include "ui/option_binding.h"
#include "ui/outline_shape.h"
#include "workspace/workspace.h"

#include <QAction>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

namespace {
constexpr int BlocksPerKey = 3; // an arrow key scrolls as far as a wheel notch
constexpr int BlockCount = 128;

QAction* newAction(QWidget* owner, const QString& text, const QString& name,
                   const QList<QKeySequence>& keys) {
    auto* a = new QAction(text, owner);
    a->setObjectName(name);
    a->setShortcuts(keys);
    owner->addAction(a);
    return a;
}
} // namespace

void EditPage::buildActions() {
    grid_ = newAction(this, "&Grid", "menu_view_grid", {QKeySequence("Ctrl+G")});
    bindOption(grid_, ws_, OptionId::Grid);
    auto zoom = [this](const QString& text, const QString& name, QList<QKeySequence> keys,
                       auto run) {
        QAction* a = newAction(this, text, name, keys);
        connect(a, &QAction::triggered, this, run);
        zoomActions_ << a;
    };
    zoom("Zoom &In", "menu_zoom_in", {QKeySequence("Ctrl+="), QKeySequence("Ctrl++")},
         [this] { zoomAt(zoomAnchor(), true); });
    zoom("Zoom &Out", "menu_zoom_out", {QKeySequence("Ctrl+-")},
         [this] { zoomAt(zoomAnchor(), false); });
    zoom("&Default Zoom", "menu_zoom_default", {QKeySequence("Ctrl+0")},
         [this] { zoomToDefault(); });
    // The arrows belong to the lists and boxes around the map: they scroll it
    // only while the focus is on this page.
    const struct {
        const char* text;
        const char* name;
        Qt::Key key;
        int dx, dy;
    } scrolls[] = {{"Scroll &Left", "menu_scroll_left", Qt::Key_Left, -1, 0},
                   {"Scroll &Right", "menu_scroll_right", Qt::Key_Right, 1, 0},
                   {"Scroll &Up", "menu_scroll_up", Qt::Key_Up, 0, -1},
                   {"Scroll Do&wn", "menu_scroll_down", Qt::Key_Down, 0, 1}};
    for (const auto& s : scrolls) {
        QAction* a = newAction(this, s.text, s.name, {QKeySequence(s.key)});
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(a, &QAction::triggered, this,
                [this, dx = s.dx, dy = s.dy] { scrollByKey(dx, dy); });
        scrollActions_ << a;
    }
    QAction* previous = newAction(this, "P&revious Block", "menu_block_previous",
                                  {QKeySequence(Qt::Key_BracketLeft)});
    connect(previous, &QAction::triggered, this, [this] { stepBlock(-1); });
    QAction* next =
        newAction(this, "&Next Block", "menu_block_next", {QKeySequence(Qt::Key_BracketRight)});
    connect(next, &QAction::triggered, this, [this] { stepBlock(1); });
    QAction* remove =
        newAction(this, "&Delete Sprite", "menu_delete_sprite", {QKeySequence(Qt::Key_Delete)});
    connect(remove, &QAction::triggered, this, &EditPage::deleteSprite);
    editActions_ = {previous, next, remove};
    connect(&ws_.levelView, &LevelView::levelChanged, this, &EditPage::enableActions);
    enableActions();
}

namespace {
QList<QAction*> entries(const QList<QList<QPointer<QAction>>>& groups) {
    QList<QAction*> out;
    for (const auto& group : groups)
        for (QAction* a : group)
            if (a) out << a;
    return out;
}
} // namespace

QList<QList<QAction*>> EditPage::viewActions() const {
    return {entries({{grid_}}), entries({zoomActions_}), entries({scrollActions_})};
}

QList<QAction*> EditPage::editActions() const {
    return entries({editActions_});
}

// A key the page does not use now goes on to whoever else wants it.
void EditPage::enableActions() {
    const bool on = isVisible() && ws_.document.game.loaded() && ws_.document.game.CL >= 0;
    for (QAction* a : entries({zoomActions_, scrollActions_, editActions_}))
        a->setEnabled(on);
}

void EditPage::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    enableActions();
}

void EditPage::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    enableActions();
}

QPoint EditPage::zoomAnchor() const {
    if (canvas_->hovering()) return canvas_->hoverInViewport().toPoint();
    return picture2_->rect().center();
}

void EditPage::zoomToDefault() {
    const QPoint at = zoomAnchor();
    for (int z = ws_.levelEditor.Map_Zoom(); z != MapView::DefaultZoom;) {
        zoomAt(at, z < MapView::DefaultZoom);
        if (ws_.levelEditor.Map_Zoom() == z) return; // no step possible
        z = ws_.levelEditor.Map_Zoom();
    }
}

void EditPage::scrollByKey(int dx, int dy) {
    const int step = ws_.levelEditor.Map_Zoom() * BlocksPerKey;
    if (dx != 0 && !hScroll_->isHidden()) hScroll_->setValue(hScroll_->value() + dx * step);
    if (dy != 0 && !vScroll_->isHidden()) vScroll_->setValue(vScroll_->value() + dy * step);
}

// [ and ] walk the block set, round from the last block to the first.
void EditPage::stepBlock(int step) {
    const int block = (ws_.levelEditor.state.Selected_Block + step + BlockCount) % BlockCount;
    ws_.levelView.gfx.blockSelectionVisible = true;
    ws_.levelEditor.selectBlock(block);
}

// Only the sprite that wears the frame: a pick the user cannot see stays.
void EditPage::deleteSprite() {
    if (!spriteFrame_->isVisible()) return;
    try {
        deleteSelectedSprite(ws_.levelEditor);
    } catch (const RunError& e) {
        ws_.document.log.Error_Handler("Delete Sprite", e.desc(), e.number());
    }
}

bool EditPage::panKey(QEvent* e) {
    if (e->type() == QEvent::FocusOut) {
        spaceHeld_ = false; // its release goes elsewhere
        if (panButton_ == Qt::NoButton) canvas_->unsetCursor();
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(e);
    if (key->key() != Qt::Key_Space) return false;
    if (!key->isAutoRepeat()) {
        spaceHeld_ = e->type() == QEvent::KeyPress;
        if (panButton_ == Qt::NoButton)
            spaceHeld_ ? canvas_->setCursor(Qt::OpenHandCursor) : canvas_->unsetCursor();
    }
    return true;
}

// The middle button, or the left one with Space held, drags the map along
// with the mouse; the tools never see that drag.
bool EditPage::panMouse(MousePhase phase, QMouseEvent* e) {
    switch (phase) {
    case MousePhase::Press:
        if (panButton_ != Qt::NoButton) return true;
        // A tool's drag under way keeps the mouse until its own release.
        if (ws_.levelEditor.state.canvasPressed) return false;
        if (e->button() != Qt::MiddleButton && !(e->button() == Qt::LeftButton && spaceHeld_))
            return false;
        panButton_ = e->button();
        panFrom_ = e->globalPosition();
        panScroll_ = QPoint(hScroll_->value(), vScroll_->value());
        canvas_->setCursor(Qt::ClosedHandCursor);
        canvas_->suppressGhost(true);
        return true;
    case MousePhase::Move: {
        if (panButton_ == Qt::NoButton) return false;
        const QPoint moved = (e->globalPosition() - panFrom_).toPoint();
        if (!hScroll_->isHidden()) hScroll_->setValue(panScroll_.x() - moved.x());
        if (!vScroll_->isHidden()) vScroll_->setValue(panScroll_.y() - moved.y());
        return true;
    }
    case MousePhase::Release:
        if (panButton_ == Qt::NoButton) return false;
        if (e->button() == panButton_) {
            panButton_ = Qt::NoButton;
            spaceHeld_ ? canvas_->setCursor(Qt::OpenHandCursor) : canvas_->unsetCursor();
            canvas_->suppressGhost(false);
        }
        return true;
    }
    return false;
}
