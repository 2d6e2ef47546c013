// The sprite pictures of a level and the working sprite list drawn into
// layer 2 (the editing is objects/sprite_editor.h).
#include "core/editor.h"
#include "core/number_text.h"
#include "gfx/placeholders.h"
#include "gfx/raster.h"

namespace {

constexpr int Cell = 32;

struct SheetCell {
    int row = 0, column = 0;
};

// Row comes before column: "3,5" is the cell whose top left pixel is x 160, y 96.
SheetCell parseCell(const QString& text) {
    const QStringList parts = text.split(',');
    SheetCell c;
    c.row = roundToInt(readNumber(parts.value(0)));
    c.column = roundToInt(readNumber(parts.value(1)));
    return c;
}

} // namespace

void Editor::Load_Sprite_Images(int level) {
    const QString path = config.pathInConfig(config.getText("config", "sprites"));
    sprites.sprites1 = gfx.pictures.load(path, log, "sprite sheet", "drawing plain squares", true);
    if (sprites.sprites1.isNull()) sprites.sprites1 = placeholderSpriteSheet();
    sprites.sprites2.fill(KeyWhite);
    // The left 8 columns by 16 rows are the default pictures; the level's own entries then
    // overwrite single cells.
    copyRect(sprites.sprites2, QPoint(0, 0), sprites.sprites1, QRect(0, 0, 256, 512));
    // Entries count up from 1, and the first key that reads as -1 ends the loop, so entries after
    // a gap are not reached.
    for (int n = 1; n <= 4096; ++n) {
        const QString key = QString("%1-%2").arg(level).arg(n);
        if (config.getNumber("sprites", key, -1) == -1) break;
        const QString text = config.getText("sprites", key, "-1");
        const int arrow = text.indexOf('>');
        const SheetCell to = parseCell(arrow < 0 ? text : text.left(arrow));
        SheetCell from = to;
        // Without an arrow the source lies eight columns right of the target: "2,3" copies row 2,
        // column 11 over row 2, column 3. In "2,3>4,9" the target is still 2,3 and the source is
        // row 4, column 9.
        if (arrow < 0)
            from.column += 8;
        else
            from = parseCell(text.mid(arrow + 1));
        const QRect source(Cell * from.column, Cell * from.row, Cell, Cell);
        const QRect target(Cell * to.column, Cell * to.row, Cell, Cell);
        if (!sprites.sprites1.rect().contains(source) ||
            !sprites.sprites2.rect().contains(target)) {
            log.Status("Sprite picture " + key + " = " + text + " names a cell outside the sheet",
                       3);
            continue;
        }
        copyRect(sprites.sprites2, target.topLeft(), sprites.sprites1, source);
    }
    sprites.sprites3 = sprites.sprites2; // shared until either is drawn on
    emit spriteImagesChanged();
}

void Editor::Draw_Sprites() {
    log.Status("Displaying: Sprites", 1);
    gfx.Clear_Layer(LevelGraphics::SpriteLayer, LevelGraphics::LayerWidth,
                    LevelGraphics::LayerHeight, KeyWhite);
    const auto& list = sprites.Sprite_List;
    // Entry 0 is placed apart from the rest: its X and Y are used directly as pixels, and its
    // picture is the top left cell whatever its type.
    if (!list.empty())
        gfx.copyToLayer(LevelGraphics::SpriteLayer, QPoint(list[0].X, list[0].Y), sprites.sprites2,
                        QRect(0, 0, Cell, Cell));
    for (size_t i = 1; i < list.size(); ++i) {
        const Sprite_Entry& e = list[i];
        // Later entries count in steps of 8 pixels, shifted 16 left and 32 up: X 10, Y 20 lands at
        // pixel (64, 128).
        gfx.copyToLayer(LevelGraphics::SpriteLayer, QPoint(8 * e.X - 16, 8 * e.Y - 32),
                        sprites.sprites2,
                        QRect(Cell * e.Type_Column, Cell * e.Type_Row, Cell, Cell));
    }
    emit spritesChanged();
}
