// find: where the levels use a block, a tile, a sprite type or border bits,
// one JSON line a place.
#include "cli/cli_command.h"
#include "find/level_search.h"
#include "workspace/level_session.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

namespace {

// Pairs each search option with the kind of search it starts; runFind walks this table to see
// which one was given. A new kind also has to go into the usage line below and into the message
// that lists the choices.
const struct {
    const char* option;
    FindKind kind;
} Kinds[] = {{"--block", FindKind::Block},
             {"--tile", FindKind::Tile},
             {"--sprite", FindKind::Sprite},
             {"--border", FindKind::Border}};

// A negative block, entry or screen means the hit has none, so its key is left out; 0 is a real
// value and is printed.
QJsonObject hitJson(const FindHit& h) {
    QJsonObject o{
        {"kind", LevelSearch::kindName(h.kind)}, {"level", h.level}, {"x", h.x}, {"y", h.y}};
    if (h.block >= 0) o["block"] = h.block;
    if (h.entry >= 0) o["entry"] = h.entry;
    if (h.screen >= 0) o["screen"] = h.screen;
    if (!h.zoneEntry.isEmpty()) o["zone"] = h.zoneEntry;
    return o;
}

int runFind(const CliArgs& a) {
    if (a.positional.size() != 1) return cliUsage("find");
    int given = 0;
    FindKind kind = FindKind::Block;
    QString option;
    // Counts the different options, not how often each is given: "--tile 1 --tile 2" counts as one
    // and is stopped by the next check.
    for (const auto& k : Kinds)
        if (a.has(k.option)) {
            ++given;
            kind = k.kind;
            option = k.option;
        }
    if (given != 1) {
        cliError("find: give exactly one of --block, --tile, --sprite and --border");
        return CliUsage;
    }
    if (a.all(option).size() > 1) {
        cliError("find: " + option + " is given more than once");
        return CliUsage;
    }
    const QString text = a.value(option);
    bool ok = false;
    // The base is fixed by the prefix: "0x1F" gives 31, "010" gives 10, and "1F" fails. A failed
    // toInt returns 0, which lies in range, so ok has to be tested as well.
    const int value = text.startsWith("0x", Qt::CaseInsensitive) ? text.mid(2).toInt(&ok, 16)
                                                                 : text.toInt(&ok, 10);
    const int top = LevelSearch::maxValue(kind);
    if (!ok || value < 0 || value > top) {
        cliError(QString("find: %1 wants a number from 0 to %2 (decimal or 0x hexadecimal), "
                         "not '%3'")
                     .arg(option)
                     .arg(top)
                     .arg(text));
        return CliUsage;
    }
    std::unique_ptr<LevelSession> session = cliOpenSession(a, a.positional[0]);
    if (!session) return CliError;
    Prompts* const noPrompts = nullptr; // a search asks nothing
    LevelSearch search(session->document, session->config, session->levelChooser, noPrompts);
    const FindResult& r = search.find(kind, value);
    QTextStream out(stdout);
    for (const FindHit& h : r.hits)
        out << QJsonDocument(hitJson(h)).toJson(QJsonDocument::Compact) << "\n";
    // The hits found go out before the problems are printed. A search with problems still lists
    // its hits but returns CliError; one without hits or problems prints nothing and returns
    // CliOk.
    out.flush();
    for (const QString& p : r.problems)
        cliError(p);
    return r.problems.isEmpty() ? CliOk : CliError;
}

} // namespace

QUORVEL_CLI_COMMAND("find",
                    "find ROM (--block N | --tile T | --sprite T | --border BITS) "
                    "[--config-dir DIR]",
                    {"--block", "--tile", "--sprite", "--border"}, runFind);
