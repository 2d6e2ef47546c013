#pragma once
#include <QWidget>

namespace workspace {
class Workspace;
}
class OutlineShape;
class PickerBox;
class PickerPane;
class QLabel;
class QLineEdit;

// The "Sprites" page: the level's sprite types as a picker wrapped to the
// page's width, with a filter box above it. A click chooses the type the
// sprite tool places.
class SpritesPage : public QWidget {
    Q_OBJECT
public:
    SpritesPage(workspace::Workspace& ws, QWidget* parent);

    PickerBox* picker() { return sprites2_; }
    PickerPane* pane() { return pane_; }

    // A game without a level-header table has no sprites: a note instead of
    // the table. The level page calls it when a ROM is opened or closed.
    void showGame();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool hasSprites() const;
    void applyFilter();
    void showSelectedType();

    workspace::Workspace& ws_;
    QLineEdit* filter_;
    PickerPane* pane_;
    PickerBox* sprites2_;
    OutlineShape* frame_;
    QLabel* noSprites_;
};
