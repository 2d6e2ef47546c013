#pragma once
#include <QWidget>

class Editor;
class FlickerClock;
class EditPage;
class TilesPage;
class SpritesPage;
class AdvancedPage;
class QComboBox;
class QLabel;
class QTabWidget;

// The "Level" tab: the zone and level lists, the ROM label and the inner tab
// control SSTab1 with the Edit, Tiles, Sprites and Advanced pages.
class LevelPage : public QWidget {
    Q_OBJECT
public:
    LevelPage(Editor& editor, FlickerClock& clock, QWidget* parent);

    QTabWidget* tabs() { return sstab1_; }
    EditPage* editPage() { return edit_; }
    TilesPage* tilesPage() { return tiles_; }
    SpritesPage* spritesPage() { return sprites_; }
    AdvancedPage* advancedPage() { return advanced_; }
    QComboBox* zoneList() { return combo1_; }
    QComboBox* levelList() { return combo2_; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void showZones();
    void showLevelList();
    void showRom();

    Editor& editor_;
    QComboBox* combo1_;
    QComboBox* combo2_;
    QLabel* label11_;
    QTabWidget* sstab1_;
    EditPage* edit_;
    TilesPage* tiles_;
    SpritesPage* sprites_;
    AdvancedPage* advanced_;
};
