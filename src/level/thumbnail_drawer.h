#pragma once
// Draws any level of the document as the level view shows it, without making
// it the current level: a private copy of the game is loaded level by level
// into a level view of its own, so the document, its log, its current level
// and the window's view stay exactly as they are.
#include "core/options.h"
#include "doc/document.h"
#include "level/level_host.h"
#include "level/level_view.h"
#include "rom/zone_lists.h"

#include <QImage>

class Config;

class ThumbnailDrawer : private LevelHost {
public:
    ThumbnailDrawer(const Document& document, Config& config);

    // Takes the document's game and working sprite list as they are now,
    // drawn with these options and level swatches; the current level with
    // `currentPalette`, the colours the level view draws it with (a swatch
    // chosen for it goes straight into them).
    void follow(const Options& options, const Palette4& swatches, const Palette4& currentPalette);
    // The whole map of `level` at `zoom` view pixels a block (256 * zoom x
    // 48 * zoom), the same pixels the level view renders for it; a null
    // image for a level that cannot be drawn.
    QImage draw(int level, int zoom);
    // Sprites of the level as the last follow() saw them (working list
    // included); -1 for a game without sprites.
    int spriteCount(int level);

private:
    void storeSprites() override;
    void loadLevelSprites(int level) override;
    bool drawAveraged(QImage& picture);

    const Document& source_;
    Document copy_;
    Options options_;
    ZoneLists zones_;
    LevelView view_;
    Palette4 currentPalette_{};
};
