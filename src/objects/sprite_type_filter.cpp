/*
 * Tests each type against the trimmed text; number and name matches are combined, so "12" also
 * returns types whose name contains 12.
 */
#include "objects/sprite_type_filter.h"

#include "rom/sprite_names.h"

std::vector<int> matchingSpriteTypes(const SpriteNames& names, const QString& text) {
    const QString wanted = text.trimmed();
    const int number = SpriteNames::parseType(wanted);
    std::vector<int> types;
    for (int t = 0; t < SpriteNames::TypeCount; ++t)
        if (wanted.isEmpty() || t == number || names.name(t).contains(wanted, Qt::CaseInsensitive))
            types.push_back(t);
    return types;
}
