#pragma once
// How much of the sprite table's room the work takes: the figures a build
// checks the rebuilt table against, measured without building.
#include <QString>
#include <cstdint>

class Config;
class Document;
struct Game;
struct PatchState;

struct SpriteRoom {
    bool valid = false;
    QString error;     // why the room is not known
    int64_t used = 0;  // the rebuilt table: every level's records and end byte
    int64_t total = 0; // [Max] Sprites, else the table as loaded with its padding
    int64_t level = 0; // the current level's share of `used`
    bool fits() const { return used <= total; }
};

// The table's length in the ROM file as loaded (every level's list with its
// end byte) and the 0xFF bytes after it up to the end of its bank; -1 when it
// cannot be read. Measured once per ROM file and kept in `state`: after a
// build the image holds the rebuilt table, which may be shorter.
int64_t loadedSpriteTableLength(const Game& game, PatchState& state);

// The bytes the next build stores for level n's records (without the end
// byte). Throws RunError when a list not read yet cannot be read.
int64_t storedSpriteListBytes(const Document& doc, int n);

// The room as the next build would find it, the working sprite list included.
SpriteRoom measureSpriteRoom(const Document& doc, Config& config, PatchState& state);
