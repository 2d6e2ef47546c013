#pragma once
// A comparison as JSON: one object per changed level and part, keys sorted,
// so the same two ROMs always print the same text.
#include <QByteArray>
#include <QString>

struct RomComparison;

// beforeName and afterName: how the two sides are named (their files, or
// the ROM with the patch applied).
QByteArray comparisonJson(const RomComparison& c, const QString& beforeName,
                          const QString& afterName);

// "added", "removed", "moved", "retyped"
struct SpriteChange;
QString spriteChangeName(const SpriteChange& s);
