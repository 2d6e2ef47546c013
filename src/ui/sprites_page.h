#pragma once
#include <QImage>
#include <QWidget>

namespace workspace {
class Workspace;
}
class PictureBox;
class QLabel;
class QScrollBar;

// The "Sprites" page: the level's sprite table in a scrolled viewport.
class SpritesPage : public QWidget {
    Q_OBJECT
public:
    SpritesPage(workspace::Workspace& ws, QWidget* parent);

    // A game without a level-header table has no sprites: a note instead of
    // the table. The level page calls it when a ROM is opened or closed.
    void showGame();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void updateScrollRanges();
    void showView();
    bool hasSprites() const;

    workspace::Workspace& ws_;
    QWidget* picture1_;
    PictureBox* sprites2_;
    QScrollBar* hScroll2_;
    QScrollBar* vScroll2_;
    QLabel* noSprites_;
};
