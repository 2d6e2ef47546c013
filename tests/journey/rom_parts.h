#pragma once
// Everything a user can change in a ROM, as a fresh load of the file reads it,
// and the comparison of a built file with what the user edited.
#include "core/bytes.h"

#include <QString>
#include <set>
#include <tuple>
#include <vector>

namespace workspace {
class Workspace;
}

// One stored sprite: type, X (H + 1), Y. Lists are compared as multisets, so
// the order the builder sorts them into does not matter.
using SpriteKey = std::tuple<int, int, int>;
using SpriteSet = std::multiset<SpriteKey>;

struct Sprite_Entry;
SpriteKey keyOf(const Sprite_Entry& s);
Sprite_Entry entryOf(const SpriteKey& k);
// Whether the sprite list can hold it: a record starting with the end byte
// would end the list.
bool storable(const Sprite_Entry& s);

struct RomParts {
    QString game;
    Bytes image;                    // the whole file; block bytes and tile-map cells live here
    std::vector<Bytes> maps;        // per level, 0x3000 blocks
    std::vector<SpriteSet> sprites; // per level
    std::vector<Bytes> borders;     // per level, as loaded (48 bytes, or none)
    Bytes credits;                  // content rows; empty for a game without credits

    // Where things live, for the check of bytes nobody changed.
    std::vector<int> bank, sub;
    std::vector<int64_t> blockAt;  // file offset of each level's 512 block bytes
    std::vector<int64_t> bankMaps; // file offset of the first map in each level's bank
    int64_t spriteRoom = 0;        // bytes the sprite table may take, end bytes included

    bool operator==(const RomParts&) const = default;
    int levels() const { return int(maps.size()); }
    Bytes blocks(int level) const;
    int64_t spriteTableBytes() const; // the table these lists make, end bytes included
};

// Loads `path` into `fresh` (a workspace with nothing loaded, an editor or a
// bare one) and reads its parts. Empty game name when the file does not load.
RomParts readParts(workspace::Workspace& fresh, const QString& path);

// Why `built` is not what `expected` (the edits made on `input`) says, or empty.
// Besides the parts themselves, every byte of the file must be the input's
// unless it lies in something the edits changed: the header, the map banks of
// edited maps, the sprite table once sprites changed, the border table of a
// level whose borders changed, the credits block once the credits changed,
// and the bytes (block data, tile-map cells) the edits wrote.
QString compareBuild(const RomParts& input, const RomParts& expected, const RomParts& built,
                     bool spritesTouched);
