#pragma once
#include <QWidget>

class QTabWidget;

// The "Global" tab: the inner tab control SSTab3 with the tile-map, credits
// and music pages.
class GlobalPage : public QWidget {
    Q_OBJECT
public:
    explicit GlobalPage(QWidget* parent);
    QTabWidget* tabs() { return sstab3_; }

private:
    QTabWidget* sstab3_;
};
