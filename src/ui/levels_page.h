#pragma once
// The "Levels" tab: the level overview's thumbnails in a scrolling grid that
// wraps with the window's width. A click chooses the level as the level list
// does; the current level is framed.
#include <QScrollArea>
#include <QWidget>

namespace workspace {
class Workspace;
}
class LevelOverview;

// The grid itself (object name "LevelsOverview"): it paints what the
// overview holds and turns a click into the overview's choice.
class LevelsOverviewView : public QWidget {
    Q_OBJECT
public:
    LevelsOverviewView(workspace::Workspace& ws, QWidget* parent);

    // The tile under a point of the widget, -1 for none.
    int tileAt(QPoint p) const;
    // Where a tile's thumbnail is painted (empty when it is not laid out).
    QRect thumbnailRect(int tile) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

signals:
    void levelOpened(); // a double click: show the level's map
    // A level no zone lists was clicked: the window shows it as it shows
    // such a level from elsewhere.
    void unlistedLevelChosen(int level);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    struct Layout;
    Layout layoutFor(int width) const;
    void choose(int tile);
    void relayout();
    QSize cellSize() const;

    workspace::Workspace& ws_;
    LevelOverview& overview_;
    std::vector<QRect> cells_;     // by tile: thumbnail and label
    std::vector<QPoint> headings_; // by group: where its name is written
};

class LevelsPage : public QScrollArea {
    Q_OBJECT
public:
    LevelsPage(workspace::Workspace& ws, QWidget* parent);
    LevelsOverviewView* view() const { return view_; }

signals:
    void levelOpened();
    void unlistedLevelChosen(int level);

protected:
    void showEvent(QShowEvent* e) override;

private:
    workspace::Workspace& ws_;
    LevelsOverviewView* view_;
};
