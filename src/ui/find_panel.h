#pragma once
#include "find/level_search.h"

#include <QDialog>
#include <functional>

namespace workspace {
class Workspace;
}
class MapCanvas;
class PlaceFlash;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class FindResultsModel;
class QModelIndex;
class QTreeView;

// Edit > Find: a window beside the main one that searches every level for a
// block, a tile, a sprite type or border bits (LevelSearch), lists the places,
// jumps to one when it is activated, and replaces a block or a sprite type.
class FindPanel : public QDialog {
    Q_OBJECT
public:
    // showLevel brings the map of a level to the front, as the zone lists
    // choose it; the places found flash on `canvas`.
    FindPanel(workspace::Workspace& ws, MapCanvas* canvas, std::function<void(int)> showLevel,
              QWidget* parent);

    // Reads "12" and "0x2C"; false unless a whole number 0..max.
    static bool readValue(const QString& text, int max, int* value);

signals:
    // A short note for the window's status bar ("Replaced 37 cells in 4 levels").
    void statusMessage(const QString& text);

private:
    FindKind kind() const;
    void find();
    void findAgain();
    void showResults();
    void showOutOfDate();
    void jumpTo(const QModelIndex& index);
    void replace();
    void kindChosen();

    workspace::Workspace& ws_;
    MapCanvas* canvas_;
    std::function<void(int)> showLevel_;
    PlaceFlash* flash_ = nullptr;
    QComboBox* kind_ = nullptr;
    QLineEdit* value_ = nullptr;
    QPushButton* findButton_ = nullptr;
    QLabel* summary_ = nullptr;
    QPushButton* findAgainButton_ = nullptr;
    FindResultsModel* model_ = nullptr;
    QTreeView* results_ = nullptr;
    QLineEdit* target_ = nullptr;
    QComboBox* levels_ = nullptr;
    QPushButton* replaceButton_ = nullptr;
};
