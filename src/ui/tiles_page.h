#pragma once
#include <QWidget>

namespace workspace {
class Workspace;
}
class FlickerClock;
class PickerBox;
class OutlineShape;
class TileCloseUp;
class QLabel;

// The "Tiles" page: the level tile sheet, the block picker in which tiles are
// painted into blocks, the colour swatches and the block-set settings.
class TilesPage : public QWidget {
    Q_OBJECT
public:
    TilesPage(workspace::Workspace& ws, FlickerClock& clock, QWidget* parent);

    PickerBox* tileSheet() { return tiles1_; }
    PickerBox* blockPicker() { return blocks1_; }

    // Shows the swatches' colours as the model holds them.
    void showSwatches();
    TileCloseUp* closeUp() { return closeUp_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

signals:
    void swatchClicked(int index);

private:
    workspace::Workspace& ws_;
    PickerBox* tiles1_;
    OutlineShape* shape2_;
    PickerBox* blocks1_;
    TileCloseUp* closeUp_;
    QLabel* shades_[4];
    void showShades();
    QWidget* buildTileEdit();
};
