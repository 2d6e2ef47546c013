#pragma once
#include <QString>
#include <QStringList>

// The zone list (combo1) and the level list (Combo2) of the Level tab, as
// model data. The lists hold display texts only; the level behind an entry is
// looked up in the configuration again when the entry is chosen.
struct ZoneLists {
    QStringList zoneNames; // combo1 entries
    int zoneIndex = -1;    // selected position of combo1, -1 none
    bool zonesEnabled = false;
    QString zoneText = "Zone"; // shown while nothing is selected

    QStringList levelEntries; // Combo2 entries: "Map - 12", "Submap 2", "Start - 0"
    int entryIndex = -1;      // selected position of Combo2, -1 none
    bool levelsEnabled = false;
    QString levelText = "Map";
    bool levelListLocked = false; // while the chosen level loads
};

// One entry of a zone's level list.
struct ZoneEntry {
    QString text;
    int level = -1; // -1: a "Submap" entry, which loads nothing
};
