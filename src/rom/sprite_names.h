#pragma once
// The names a game's configuration gives its sprite types: the game file's
// [Sprite Names] section, one "type=name" line per named type, the type in
// decimal or 0x hex ("5=Spiky", "0x2A=Bat").
#include <QString>
#include <QStringList>

class Config;
class StatusLog;

class SpriteNames {
public:
    static constexpr int TypeCount = 128; // 7 type bits in a sprite record
    static constexpr const char* Section = "Sprite Names";

    // Reads the section of the game file config points at. A key that is not
    // a type 0..127, a repeated type or an empty name is logged as a warning
    // (file, key and why) and left out; the other names stand.
    static SpriteNames read(Config& config, StatusLog& log);
    // Parses one key; -1 when it names no type.
    static int parseType(const QString& key);

    void setName(int type, const QString& name);
    // The type's configured name; empty when it has none.
    QString name(int type) const;
    // "0x2A Bat", or "0x2A" for an unnamed type.
    QString label(int type) const;
    // A name for every type: the configured one, else "Type 0x2A".
    QString nameOrNumber(int type) const;
    bool empty() const;

private:
    QStringList names_ = QStringList(TypeCount);
};
