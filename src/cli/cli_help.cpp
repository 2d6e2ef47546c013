/*
 * Assembles the complete help text of the command line from two sources: the commands registered
 * at run time, which supply their own usage lines, and the fixed texts kept here for descriptions,
 * options, exit statuses and files. writeFullHelp walks the registry and asks commandSummary for
 * the sentence that goes under each usage line, then appends the fixed sections. The texts only
 * describe: changing one alters no command's behaviour, so a change to a command or option has to
 * be repeated here by hand.
 */
#include "cli/cli_help.h"

#include "cli/cli_command.h"

#include <QMap>

namespace {

// Maps a command's name to its sentence. The table is built on the first call and lives until the
// program ends, so the returned reference stays valid. A key has to match CliCommand::name
// exactly: with a misspelt key the command is still listed, but without a description, and nothing
// reports the mismatch. An entry whose command is not registered is never printed by
// writeFullHelp.
const QMap<QString, QString>& summaries() {
    static const QMap<QString, QString> table{
        {"info", "Prints what the ROM holds as JSON on standard output: title, game, levels, "
                 "banks, zones and the load's log. Writes no file."},
        {"map", "Writes the level's map as raw bytes to FILE, unpacked (one byte per block) "
                "or, with --compressed, as the ROM stores it."},
        {"decompress", "Unpacks the map stored in FILE at byte offset N and writes it to OUT."},
        {"compress", "Packs a raw map (MAPFILE, as map writes it) and writes the packed bytes "
                     "to OUT."},
        {"render", "Draws the level as the editor shows it and writes it as a PNG picture: "
                   "16 pixels per block unless --zoom or --size says otherwise."},
        {"overview", "Draws every level of the ROM as a thumbnail labelled with its index, "
                     "zone entry, bank use and sprite count, grouped by zone, and writes them "
                     "as one PNG picture: one pixel per block unless --zoom says otherwise."},
        {"tiles", "Writes the level's tile sheet as a PNG picture."},
        {"blocks", "Writes the level's block set as a PNG picture."},
        {"sprites", "Prints the level's sprites (position and type) as JSON on standard "
                    "output."},
        {"borders", "Prints the level's screen-border and warp tables as JSON on standard "
                    "output."},
        {"credits", "Prints the credits text on standard output, or with -o writes the "
                    "credits as a picture."},
        {"tilemap", "Writes tile map N (an overworld or title screen) as a PNG picture."},
        {"build", "Imports the patch files and Tiled maps given with --import, in order, then "
                  "builds the patched ROM with fixed checksums; writes the outputs named by "
                  "-o, --ips and --bps, all of them or none. Prints the patching log."},
        {"export", "Writes one part of the ROM (or of a level) as a .tpf patch file to "
                   "FILE.tpf; credits and log need no --level."},
        {"compare", "Prints what differs between two ROMs, or what a patch (IPS, BPS, .tpf or "
                    "Tiled map, applied in memory) changes in the ROM, as JSON: per level the "
                    "map cells, block tiles, sprites, borders and warps, then credits rows, "
                    "tile-map cells and other changed bytes. Exits 0 when they are the same, 1 "
                    "when they differ and 2 on an error, as diff and cmp do."},
        {"diff", "Compares two ROMs and writes the difference as an IPS or a BPS patch."},
        {"apply", "Applies a patch to the ROM and writes the result to OUT: an IPS or BPS "
                  "patch, a .tpf patch file or a Tiled map, told apart by content."},
        {"export-tmx", "Writes the level as a Tiled map (TMX) with its tile set pictures into "
                       "the folder DIR."},
        {"export-tiled", "Writes the whole game as a Tiled project into the folder DIR: a map "
                         "per level (TMX, or Tiled JSON with --format json), the tilesets "
                         "the levels share, game.world and game.tiled-project. The same game "
                         "writes the same bytes."},
        {"make-demo", "Writes the two demo ROMs with their configuration and pictures into "
                      "DIR (config/ and demo/)."},
        {"make-examples", "Writes example .tpf patch files made from the demo ROM into "
                          "DIR/help/examples."},
        {"find", "Prints every place of every level that uses the block, the tile (through the "
                 "blocks drawing it), the sprite type or the border bits given, one JSON line "
                 "a place."},
        {"recover", "Builds the ROM that a recovery journal describes (its ROM with the "
                    "journal's edits) and writes it to OUT.gb."},
    };
    return table;
}

// One entry of the options section. The option field is printed as it stands and never parsed, so
// it can hold a placeholder for the value or several options sharing one text, as the --ips and
// --bps entry does.
struct OptionHelp {
    const char* option;
    const char* text;
};

// Printed in the order written here, which puts the options shared by several commands first. What
// a command accepts comes from its own CliCommand::valueOptions and not from this table, so an
// entry added here only documents. The border bits of find add up: bottom and right together are 8
// + 1 = 9, and all four sides are 15.
const OptionHelp Options[] = {
    {"--level N", "The level: the 0-based index into the level table, as info lists it."},
    {"-o FILE",
     "The file (export-tmx, export-tiled: the folder) the command writes. An output is written "
     "whole or not at all, and never over the ROM the command reads."},
    {"--config-dir DIR", "Reads the game configuration from DIR instead of the config folder "
                         "the program ships with."},
    {"--opt=VALUE", "Every option that takes a value takes it after '=' as well."},
    {"--zoom Z", "render: pixels per block, 1 to 32 (16 by default). overview: pixels per "
                 "block of the thumbnails, 1 to 4 (1 by default)."},
    {"--size N", "render: fits the picture into N by N pixels (its longer side is N), as a "
                 "thumbnail; instead of --zoom."},
    {"--smooth", "render: shrinks blocks smoothly when a block is drawn smaller than 8 pixels."},
    {"--no-sprites", "render: leaves the sprites out."},
    {"--no-borders", "render: leaves the screen borders out."},
    {"--compressed", "map: writes the map as the ROM stores it."},
    {"--offset N", "decompress: where the packed map starts (decimal or 0x hexadecimal)."},
    {"--map N", "tilemap: the tile map, as the tile map catalogue numbers it."},
    {"--import FILE", "build: a .tpf patch file or a Tiled map to import; may be given "
                      "several times."},
    {"--import-tiled PATH", "build: Tiled maps that name their levels, a .world (all its maps) "
                            "or a folder export-tiled wrote; all taken in one step or none. "
                            "May be given several times."},
    {"--format F", "export-tiled: tmx (the default) or json."},
    {"--what KIND", "export: map, block, sprites, borders, level (all four), credits or log."},
    {"--ips FILE, --bps FILE", "build, diff: the IPS or BPS patch to write."},
    {"--block N, --tile T, --sprite T, --border BITS",
     "find: what to look for, exactly one: a block (0-127), a tile (0-255), a sprite type "
     "(0-127) or border bits (8 bottom, 4 top, 2 left, 1 right, added up; 0 finds the screens "
     "without borders), decimal or 0x hexadecimal. Block and tile places are map cells, sprite "
     "places H and V in half blocks, border places the screen's column and row."},
    {"--patch FILE", "compare: the patch to apply to the ROM in memory before comparing; "
                     "nothing is written."},
    {"--html DIR", "compare: also writes a report into the folder DIR (made when missing): "
                   "index.html with every changed level drawn before and after, as render "
                   "draws it, and once more with the changes outlined."},
};

} // namespace

