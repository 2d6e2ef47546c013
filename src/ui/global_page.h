#pragma once
#include <QColor>
#include <QWidget>
#include <functional>

class CreditsGraphicsPage;
class CreditsTextPage;
namespace workspace {
class Workspace;
}
class FlickerClock;
class QTabWidget;
class TileMapPage;

// The "Global" tab: the inner tab control SSTab3 with the tile-map, credits
// and music pages.
class GlobalPage : public QWidget {
    Q_OBJECT
public:
    GlobalPage(workspace::Workspace& ws, FlickerClock& clock, QWidget* parent);
    QTabWidget* tabs() { return sstab3_; }

    // The window's colour chooser, for the swatches of the pages.
    void setColorChooser(const std::function<QColor(const QColor&)>& choose);
    // The "Global" tab brought to the front: the tile-map page and its list.
    void globalTabChosen();

signals:
    // Which credits commands (the Edit and File menu entries) are enabled may have changed.
    void creditsCommandsChanged();

private:
    void pageChosen(int index);

    workspace::Workspace& ws_;
    QTabWidget* sstab3_;
    TileMapPage* tileMap_;
    CreditsTextPage* creditsText_;
    CreditsGraphicsPage* creditsGraphics_;
};
