#pragma once
#include <QImage>
#include <QWidget>
#include <array>

namespace workspace {
class Workspace;
}
class FlickerClock;
class MapCanvas;
class OutlineShape;
class PickerBox;
class PickerPane;
class PictureBox;
class QAbstractButton;
class QLabel;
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

private:
    void connectEditor();
    void showBlockBar();
    void showSpritePicker();
    void showTools();
    void showCursor();
    // The frame around the sprite the picker would retype, while the sprite tools are on.
    void showSpriteSelection();
    void clearSpriteSelection();
    void pickSpriteType(QPointF pos);
    void showView();
    void viewportResized();
    void centreIfPending();
    void wheelOnMap(QWheelEvent* e, QPoint viewportPos);
    void zoomAt(QPoint viewportPos, bool in);
    QWidget* buildToolBox();
    QWidget* buildTopRow();
    QWidget* buildViewport(FlickerClock& clock);
    QWidget* buildBottomStrip(FlickerClock& clock);

    workspace::Workspace& ws_;
    std::array<QToolButton*, 16> tools_{};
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
};
