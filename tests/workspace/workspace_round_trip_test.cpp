// A bare workspace, driven as the window drives it: a ROM opened, a level
// chosen, edits made through the services, the build loaded again. The
// workspace ties the ROM's coming and going to the editing itself (the editor
// does it through signals of its own), so nothing here builds an editor.
#include "credits/credits_codec.h"
#include "journey/rom_parts.h"
#include "objects/border_editor.h"
#include "objects/sprite_editor.h"
#include "rom/sprite_record.h"
#include "support/demo_fixture.h"
#include "tilemap/tilemap_layout.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <functional>
#include <memory>

namespace {

using workspace::Workspace;

// Canvas position of the middle of block cell (x, y) at the current zoom.
QPointF cellCentre(const Workspace& w, int x, int y) {
    const double z = w.levelEditor.Map_Zoom();
    return {z * x + z / 2, z * y + z / 2};
}

SpriteSet workingSprites(const Workspace& w) {
    SpriteSet set;
    const auto& list = w.document.sprites.Sprite_List;
    for (size_t k = 1; k < list.size(); ++k)
        if (list[k].X != Deleted_Sprite_X) set.insert(keyOf(list[k]));
    return set;
}

// One user edit on the chosen level; it writes what it changed into `want`
// (a fatal failure when the ROM offers nothing of the kind to edit).
using Edit = std::function<void(Workspace&, RomParts& want)>;

// Three cells of a pen stroke, with a block the first cell does not hold.
void penStroke(Workspace& w, RomParts& want) {
    const int L = w.document.game.CL, x = 20, y = 10;
    Bytes& map = want.maps[size_t(L)];
    const int block = (map[size_t(256 * y + x)] + 1) % 128;
    w.levelEditor.selectTool(0);
    w.levelEditor.selectBlock(block);
    w.levelEditor.canvasPressed(Qt::LeftButton, {}, cellCentre(w, x, y));
    w.levelEditor.canvasMoved(Qt::LeftButton, {}, cellCentre(w, x + 1, y));
    w.levelEditor.canvasMoved(Qt::LeftButton, {}, cellCentre(w, x + 2, y));
    w.levelEditor.canvasReleased(Qt::LeftButton, {}, cellCentre(w, x + 2, y));
    std::fill_n(map.begin() + 256 * y + x, 3, uint8_t(block));
}

// The right edge of screen 5 (block (14, 8) of the screen flips mask 1).
void borderFlip(Workspace& w, RomParts& want) {
    const int L = w.document.game.CL, screen = 5;
    ASSERT_EQ(want.borders[size_t(L)].size(), 48u) << "the level has no border table";
    const QPoint block(16 * (screen % 16) + 14, 16 * (screen / 16) + 8);
    w.borderEditor.screenPressed(block * 16 + QPoint(8, 8), "Border Tool");
    want.borders[size_t(L)][screen] ^= 1;
}

// The first sprite dragged to another cell with the sprite tool, then given
// another type on the picker: two steps.
void spriteMoveAndRetype(Workspace& w, RomParts& want) {
    const int L = w.document.game.CL;
    const auto& list = w.document.sprites.Sprite_List;
    ASSERT_GT(list.size(), 1u) << "the level has no sprites";
    const Sprite_Entry first = list[1];
    w.levelEditor.selectTool(10);
    w.levelEditor.canvasPressed(
        Qt::LeftButton, {},
        cellCentre(w, std::min(255, first.X / 2), std::clamp((first.Y - 1) / 2, 0, 47)));
    const int sel = w.document.sprites.Selected_Sprite;
    ASSERT_GE(sel, 1) << "the press picked no sprite";
    const Sprite_Entry before = list[size_t(sel)];
    const int tx = (before.X / 2 + 7) % 200, ty = (before.Y / 2 + 5) % 40;
    w.levelEditor.canvasMoved(Qt::LeftButton, {}, cellCentre(w, tx, ty));
    w.levelEditor.canvasReleased(Qt::LeftButton, {}, cellCentre(w, tx, ty));
    const int type = (before.type() + 1) % 100;
    w.spriteEditor.pickerMouse(MousePhase::Press, Qt::LeftButton,
                               QPointF(32 * (type % 8) + 5, 32 * (type / 8) + 5));
    w.spriteEditor.pickerMouse(MousePhase::Release, Qt::LeftButton,
                               QPointF(32 * (type % 8) + 5, 32 * (type / 8) + 5));
    Sprite_Entry placed = before;
    placed.Type_Row = uint8_t(type / 8);
    placed.Type_Column = uint8_t(type % 8);
    placed.X = int16_t(2 * tx + 3); // the half block under the release, stored as H + 1
    placed.Y = int16_t(2 * ty + 3);
    SpriteSet& set = want.sprites[size_t(L)];
    set.erase(set.find(keyOf(before)));
    set.insert(keyOf(placed));
}

// Cell (3, 2) of the first tile map painted with a tile it does not hold.
void tileMapCell(Workspace& w, RomParts& want) {
    ASSERT_TRUE(w.document.game.globalTabEnabled) << "the game has no tile maps";
    w.tileMaps.fillList();
    ASSERT_FALSE(w.tileMaps.state.names.isEmpty());
    w.tileMaps.selectMap(0);
    const int X = 3, Y = 2;
    ASSERT_TRUE(inTileMapGrid(w.tileMaps.state.Tile_Map_Mode, X, Y));
    const int64_t at = w.tileMaps.Tile_Map_Cell_Offset(X, Y);
    ASSERT_TRUE(at >= 0 && at < int64_t(want.image.size()));
    const int code = (want.image[size_t(at)] + 1) % 256, sheet = codeSheetCell(code);
    const QPointF brush(8 * (sheet % 16) + 1, 8 * (sheet / 16) + 1);
    w.tileMaps.sheetMouse(MousePhase::Press, Qt::LeftButton, brush);
    w.tileMaps.sheetMouse(MousePhase::Release, Qt::LeftButton, brush);
    w.tileMaps.canvasMouse(MousePhase::Press, Qt::LeftButton, QPointF(8 * X + 1, 8 * Y + 1));
    w.tileMaps.canvasMouse(MousePhase::Release, Qt::LeftButton, QPointF(8 * X + 1, 8 * Y + 1));
    want.image[size_t(at)] = uint8_t(code);
}

// The first letter of the credits painted over with another one.
void creditsLetter(Workspace& w, RomParts& want) {
    Bytes& rows = want.credits;
    const auto isLetter = [](uint8_t code) {
        for (char ch = 'A'; ch <= 'Z'; ++ch)
            if (code == creditsCode(QChar(ch))) return true;
        return false;
    };
    const auto it = std::find_if(rows.begin(), rows.end(), isLetter);
    ASSERT_NE(it, rows.end()) << "the credits are blank";
    const int pos = int(it - rows.begin());
    const int code = creditsCode(QChar(rows[size_t(pos)] == creditsCode(QChar('Q')) ? 'R' : 'Q'));
    w.creditsEditor.graphicsTabShown();
    const QPointF tile(8 * (code % 16) + 1, 8 * (code / 16) + 1);
    w.creditsEditor.sheetMouse(MousePhase::Press, Qt::LeftButton, tile);
    w.creditsEditor.sheetMouse(MousePhase::Release, Qt::LeftButton, tile);
    const QPointF cell(8 * (pos % Credits::Row_Length) + 1, 8 * (pos / Credits::Row_Length) + 1);
    w.creditsEditor.pictureMouse(MousePhase::Press, Qt::LeftButton, cell);
    w.creditsEditor.pictureMouse(MousePhase::Release, Qt::LeftButton, cell);
    rows[size_t(pos)] = uint8_t(code);
    rows = creditsContentRows(rows);
}

class WorkspaceRoundTrip : public DemoTest {
protected:
    std::unique_ptr<Workspace> fresh() const {
        auto w = std::make_unique<Workspace>(demo.path(), demo.configDir());
        w->romOpener.writeAutoload = false;
        return w;
    }
    // The ROM opened, then the last level of the second zone chosen.
    std::unique_ptr<Workspace> openAndChoose(const QString& game) {
        auto w = fresh();
        w->romOpener.open(demo.romPath(game));
        EXPECT_TRUE(w->document.game.loaded()) << errors(*w).toStdString();
        LevelChooser& chooser = w->levelChooser;
        chooser.chooseZone(std::min<int>(1, int(chooser.lists.zoneNames.size()) - 1));
        chooser.chooseLevelEntry(int(chooser.lists.levelEntries.size()) - 1);
        EXPECT_TRUE(w->document.game.validLevel(w->document.game.CL));
        return w;
    }
    static QString errors(const Workspace& w) {
        QStringList lines;
        for (const LogRecord& r : w.document.log.records())
            if (r.level >= 3) lines << r.text;
        return lines.join("\n");
    }
    // What the workspace holds now of what the edits touch, against `parts`.
    static void expectHolds(const Workspace& w, const RomParts& parts, const char* when) {
        const int L = w.document.game.CL;
        const Level_Info& l = w.document.game.Levels[size_t(L)];
        EXPECT_EQ(l.Map_Data, parts.maps[size_t(L)]) << when;
        EXPECT_EQ(l.Border_Data, parts.borders[size_t(L)]) << when;
        EXPECT_EQ(w.document.game.Rom_Image, parts.image) << when;
        if (!parts.credits.empty()) {
            EXPECT_EQ(w.creditsEditor.currentRows(), parts.credits) << when;
        }
        if (w.document.game.isTumbo()) {
            EXPECT_EQ(workingSprites(w), parts.sprites[size_t(L)]) << when;
        }
    }
};

} // namespace

