/*
 * Makes the example patch files by opening the demo ROM in a workspace of its own, editing the
 * levels and credits in memory and exporting after each edit. The steps share that workspace, and
 * an export names no level, so the right one has to be current first. Level 1 is exported whole
 * before the bridge is drawn, which keeps the bridge out of that file. The first failure ends the
 * run and leaves the files already written in place.
 */
#include "workspace/demo_examples.h"

#include "core/atomic_file.h"
#include "workspace/workspace.h"

#include <QDir>
#include <map>

namespace {

const char* const ReadmeText =
    "Example patch files, made from the demo ROM of \"Tumbo 2\" (demo/Tumbo2-demo.gb).\r\n"
    "Open that ROM, then File > Import one of them; Edit > Undo takes an import back.\r\n"
    "\r\n"
    "Level 1 - bridge.tpf      the map of level 1 with a bridge of ground blocks\r\n"
    "                          across row 40, columns 16 to 47 (a \"Map\" section).\r\n"
    "Level 1 - everything.tpf  level 1 whole: map, borders, sprites and block data,\r\n"
    "                          as File > Export > Current Level writes it.\r\n"
    "Level 2 - sprites.tpf     the sprites of level 2, the first one moved 32\r\n"
    "                          pixels to the right.\r\n"
    "Level 3 - borders.tpf     the scroll borders of level 3.\r\n"
    "Credits.tpf               the credits with a new first line.\r\n"
    "\r\n"
    "A patch file is text headers in angle brackets, each followed by the bytes\r\n"
    "of its section; the level number in a header says where the section goes.\r\n";

// The block the bottom row of the map uses most: the demo's ground.
uint8_t groundBlock(const Bytes& map) {
    // The map is 256 cells wide, so row 47 is bytes 12032 to 12287, and the data must reach that
    // far. The keys are sorted and the comparison below is strict, so on a tie the lowest block
    // number wins.
    std::map<uint8_t, int> counts;
    for (int x = 0; x < 256; ++x)
        ++counts[map[size_t(47 * 256 + x)]];
    // Never end(): the loop above has counted 256 cells.
    auto best = counts.begin();
    for (auto it = counts.begin(); it != counts.end(); ++it)
        if (it->second > best->second) best = it;
    return best->first;
}

// Levels count from 0 here but from 1 in the file names. CL is checked after loading, so a level
// that did not become current fails instead of another being exported under its name.
bool exportLevel(workspace::Workspace& w, int level, PatchFileKind kind, const QString& path) {
    w.levelView.Load_Level(level, 1);
    return w.document.game.CL == level && w.transfer.exportPatchFile(kind, path);
}

} // namespace

bool writeExamples(const QString& dir, QString* error) {
    auto fail = [error](const QString& why) {
        if (error) *error = why;
        return false;
    };
    const QString out = dir + "/help/examples";
    if (!QDir().mkpath(out)) return fail("cannot make the folder " + out);
    workspace::Workspace e(dir, dir + "/config");
    Game& game = e.document.game;
    // Has to be off before open(), so that making examples leaves the autoload setting alone.
    e.romOpener.writeAutoload = false;
    e.romOpener.open(dir + "/demo/Tumbo2-demo.gb");
    // Levels 0, 1 and 2 are used below, hence at least three.
    if (!game.loaded() || game.Levels.size() < 3) return fail("the demo ROM did not load");

    if (!exportLevel(e, 0, PatchFileKind::Level, out + "/Level 1 - everything.tpf"))
        return fail("cannot export level 1");
    Bytes& map = game.Levels[0].Map_Data;
    const uint8_t ground = groundBlock(map);
    // Row 40 starts at byte 10240, so this fills bytes 10256 to 10287, 32 cells. Level 0 is still
    // current from the export above.
    for (int x = 16; x < 48; ++x)
        map[size_t(40 * 256 + x)] = ground;
    if (!e.transfer.exportPatchFile(PatchFileKind::Map, out + "/Level 1 - bridge.tpf"))
        return fail("cannot export the map of level 1");

    e.levelView.Load_Level(1, 1);
    std::vector<Sprite_Entry>& list = e.document.sprites.Sprite_List; // entry 0 is the start
    // Four half blocks of 8 pixels are the 32 pixels the README promises. A sprite too near the
    // right edge stays put, and the list is exported all the same.
    if (list.size() > 1 && list[1].X + 4 <= 512) list[1].X += 4;      // X counts half blocks
    if (!e.transfer.exportPatchFile(PatchFileKind::Sprites, out + "/Level 2 - sprites.tpf"))
        return fail("cannot export the sprites of level 2");
    if (!exportLevel(e, 2, PatchFileKind::Borders, out + "/Level 3 - borders.tpf"))
        return fail("cannot export the borders of level 3");

    e.creditsEditor.textTabShown();
    // Split and joined with the same separator, so the lines after the first keep their text and
    // place.
    QStringList lines = e.creditsEditor.state.credits_Text1.split("\r\n");
    if (!lines.isEmpty()) lines[0] = "MY FIRST LEVEL HACK";
    e.creditsEditor.setTextBox(lines.join("\r\n"));
    e.creditsEditor.refresh();
    if (!e.transfer.exportPatchFile(PatchFileKind::Credits, out + "/Credits.tpf"))
        return fail("cannot export the credits");

    // Written last, so a run that failed earlier does not write it.
    QString why;
    if (!writeFileAtomically(out + "/README.txt", ReadmeText, &why)) return fail(why);
    return true;
}
