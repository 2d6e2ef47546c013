#pragma once
#include <QColor>
#include <QWidget>
#include <functional>

namespace workspace {
class Workspace;
}
class FlickerClock;
class OutlineShape;
class PictureBox;
class QCheckBox;
class QComboBox;
class QScrollBar;
class SwatchRow;

// The "Tile Map" page of the Global tab: the map chooser, the canvas tilemap2
// in its viewport Picture4 with the scroll bars, and the tools (the tile sheet
// tiles2 with the brush Shape7, the palette2 swatches, the display toggles).
class TileMapPage : public QWidget {
    Q_OBJECT
public:
    TileMapPage(workspace::Workspace& ws, FlickerClock& clock, QWidget* parent);

    // The colour chooser of the window; an invalid colour means cancelled.
    std::function<QColor(const QColor& initial)> chooseColor;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QWidget* buildViewport();
    QWidget* buildTools(FlickerClock& clock);
    void connectEditor();
    void showMap();
    void showChooser();
    void fitScrollBars();
    void placeCanvas();

    workspace::Workspace& ws_;
    QComboBox* combo3_ = nullptr;
    QWidget* picture4_ = nullptr;
    PictureBox* tilemap2_ = nullptr;
    QScrollBar* hScroll_ = nullptr;
    QScrollBar* vScroll_ = nullptr;
    PictureBox* tiles2_ = nullptr;
    OutlineShape* shape7_ = nullptr;
    SwatchRow* palette2_ = nullptr;
    QCheckBox* paths_ = nullptr;
    bool fitting_ = false, refit_ = false;
};