// Each journey's edits come back from the build, and nothing else in the file
// moves but what a build rewrites; undoing them all gives back the ROM's data.
TEST_F(WorkspaceRoundTrip, EditsComeBackFromTheBuildAndUndoToTheRom) {
    const struct {
        const char* name;
        const char* game;
        std::vector<Edit> edits;
        int steps; // undo steps the edits make
        bool sprites;
    } cases[] = {
        {"pen", "Tumbo 2", {penStroke}, 1, false},
        {"pen", "Vargo", {penStroke}, 1, false},
        {"border", "Tumbo 2", {borderFlip}, 1, false},
        {"sprite", "Tumbo 2", {spriteMoveAndRetype}, 2, true},
        {"tile map", "Tumbo 2", {tileMapCell}, 1, false},
        {"credits", "Tumbo 2", {creditsLetter}, 1, false},
        {"all of them",
         "Tumbo 2",
         {penStroke, borderFlip, spriteMoveAndRetype, tileMapCell, creditsLetter},
         6,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " on " + c.game);
        const RomParts input = readParts(*fresh(), demo.romPath(c.game));
        ASSERT_EQ(input.game, c.game);
        auto w = openAndChoose(c.game);
        ASSERT_TRUE(w->document.game.loaded());
        RomParts want = input;
        for (const Edit& edit : c.edits) {
            edit(*w, want);
            ASSERT_FALSE(HasFatalFailure());
        }
        QUndoStack& undo = w->document.undo;
        EXPECT_EQ(undo.index(), c.steps) << errors(*w).toStdString();
        expectHolds(*w, want, "after the edits");

        while (!undo.isClean() && undo.canUndo())
            undo.undo();
        EXPECT_TRUE(undo.isClean());
        expectHolds(*w, input, "undone to the clean state");
        while (undo.canRedo())
            undo.redo();
        expectHolds(*w, want, "redone");

        const QString out = demo.path() + "/out.gb";
        PatchOutputs outputs;
        outputs.rom = out;
        ASSERT_TRUE(w->build.build(outputs)) << errors(*w).toStdString();
        const RomParts built = readParts(*fresh(), out);
        EXPECT_EQ(built.image, w->document.game.Rom_Image) << "the loaded image is the build";
        const QString why = compareBuild(input, want, built, c.sprites);
        EXPECT_TRUE(why.isEmpty()) << why.toStdString();
        EXPECT_EQ(readParts(*fresh(), demo.romPath(c.game)).image, input.image)
            << "the opened ROM was written";
    }
}

