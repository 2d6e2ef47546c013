#include "level/thumbnail_drawer.h"

#include "rom/rom_layout.h"

#include <algorithm>
#include <array>

ThumbnailDrawer::ThumbnailDrawer(const Document& document, Config& config)
    : source_(document), view_(copy_, config, options_, zones_, *this) {
    zones_.zoneIndex = 0; // the view draws only once a zone is chosen
}

void ThumbnailDrawer::follow(const Options& options, const Palette4& swatches,
                             const Palette4& currentPalette) {
    options_ = options;
    options_.smoothShrink = true; // a thumbnail shrinks a level 16 times: average, not sample
    Game previous = std::move(copy_.game);
    copy_.game = source_.game;
    // A map the document has not read yet is the ROM's: keep the copy's
    // decompressed one instead of reading it again.
    const size_t shared = std::min(previous.Levels.size(), copy_.game.Levels.size());
    if (previous.Rom_Image == copy_.game.Rom_Image)
        for (size_t n = 0; n < shared; ++n) {
            Level_Info& now = copy_.game.Levels[n];
            Level_Info& was = previous.Levels[n];
            if (!now.Map_Data.empty() || was.Map_Data.empty()) continue;
            now.Map_Data = std::move(was.Map_Data);
            now.Map_Backup = std::move(was.Map_Backup);
            now.Map_Stored = std::move(was.Map_Stored);
            now.Map_Compressed = std::move(was.Map_Compressed);
        }
    copy_.log.setText(QString()); // what loading the copy logged is nobody's news
    copy_.sprites = source_.sprites;
    // The working list of the current level, with its unstored moves, becomes
    // that level's records in the copy.
    copy_.storeSprites();
    copy_.sprites.sprites_Loaded = false;
    view_.gfx.palette1 = swatches;
    currentPalette_ = currentPalette;
}

QImage ThumbnailDrawer::draw(int level, int zoom) {
    Game& game = copy_.game;
    if (!game.validLevel(level)) return {};
    game.CL = -1; // each level is loaded afresh, palette first
    copy_.sprites.sprites_Loaded = false;
    view_.Load_Level(level, 1);
    if (game.CL != level) return {};
    if (level == source_.game.CL && view_.palette() != currentPalette_) {
        view_.setPalette(currentPalette_);
        view_.Load_Level(level, 1); // the same level: drawn with the palette as it is
    }
    QImage picture(view_.mapViewSize(zoom), QImage::Format_RGB32);
    if (zoom != 1 || !drawAveraged(picture))
        view_.renderMapViewOnce(picture, QPoint(0, 0), picture.rect(), zoom);
    return picture;
}

// One pixel a block, averaged: a cell that no overlay draws on averages to
// its block's colour, which the minimap's cell colours already hold, so only
// the block rows with sprites or borders on them are composed. False when an
// overlay's drawn cells are not known.
bool ThumbnailDrawer::drawAveraged(QImage& picture) {
    LevelGraphics& gfx = view_.gfx;
    std::array<bool, LayerInk::Rows> overlaid{};
    auto note = [&](int layer) {
        const LayerInk& ink = gfx.ink[size_t(layer)];
        if (!ink.known() || ink.background() != KeyWhite) return false;
        ink.forEachRun([&](const QRect& run) {
            for (int row = run.top() / LayerInk::Cell; row <= run.bottom() / LayerInk::Cell; ++row)
                overlaid[size_t(row)] = true;
        });
        return true;
    };
    if (options_.displaySprites && !note(LevelGraphics::SpriteLayer)) return false;
    if (options_.borders && !note(LevelGraphics::BorderLayer)) return false;
    for (int y = 0; y < LayerInk::Rows; ++y)
        std::copy_n(gfx.cellAverage.begin() + y * LayerInk::Columns, LayerInk::Columns,
                    reinterpret_cast<QRgb*>(picture.scanLine(y)));
    for (int top = 0; top < LayerInk::Rows;) {
        if (!overlaid[size_t(top)]) {
            ++top;
            continue;
        }
        int end = top;
        while (end < LayerInk::Rows && overlaid[size_t(end)])
            ++end;
        view_.renderMapViewOnce(picture, QPoint(0, top),
                                QRect(0, top, LayerInk::Columns, end - top), 1);
        top = end;
    }
    return true;
}

int ThumbnailDrawer::spriteCount(int level) {
    if (!copy_.game.hasHeaders() || !copy_.game.validLevel(level)) return -1;
    if (!copy_.loadSpriteData(level)) return 0;
    return int(copy_.game.Levels[size_t(level)].Sprite_Data.size() / 3);
}

void ThumbnailDrawer::storeSprites() {
    copy_.storeSprites();
}

void ThumbnailDrawer::loadLevelSprites(int level) {
    if (!copy_.sprites.sprites_Loaded) {
        const bool readable = copy_.loadSpriteData(level);
        view_.Load_Sprite_Images(level);
        copy_.loadSpriteList(level, readable);
    }
    view_.Draw_Sprites();
}
