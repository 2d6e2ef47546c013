/*
 * Fills the zone and level lists from the game's configuration and turns a chosen entry into a
 * level number for its listeners. fillZones goes on to choose the first zone, chooseZone rebuilds
 * the level list and chooses its first entry, and chooseLevelEntry emits levelChosen, so one fill
 * runs through all three. They share lists, whose zoneIndex tells chooseLevelEntry which section
 * to read, so a zone has to be chosen first. The two choose methods log a RunError, while
 * fillZones and zoneEntries let their own reach the caller.
 */
#include "level/level_chooser.h"

#include "core/config.h"
#include "core/number_text.h"
#include "core/run_error.h"
#include "doc/document.h"
#include "rom/rom_layout.h"

#include <limits>

namespace {

constexpr int ErrInvalidPropertyValue = 380;
// Also bounds the loop in collectZoneEntries, which has no end condition of its own in its header.
constexpr int MaxListEntries = std::numeric_limits<int16_t>::max();

QString zoneSection(int zoneIndex) {
    // Positions count from 0 and sections from 1: position 0 is zone1.
    return "zone" + QString::number(zoneIndex + 1);
}

// Appends the entries of a zone's level list to out as they are read, so a
// failure keeps what was read before it.
void collectZoneEntries(Config& config, int zoneIndex, QList<ZoneEntry>& out) {
    const QString section = zoneSection(zoneIndex);
    int count = config.getInt(section, "levels", -1);
    // A count of 0 or below would never end the list; read it as absent.
    if (count <= 0) count = -1;
    for (int j = 1;; ++j) {
        if (j > MaxListEntries)
            throw RunError(QString("Overflow: [%1] lists more than %2 levels")
                               .arg(section)
                               .arg(MaxListEntries),
                           ErrNum::Overflow);
        const QString numKey = QString::number(j) + "num";
        const IniValue num = config.Get_INI(section, numKey, IniValue::num(-1), true);
        const bool missing = num.toDouble() == -1;
        // Without a count the first missing number ends the list. With a count of 5, a missing
        // 3num becomes "Submap 3" and reading goes on to entry 5.
        if (count == -1 && missing) break;
        // The number's text is itself the key under which [maps] holds the level's name.
        const QString key = config.getText(section, numKey);
        const QString name = config.getText("maps", key);
        ZoneEntry entry;
        if (missing) {
            entry.text = "Submap " + QString::number(j);
        } else {
            entry.text = (name.isEmpty() ? QString("Map") : name) + " - " + num.toText();
            entry.level = roundToInt(num.toDouble());
        }
        out.append(entry);
        if (count > 0 && j == count) break;
    }
}

} // namespace

LevelChooser::LevelChooser(Document& document, Config& config, QObject* parent)
    : QObject(parent), doc_(document), config_(config) {}

void LevelChooser::fillZones() {
    const int count = config_.getInt("config", "zones", 0);
    if (count > MaxListEntries)
        throw RunError(
            QString("Overflow: %1 zones are more than %2").arg(count).arg(MaxListEntries),
            ErrNum::Overflow);
    // Names are added to what zoneNames already holds, so filling again needs clear first. A count
    // of 0 or below adds none and ends in the error below.
    for (int z = 1; z <= count; ++z)
        lists.zoneNames.append(
            config_.getText("zone" + QString::number(z), "name", "zone" + QString::number(z)));
    if (count > 0) lists.zonesEnabled = true;
    // Sent before the check, so listeners also learn of a list that stayed empty.
    emit zonesChanged();
    if (lists.zoneNames.isEmpty())
        throw RunError("Invalid property value: no zones are configured (key 'zones' of [config] "
                       "in " +
                           config_.gameFile() + ")",
                       ErrInvalidPropertyValue);
    chooseZone(0);
}

void LevelChooser::clear() {
    lists = ZoneLists{};
    emit zonesChanged();
    emit levelListChanged();
}

// Reads the configuration afresh and leaves lists alone; on a failure the entries read so far are
// lost to the caller.
QList<ZoneEntry> LevelChooser::zoneEntries(int zoneIndex) {
    QList<ZoneEntry> out;
    collectZoneEntries(config_, zoneIndex, out);
    return out;
}

void LevelChooser::chooseZone(int index) {
    // Declared outside the try so that the handler can still show what was read before a failure.
    QList<ZoneEntry> entries;
    try {
        if (index < 0 || index >= lists.zoneNames.size())
            throw RunError(QString("Invalid property value: zone position %1").arg(index),
                           ErrInvalidPropertyValue);
        // The old level list is dropped before reading, so a failure does not leave the previous
        // zone's levels under the new zone.
        lists.zoneIndex = index;
        lists.levelsEnabled = true;
        lists.levelEntries.clear();
        lists.levelText = "Level";
        lists.entryIndex = -1;
        collectZoneEntries(config_, index, entries);
        for (const ZoneEntry& e : entries)
            lists.levelEntries.append(e.text);
        if (entries.isEmpty())
            throw RunError("Invalid property value: " + zoneSection(index) +
                               " has no levels (no 'levels' key and no key 1num)",
                           ErrInvalidPropertyValue);
        lists.entryIndex = 0;
        emit levelListChanged();
    } catch (const RunError& e) {
        // If reading entry 4 fails, levelEntries is still empty and the 3 entries read are added
        // here. A refused index leaves entries empty, so the old list stays as it was.
        for (qsizetype k = lists.levelEntries.size(); k < entries.size(); ++k)
            lists.levelEntries.append(entries[k].text);
        emit levelListChanged();
        doc_.log.Error_Handler("Combo1", e.desc(), e.number());
        return;
    }
    // Reached only with at least one entry in the list; it handles its own RunErrors, so it stands
    // outside the try.
    chooseLevelEntry(0);
}

void LevelChooser::chooseLevelEntry(int index) {
    lists.levelListLocked = true;
    try {
        if (index < 0 || index >= lists.levelEntries.size())
            throw RunError(QString("Invalid property value: level list position %1").arg(index),
                           ErrInvalidPropertyValue);
        lists.entryIndex = index;
        const QString section = zoneSection(lists.zoneIndex);
        // List position 0 reads key 1num. A missing key gives -1, which passes the check below and
        // is announced as a submap.
        const int level =
            roundToInt(config_.getNumber(section, QString::number(index + 1) + "num", -1));
        // A number that names no level of the table is refused here instead of
        // drawing a level that is not there.
        const Game& game = doc_.game;
        if (level != -1 && !game.validLevel(level))
            throw RunError(QString("Level %1 (entry %2 of [%3]) is not a level of the table "
                                   "(0 to %4)")
                               .arg(level)
                               .arg(index + 1)
                               .arg(section)
                               .arg(tableLevelCount(game) - 1),
                           ErrNum::OutOfRange);
        emit levelChosen(level);
    } catch (const RunError& e) {
        doc_.log.Error_Handler("Combo2", e.desc(), e.number());
    }
    // Reached after a logged RunError as well, so a refused entry does not leave the list locked.
    lists.levelListLocked = false;
}
