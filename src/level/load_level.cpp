// The level pipeline: switch the current level, then draw tiles, blocks, map,
// sprites and borders, and compose the view.
#include "core/config.h"
#include "core/number_text.h"
#include "core/options.h"
#include "core/run_error.h"
#include "doc/document.h"
#include "gfx/level_map.h"
#include "level/level_host.h"
#include "level/level_view.h"
#include "rom/map_storage.h"
#include "rom/rom_layout.h"
#include "rom/zone_lists.h"

#include <cmath>
#include <limits>

namespace {

constexpr int32_t CommonTilesWithHeaders = 0x1EA01; // file offset 0x1EA00, counted from 1
constexpr int32_t CommonTilesWithout = 0x44FF1;     // file offset 0x44FF0
// Block bases are plain file offsets counted from 0, the q of Draw_Block_Set's 256 * p + q, unlike
// the tile positions above.
constexpr int32_t BlockBaseWithHeaders = 0x1C000;
constexpr int32_t BlockBaseWithout = 0x2C60A;
constexpr int TileSetBytes = 1536; // 96 tiles of one level
// Ends the group search even when no configured end is 0.
constexpr int MaxTileGroups = 10000;

// Rounds a configured number to a position. NaN and infinities become -1, the value for no tiles,
// because clamp would let NaN through to an undefined integer conversion.
int32_t toPosition(double v) {
    if (!std::isfinite(v)) return -1;
    const double lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    return int32_t(std::nearbyint(std::clamp(v, lo, hi)));
}

} // namespace

int32_t LevelView::Common_Tiles() const {
    return doc_.game.hasHeaders() ? CommonTilesWithHeaders : CommonTilesWithout;
}

// A level's own entry wins; otherwise the first group whose end reaches n supplies the address,
// its levels lying 1536 bytes apart. With ends 9 and 19, level 12 is the third of group 2 and gets
// 2map + 1536 * (12 - 10) = 2map + 3072.
int32_t LevelView::Level_Tile_Address(int n) {
    const QString own = config_.getText("tiles", QString("level%1map").arg(n));
    if (!own.isEmpty()) return toPosition(readNumber(own));
    // Makes the first group start at level 0.
    double previousEnd = -1;
    for (int k = 1; k <= MaxTileGroups; ++k) {
        const double end = config_.getNumber("tiles", QString("%1end").arg(k), 0);
        if (n <= end) {
            const double first = config_.getNumber("tiles", QString("%1map").arg(k), -1);
            return toPosition(first + TileSetBytes * (n - (previousEnd + 1)));
        }
        // A missing end reads as 0 and closes the list. The test follows the range check so that
        // level 0 can still match a first group ending at 0.
        if (end == 0) return -1;
        previousEnd = end;
    }
    return -1;
}

void LevelView::Show_Level_Settings() {
    Game& game = doc_.game;
    const Level_Info* level = game.current();
    if (!level) return;
    LevelSettings s;
    s.mapBank = level->Map_Bank;
    s.subBank = level->Sub_Bank;
    s.blockData = level->Block_Index;
    // Without headers these fields keep the defaults of LevelSettings.
    if (game.hasHeaders()) {
        s.music = QString::number(game.headerFieldOr0(game.CL, 15));
        s.timeLimit = game.headerFieldOr0(game.CL, 20) * 100;
        s.scrolling = game.headerFieldOr0(game.CL, 7) != 80;
    }
    levelSettings = s;
    emit levelSettingsChanged();
}

// With fields 3, 4 and 2 at 128, 1 and 1 and a view 320 pixels high, x is 8 + 32 + 1 = 41 and y is
// 16 + 10 + 1 = 27. Without a current level it returns (0, 0) and signals nothing.
QPoint LevelView::Center_On_Start(int viewportHeight) {
    Game& game = doc_.game;
    if (!game.current()) return {};
    auto field = [&](int f) { return double(game.headerFieldOr0(game.CL, f)); };
    // Start X in map pixels over 16 gives blocks; one screen of 16 blocks and
    // one block more put the start where the game shows it.
    const double x = field(3) / 16 + 16 * (field(4) + 1) + 1;
    double y = 16 * field(2) + double(viewportHeight) / 2 / 16 + 1;
    // A game without level headers has no start position: its levels open
    // on their ground, the bottom row, rather than on the sky above it.
    if (!game.hasHeaders()) y = Map_Height - 1;
    const QPoint block(roundToInt(x), roundToInt(y));
    emit centreOnBlock(block.x(), block.y());
    return block;
}