// Another ROM (or none) starts the editing afresh: no undo step of the ROM
// before survives, and a tool the new game lacks gives way to the pen.
TEST_F(WorkspaceRoundTrip, AnotherRomClearsTheHistoryAndTheToolsItLacks) {
    const struct {
        const char* from;
        int tool;
        const char* to; // empty: the ROM closed
        int toolAfter;
    } cases[] = {
        {"Tumbo 2", 14, "Vargo", 0}, // no border tables
        {"Tumbo 2", 10, "Vargo", 0}, // no sprite headers
        {"Tumbo 2", 4, "Vargo", 4},  // box fill: every game has it
        {"Tumbo 2", 14, "Tumbo 2", 14}, {"Vargo", 6, "Tumbo 2", 6}, {"Tumbo 2", 14, "", 14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " tool " + std::to_string(c.tool) + " then " +
                     (*c.to ? c.to : "closed"));
        auto w = openAndChoose(c.from);
        RomParts scratch = readParts(*fresh(), demo.romPath(c.from));
        penStroke(*w, scratch);
        w->levelEditor.selectTool(c.tool);
        ASSERT_EQ(w->document.undo.count(), 1);
        if (*c.to)
            w->romOpener.open(demo.romPath(c.to));
        else
            w->romOpener.unload();
        EXPECT_EQ(w->document.undo.count(), 0);
        EXPECT_FALSE(w->document.undo.canUndo());
        EXPECT_EQ(w->levelEditor.state.Selected_Tool, c.toolAfter);
        if (*c.to) {
            EXPECT_EQ(w->document.game.Game_Name, c.to);
        }
    }
}
