#pragma once
#include <QAbstractTableModel>

class LevelSearch;

// The places of the last search as rows (level, place, zone entry), read
// from the search as they are shown: a search of a common block finds a
// hundred thousand cells.
class FindResultsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    FindResultsModel(const LevelSearch& search, QObject* parent);

    // The search has new results.
    void refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const LevelSearch& search_;
};