// The level's map is read from the ROM the first time it is drawn.
void LevelView::Draw_Level_Map(int level) {
    Game& game = doc_.game;
    if (!game.validLevel(level)) return;
    Level_Info& info = game.Levels[size_t(level)];
    // Empty Map_Data marks a map not yet read, so a level whose map stays empty is parsed again at
    // each drawing. An error is logged here and not passed on, which lets Load_Level carry on with
    // the minimap and the view.
    if (info.Map_Data.empty()) {
        try {
            Parse_Map(game, Map_Address(game, info.Map_Bank, info.Sub_Bank), level);
        } catch (const RunError& e) {
            doc_.log.Error_Handler("Draw_Level_Map", e.desc(), e.number(),
                                   "level " + QString::number(level));
        }
    }
    doc_.log.Status("Displaying: Tile Map " + QString::number(level), 1);
    drawLevelMap(gfx, info.Map_Data);
}

void LevelView::Load_Level(int cl, int mode) {
    Game& game = doc_.game;
    StatusLog& log = doc_.log;
    SpriteState& sprites = doc_.sprites;
    if (!game.loaded() || cl == -1) return;
    try {
        // Reloading the current level skips the switch below: no sprites are stored, the palette
        // stays and levelChanged is not sent.
        if (cl == game.CL) {
            if (!game.validLevel(cl)) {
                log.Status("Invalid Header", 4);
                emit beep();
                return;
            }
        } else {
            if (cl < 0 || cl >= int(game.Levels.size())) {
                log.Status(QString("No level %1: the ROM has levels 0 to %2")
                               .arg(cl)
                               .arg(tableLevelCount(game) - 1),
                           4);
                emit beep();
                return;
            }
            if (!game.validLevel(cl)) {
                log.Status("Invalid Header", 4);
                emit beep();
                return;
            }
            // storeSprites is given no level, so it runs while CL still names the one being left.
            // Clearing the flag keeps a later switch from storing the same sprites again.
            if (sprites.sprites_Loaded) {
                host_.storeSprites();
                sprites.sprites_Loaded = false;
            }
            sprites.Selected_Sprite = -1; // it pointed into the level being left
            game.CL = int16_t(cl);
            // Needs the new CL, whose header it reads, and must precede the drawing and the
            // listeners of levelChanged.
            restoreLevelPalette();
            emit levelChanged(cl);
        }
        if (zones_.zoneIndex < 0) return; // drawn only once a zone is chosen
        Show_Level_Settings();
        Level_Info& level = game.Levels[size_t(cl)];
        if (!game.hasHeaders()) {
            if (mode > 0) {
                Draw_Tile_Set(Level_Tile_Address(cl), CommonTilesWithout);
                // Here the level number itself selects the block data: level 3 reads from 0x2C60A
                // + 0x300 = 0x2C90A.
                Draw_Block_Set(cl, BlockBaseWithout);
                if (mode == 2) return;
            }
            // Switched off before Compose_Map_View, which reads this option.
            if (options_.displaySprites) {
                options_.displaySprites = false;
                emit optionsChanged();
            }
            Draw_Level_Map(cl);
            Draw_Minimap();
        } else {
            log.Status(QString("Loading: Level %1 [%2:%3]")
                           .arg(cl)
                           .arg(level.Map_Bank)
                           .arg(level.Sub_Bank),
                       2);
            if (mode > 0) {
                Draw_Tile_Set(Level_Tile_Address(cl), CommonTilesWithHeaders);
                // Block data follows the header's Block_Index, so levels with the same index show
                // the same blocks. The map is drawn from these blocks, hence after them.
                Draw_Block_Set(level.Block_Index, BlockBaseWithHeaders);
                if (mode == 2) return;
            }
            Draw_Level_Map(cl);
            Draw_Minimap();
            if (options_.displaySprites) host_.loadLevelSprites(cl);
            if (options_.borders) Draw_Borders(cl);
        }
        // Comes last because it merges the layers drawn above.
        Compose_Map_View();
    } catch (const RunError& e) {
        // An error after the switch leaves cl current, with whatever was drawn up to then.
        log.Error_Handler("Load_Level", e.desc(), e.number(), "level " + QString::number(cl));
    }
}
