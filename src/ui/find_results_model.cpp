/*
 * Serves the hits of the last search to an item view as a read-only table, one row per hit.
 * Nothing is copied: rowCount and data read search_.last() at each call, so a new search must be
 * followed by refresh, which makes attached views drop their indexes and ask again. The
 * LevelSearch must outlive the model, which keeps only a reference to it.
 */
#include "ui/find_results_model.h"

#include "find/level_search.h"

namespace {

QString placeText(const FindHit& h) {
    switch (h.kind) {
    case FindKind::Block:
        return QString("cell %1, %2").arg(h.x).arg(h.y);
    case FindKind::Tile:
        return QString("cell %1, %2 (block %3)").arg(h.x).arg(h.y).arg(h.block);
    case FindKind::Sprite:
        return QString("sprite %1 at H %2, V %3").arg(h.entry).arg(h.x).arg(h.y);
    case FindKind::Border:
        return QString("screen %1 (%2, %3)").arg(h.screen).arg(h.x).arg(h.y);
    }
    return QString();
}

} // namespace

FindResultsModel::FindResultsModel(const LevelSearch& search, QObject* parent)
    : QAbstractTableModel(parent), search_(search) {}

void FindResultsModel::refresh() {
    beginResetModel();
    endResetModel();
}

int FindResultsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(search_.last().hits.size());
}

int FindResultsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 3;
}

QVariant FindResultsModel::data(const QModelIndex& index, int role) const {
    const auto& hits = search_.last().hits;
    // An index taken from a longer earlier result can point past the present hits, so the row is
    // checked against the live list and gives an empty value.
    if (role != Qt::DisplayRole || !index.isValid() || size_t(index.row()) >= hits.size())
        return {};
    const FindHit& h = hits[size_t(index.row())];
    switch (index.column()) {
    case 0:
        return h.level;
    case 1:
        return placeText(h);
    case 2:
        return h.zoneEntry;
    }
    return {};
}

QVariant FindResultsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    static const char* const names[] = {"Level", "Place", "Zone entry"};
    return section >= 0 && section < 3 ? QVariant(names[section]) : QVariant();
}
