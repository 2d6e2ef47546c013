#pragma once
// What imports and exports need from the editing around them: the drawing of
// what they changed, the pictures they save, the working sprite list and the
// credits rows as edited, the undo step of an import, and the person at the
// screen. The editor answers; a test can stand in.
#include "core/bytes.h"

#include <QImage>
#include <cstdint>

class Prompts;

class TransferHost {
public:
    virtual Prompts& prompts() = 0;
    // The working sprite list of the level shown, into its Sprite_Data.
    virtual void storeSprites() = 0;
    // Makes level n current and draws it whole.
    virtual void loadLevel(int level) = 0;
    // The block pickers from block data at file offset 256 * p + q.
    virtual void drawBlockSet(int32_t p, int32_t q) = 0;
    virtual void drawTileMap(int n) = 0;
    // The whole map canvas at the current zoom.
    virtual QImage levelPicture() = 0;
    // The credits rows as they stand.
    virtual Bytes creditsRows() const = 0;
    // Whether the byte at `offset` belongs to a tile some level's sheet draws,
    // which the tile editor paints like a tile map's cells.
    virtual bool isTileByte(int64_t) { return false; }

protected:
    ~TransferHost() = default;
};
