#pragma once
#include "core/mouse_phase.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <array>

namespace workspace {
class Workspace;
}
class CurrentBlockPreview;
class FlickerClock;
class MapCanvas;
class QAction;
class OutlineShape;
class PickerBox;
class PickerPane;
class PictureBox;
class QAbstractButton;
class QLabel;
class QMouseEvent;
class QScrollBar;
class QTimer;
class QToolButton;
class QWheelEvent;

// The "Edit" page of the Level tab: tool box, display toggles, minimap, the
// map viewport with its canvas, and the bottom strip (block bar and pattern,
// or the sprite-type picker) that the current tool asks for.
class EditPage : public QWidget {
    Q_OBJECT
public:
    EditPage(workspace::Workspace& ws, FlickerClock& clock, QWidget* parent);

    MapCanvas* canvas() { return canvas_; }
    PickerBox* blockBar() { return blocks2_; }
    PickerBox* spritePicker() { return sprites3_; }
    QWidget* viewport() { return picture2_; }
    QScrollBar* hScroll() { return hScroll_; }
    QScrollBar* vScroll() { return vScroll_; }

    // The map's keys as menu entries: View (grid, zoom, scrolling) and Edit
    // (previous and next block, delete the picked sprite). They act while
    // this page is shown; the arrows only while the focus is on it.
    // View's entries in groups (grid, zoom, scrolling), for separators between them.
    QList<QList<QAction*>> viewActions() const;
    QList<QAction*> editActions() const;

    // Minimap toggle: the minimap comes and goes.
    void applyMinimapOption();
    // A ROM was opened or closed. The level page calls these from the editor's
    // romLoaded and romUnloaded, where the page has always heard of them.
    void romOpened();
    void romClosed();

signals:
    void toolClicked(int index);
    // A short note for the window's status bar ("Sprite 3 retyped from 5 to 6").
    void statusMessage(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void connectEditor();
    void connectOverlays();
    void showBlockBar();
    void showSpritePicker();
    void showTools();
    void showCursor();
    // The frame around the sprite the picker would retype, while the sprite tools are on.
    void showSpriteSelection();
    void escape();
    void clearSpriteSelection();
    void pickSpriteType(QPointF pos);
    void showView();
    void viewportResized();
    void centreIfPending();
    void wheelOnMap(QWheelEvent* e, QPoint viewportPos);
    void zoomAt(QPoint viewportPos, bool in);
    // The map's keys (edit_page_keys.cpp).
    void buildActions();
    void enableActions();
    QPoint zoomAnchor() const; // viewport pixels: the mouse over the map, else the middle
    void zoomToDefault();
    void scrollByKey(int dx, int dy);
    void stepBlock(int step);
    void deleteSprite();
    bool panKey(QEvent* e); // Space pressed or let go, or the focus gone
    bool panMouse(MousePhase phase, QMouseEvent* e);
    QWidget* buildToolBox();
    // The select and flood-fill buttons below the pairs, and their keys.
    void addClipTools(QWidget* box, class QGridLayout* grid);
    QWidget* buildTopRow();
    QWidget* buildViewport(FlickerClock& clock);
    QWidget* buildBottomStrip(FlickerClock& clock);

    workspace::Workspace& ws_;
    std::array<QToolButton*, 16> tools_{};
    QToolButton* selectTool_ = nullptr;
    QToolButton* fillTool_ = nullptr;
    QLabel* label7_ = nullptr;
    PictureBox* minimap_ = nullptr;
    OutlineShape* shape4_ = nullptr;
    OutlineShape* spriteFrame_ = nullptr;
    QWidget* picture2_ = nullptr;
    MapCanvas* canvas_ = nullptr;
    QScrollBar* hScroll_ = nullptr;
    QScrollBar* vScroll_ = nullptr;
    PickerPane* blockBar_ = nullptr;
    PickerBox* blocks2_ = nullptr;
    OutlineShape* shape1_ = nullptr;
    PictureBox* pattern1_ = nullptr;
    PickerPane* picture3_ = nullptr;
    PickerBox* sprites3_ = nullptr;
    OutlineShape* shape5_ = nullptr;
    QScrollBar* vScroll3_ = nullptr;
    QWidget* strip_ = nullptr;
    bool centrePending_ = false; // the level's start was centred in a viewport not yet shown
    QTimer* centreTimer_ = nullptr;
    int zoomWheel_ = 0; // wheel turn not yet used for a zoom step (high-resolution wheels)
    CurrentBlockPreview* preview_ = nullptr;
    // The menus take the entries over (they are found there by name); the
    // page keeps watching pointers.
    QPointer<QAction> grid_;
    QList<QPointer<QAction>> zoomActions_, scrollActions_, editActions_;
    // Dragging the view: with the middle button, or the left one while Space is held.
    bool spaceHeld_ = false;
    Qt::MouseButton panButton_ = Qt::NoButton;
    QPointF panFrom_;  // global position of the press
    QPoint panScroll_; // scroll values at the press
};