// QMap::value returns a default-constructed string for a key it lacks, which gives the empty text
// for an unknown command without inserting anything into the table.
QString commandSummary(const QString& command) {
    return summaries().value(command);
}

// Writes the sections in a fixed order: usage, commands, options, exit status, files. The string
// literals split over several source lines join into one output line; a line break inside an
// entry's text would need six blanks after it to keep the layout. The stream is not flushed here,
// so the text may stay in its buffer until the caller flushes or destroys it.
void writeFullHelp(QTextStream& out) {
    out << "usage: quorvel-cli COMMAND [ARGS] [--config-dir DIR]\n"
           "       quorvel-cli COMMAND --help\n"
           "       quorvel-cli --help | --version\n\n";
    out << "Commands:\n";
    // QMap iterates in key order, so the list is sorted by key and does not depend on the order of
    // registration. That order is not fixed between source files, because the commands register
    // themselves while static objects are initialised. With sorted output the same set of commands
    // gives the same text in each build.
    for (const CliCommand& c : CliRegistry::commands()) {
        out << "  " << c.usage << "\n";
        const QString text = commandSummary(c.name);
        // Without this test a command that has no description would leave a line of six blanks
        // under its usage, an entry text with nothing in it.
        if (!text.isEmpty()) out << "      " << text << "\n";
    }
    // The line break in front leaves an empty line between the last command and the next section
    // title; the later sections begin the same way.
    out << "\nOptions:\n";
    for (const OptionHelp& o : Options)
        out << "  " << o.option << "\n      " << o.text << "\n";
    // compare has an entry of its own because its statuses shift: 1 means that the two differ,
    // which is a normal answer, and errors move up to 2. A script that treats 1 as a failure is
    // right for the general statuses but wrong for compare.
    out << "\nExit status:\n"
           "  0\n      Success.\n"
           "  1\n      An error: a file that cannot be read or written, a ROM or patch the "
           "command refuses. The message goes to standard error and nothing is written.\n"
           "  2\n      A usage error: an unknown option or command, a missing or misplaced "
           "argument, a value that is not a number. The command's usage goes to standard "
           "error.\n"
           "  compare\n      Answers as diff and cmp do: 0 the two are the same, 1 they "
           "differ, 2 an error or a usage error.\n";
    // These paths are plain text, not taken from the code that resolves the folders, so they have
    // to be changed together with it. Names such as $XDG_CONFIG_HOME are printed literally, not
    // expanded for the user who runs the command.
    out << "\nFiles:\n"
           "  <data folder>/config\n"
           "      The game configuration and pictures the program ships with: beside the "
           "program in a build folder, /usr/share/quorvel/config when installed.\n"
           "  $XDG_CONFIG_HOME/Quorvel/config.ini\n"
           "      The user's settings (by default ~/.config/Quorvel) of an installed program; "
           "read first, the shipped files are the fallback.\n"
           "  $XDG_STATE_HOME/Quorvel/recovery.tpf\n"
           "      The window's recovery journal of unbuilt edits (by default "
           "~/.local/state/Quorvel), which recover reads.\n"
           "  <data folder>/demo\n"
           "      The demo ROMs Tumbo2-demo.gb and Vargo-demo.gb, made by the program.\n"
           "  <data folder>/help/examples\n"
           "      Example .tpf patch files made from the demo ROM.\n";
}
