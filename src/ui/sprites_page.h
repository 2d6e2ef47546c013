#pragma once
#include <QImage>
#include <QWidget>

class Editor;
class PictureBox;
class QLabel;
class QScrollBar;

// The "Sprites" page: the level's sprite table in a scrolled viewport.
class SpritesPage : public QWidget {
    Q_OBJECT
public:
    SpritesPage(Editor& editor, QWidget* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void updateScrollRanges();
    void showView();
    // A game without a level-header table has no sprites: a note instead of the table.
    void showGame();
    bool hasSprites() const;

    Editor& editor_;
    QWidget* picture1_;
    PictureBox* sprites2_;
    QScrollBar* hScroll2_;
    QScrollBar* vScroll2_;
    QLabel* noSprites_;
};
