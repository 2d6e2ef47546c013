// info and map: what the level catalogue of a ROM holds.
#include "cli/cli_command.h"
#include "cli/cli_files.h"
#include "core/run_error.h"
#include "rom/level_table.h"
#include "rom/map_storage.h"
#include "rom/rom_layout.h"
#include "workspace/level_session.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <cstdio>

namespace {

// Both map fields start as null and are filled in step by step, so an entry has the same keys
// however far the measuring gets; map_error is added on failure.
QJsonObject levelJson(const Game& game, int index) {
    const Level_Info& level = game.Levels[size_t(index)];
    QJsonObject o{{"index", index},
                  {"map_bank", level.Map_Bank},
                  {"sub_bank", level.Sub_Bank},
                  {"block_index", level.Block_Index},
                  {"map_offset", QJsonValue::Null},
                  {"compressed_size", QJsonValue::Null}};
    if (level.Map_Bank < 0) return o; // the table's end entry has no map
    try {
        const int64_t offset = Map_Address(game, level.Map_Bank, level.Sub_Bank);
        // Stored before the size is measured: if Parse_Map throws, the entry still has its offset,
        // next to a null compressed_size and the map_error.
        o["map_offset"] = qint64(offset);
        // A level that already has stored map bytes is measured by their count. Otherwise the map
        // is parsed from the ROM image, and the bytes the parser consumed are the size.
        const int64_t size = level.Map_Stored.empty() ? Parse_Map(game.Rom_Image, offset).consumed
                                                      : int64_t(level.Map_Stored.size());
        o["compressed_size"] = qint64(size);
    } catch (const RunError& e) {
        o["map_error"] = e.desc();
    }
    return o;
}

QJsonArray banksJson(const Game& game) {
    QJsonArray banks;
    for (const Bank_Record& r : game.Bank_Usage) {
        if (r.Level_List.isEmpty()) continue; // the free entry of a table without maps
        QJsonArray levels;
        for (int n : bankLevels(r))
            levels.append(n);
        banks.append(QJsonObject{{"bank", r.Bank}, {"max_sub", r.Max_Sub}, {"levels", levels}});
    }
    return banks;
}

// Takes the chooser by non-const reference, unlike the helpers above that get a const Game. One
// zone that fails does not stop the others.
QJsonArray zonesJson(LevelChooser& chooser) {
    QJsonArray zones;
    for (int z = 0; z < chooser.lists.zoneNames.size(); ++z) {
        QJsonObject zone{{"name", chooser.lists.zoneNames[z]}};
        QJsonArray entries;
        // zoneEntries runs in full before the first append, so a zone that throws gets its error
        // text and an empty entries list.
        try {
            for (const ZoneEntry& e : chooser.zoneEntries(z))
                entries.append(QJsonObject{{"text", e.text}, {"level", e.level}});
        } catch (const RunError& e) {
            zone["error"] = e.desc();
        }
        zone["entries"] = entries;
        zones.append(zone);
    }
    return zones;
}

QJsonArray logJson(const StatusLog& log) {
    QJsonArray out;
    for (const LogRecord& r : log.records())
        out.append(QJsonObject{{"kind", r.kind}, {"level", r.level}, {"text", r.text}});
    return out;
}

int runInfo(const CliArgs& a) {
    if (a.positional.size() != 1) return cliUsage("info");
    std::unique_ptr<LevelSession> session = cliOpenSession(a, a.positional[0]);
    if (!session) return CliError;
    const Game& game = session->game;
    // Every level's map is measured before the log is taken, so that what the
    // measuring logs (nothing, normally) is part of it.
    QJsonArray levels; // the table's end entry is not a level
    for (int n = 0; n < tableLevelCount(game); ++n)
        levels.append(levelJson(game, n));
    // banksJson and zonesJson run while this object is built. The log is therefore added as a
    // separate step afterwards, or what they log would be lost.
    QJsonObject info{{"title", game.title},
                     {"game", game.Game_Name},
                     {"version_byte", game.versionByte},
                     {"version", game.Rom_Version},
                     {"header_table", game.Header_Table},
                     {"levels", levels},
                     {"banks", banksJson(game)},
                     {"zones", zonesJson(session->levelChooser)}};
    info["log"] = logJson(session->log);
    QTextStream(stdout) << QJsonDocument(info).toJson(QJsonDocument::Indented);
    return CliOk;
}

// Writes one level's map bytes to a file: unpacked by default, as stored in Map_Compressed with
// --compressed.
int runMap(const CliArgs& a) {
    if (a.positional.size() != 1 || !a.values.contains("-o")) return cliUsage("map");
    const QString rom = a.positional[0];
    const QString out = a.value("-o");
    int index = 0;
    if (!a.intValue("--level", index)) return CliUsage;
    // Done before the ROM is opened, so an unusable output path is refused without loading
    // anything.
    if (!cliCheckOutput(a, out, {rom})) return CliError;
    std::unique_ptr<LevelSession> session = cliOpenSession(a, rom);
    if (!session) return CliError;
    Game& game = session->game;
    if (!cliCheckLevel(game, index)) return CliError;
    // A reference into the game's table, not a copy, so the bytes chosen below are read from the
    // level as it stands after the parsing.
    Level_Info& level = game.Levels[size_t(index)];
    try {
        // A map that is already loaded is not parsed again. This Parse_Map takes the game and the
        // level index, unlike the one in levelJson that only measures.
        if (level.Map_Data.empty())
            Parse_Map(game, Map_Address(game, level.Map_Bank, level.Sub_Bank), index);
    } catch (const RunError& e) {
        cliError(e.desc());
        return CliError;
    }
    const Bytes& bytes = a.has("--compressed") ? level.Map_Compressed : level.Map_Data;
    return cliWriteFile(out, toQByteArray(bytes)) ? CliOk : CliError;
}

} // namespace

QUORVEL_CLI_COMMAND("info", "info ROM [--config-dir DIR]", {}, runInfo);
// --compressed is not among the options that take a value, because runMap asks for it with has as
// a bare flag.
QUORVEL_CLI_COMMAND("map", "map ROM --level N -o FILE [--compressed] [--config-dir DIR]",
                    {"--level", "-o"}, runMap);
