#pragma once
// The zone list and the level list of the Level tab. Both come from the
// per-game configuration; the level table only numbers the levels. Choosing
// an entry announces its level; the level view loads it.
#include "rom/zone_lists.h"

#include <QList>
#include <QObject>

class Config;
class Document;

class LevelChooser : public QObject {
    Q_OBJECT
public:
    LevelChooser(Document& document, Config& config, QObject* parent = nullptr);

    ZoneLists lists;

    // The zone list of the loaded game, then its first zone chosen. Throws
    // RunError when the game's configuration names no zones.
    void fillZones();
    // No game: both lists empty.
    void clear();
    // combo1 / Combo2 choices (index = list position); errors are logged.
    void chooseZone(int index);
    void chooseLevelEntry(int index);
    // The level list of zone position zoneIndex, as chooseZone builds it.
    QList<ZoneEntry> zoneEntries(int zoneIndex);

signals:
    void zonesChanged();
    void levelListChanged();
    // An entry naming a level of the table (or -1, a submap) was chosen: load
    // it and show its start. The level list stays locked until this returns.
    void levelChosen(int level);

private:
    Document& doc_;
    Config& config_;
};
