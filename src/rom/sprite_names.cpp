/*
 * Builds a table of names for 128 sprite types from one configuration section and formats them for
 * display. read groups the keys by the type they parse to, warns about the ones it cannot use and
 * stores the rest through setName. The display methods look names up through name, so an unnamed
 * or out-of-range type falls back to its number.
 */
#include "rom/sprite_names.h"

#include "core/config.h"
#include "core/status_log.h"

#include <QFileInfo>
#include <QMap>
#include <algorithm>

// "0x2A" and "42" both give 42. An empty key, a bare "0x", "-1" and "128" all give -1.
int SpriteNames::parseType(const QString& key) {
    const QString k = key.trimmed();
    bool ok = false;
    const int type =
        k.startsWith("0x", Qt::CaseInsensitive) ? k.mid(2).toInt(&ok, 16) : k.toInt(&ok, 10);
    return ok && type >= 0 && type < TypeCount ? type : -1;
}

SpriteNames SpriteNames::read(Config& config, StatusLog& log) {
    SpriteNames names;
    // The user's copy of the game file wins when it names any type, as it
    // does for every other key.
    QString path = config.writablePath(config.gameFile());
    // The choice is for the whole section, not per type: a single key in the user's copy, even an
    // invalid one, hides all names of the other file.
    if (config.store().file(path).keys(Section).isEmpty()) path = config.gameFile();
    const IniFile& file = config.store().file(path);
    const QString fileName = QFileInfo(path).fileName();
    auto warn = [&](const QString& key, const QString& why) {
        log.Status(fileName + " [" + Section + "] " + key + ": " + why, 3);
    };
    // Keys come unordered from the file: sort them, so the warnings and the
    // names never depend on hashing.
    QStringList keys = file.keys(Section);
    std::sort(keys.begin(), keys.end());
    // Different spellings can mean one type: "5" and "0x05" both land under 5. Grouping them first
    // lets the loop below reject both rather than let the later one win.
    QMap<int, QStringList> keysOfType;
    for (const QString& key : keys) {
        const int type = parseType(key);
        if (type < 0)
            warn(key, "not a sprite type (0 to 127); left out");
        else
            keysOfType[type] << key;
    }
    for (auto it = keysOfType.cbegin(); it != keysOfType.cend(); ++it) {
        const QStringList& same = it.value();
        if (same.size() > 1) {
            for (const QString& key : same)
                warn(key,
                     "type named by more than one key (" + same.join(", ") + "); left unnamed");
            continue;
        }
        const QString name = file.value(Section, same.front()).value_or(QString()).trimmed();
        if (name.isEmpty())
            warn(same.front(), "empty name; left out");
        else
            names.setName(it.key(), name);
    }
    return names;
}

void SpriteNames::setName(int type, const QString& name) {
    if (type >= 0 && type < TypeCount) names_[type] = name;
}

QString SpriteNames::name(int type) const {
    return type >= 0 && type < TypeCount ? names_[type] : QString();
}

// Padding to two digits makes type 5 read "0x05".
QString SpriteNames::label(int type) const {
    const QString number = "0x" + QString::number(type, 16).toUpper().rightJustified(2, '0');
    const QString n = name(type);
    return n.isEmpty() ? number : number + " " + n;
}

// Unlike label, this drops the number once a name exists, so two types given the same name look
// alike here.
QString SpriteNames::nameOrNumber(int type) const {
    const QString n = name(type);
    return n.isEmpty() ? "Type 0x" + QString::number(type, 16).toUpper().rightJustified(2, '0') : n;
}

bool SpriteNames::empty() const {
    for (const QString& n : names_)
        if (!n.isEmpty()) return false;
    return true;
}
