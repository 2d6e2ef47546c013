#pragma once
// Which sprite types a filter text asks for: a number (decimal or 0x hex)
// names one type, any other text the types whose name holds it.
#include <QString>
#include <vector>

class SpriteNames;

// Types 0..127 in order; every type for an empty (or blank) text.
std::vector<int> matchingSpriteTypes(const SpriteNames& names, const QString& text);
